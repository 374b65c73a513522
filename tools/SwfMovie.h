#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

#include <utility>

// What one frame of a movie does when it shows or a page calls it: it sets
// variables of the movie's root to numbers and asks for addresses (a
// "javascript:" one, or "FSCommand:name" with the command's argument as the
// target), as movies' ActionScript did; a movie of several frames stops at
// each. Any further ActionScript comes last, as SwfScript writes it.
struct SwfFrame
{
    QString label;
    QList<std::pair<QString, int>> variables;
    // Address and target.
    QList<std::pair<QString, QString>> requests;
    QByteArray script = {};
};

// A Flash movie written byte by byte: its frames, on a stage of `size`
// pixels whose colour is `background` (a SetBackgroundColor tag), which a
// player that plays it shows where the movie stands; `version` is the
// player's version it was made for.
QByteArray SwfMovie(QColor background, QSize size, const QList<SwfFrame> &frames = {SwfFrame{}}, int version = 8);
