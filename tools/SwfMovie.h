#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

// A Flash movie written byte by byte: one frame of `size` pixels whose stage
// is `background` (a SetBackgroundColor tag), which a player that plays it
// shows where the movie stands.
QByteArray SwfMovie(QColor background, QSize size);
