#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class QWebEnginePage;
class QWebEngineView;

// What the film tests read of a page's film player, found by its id: where
// it plays, what it holds, and the colour it shows of a coloured film.

// Whether the player plays, and its position (a script's expression, such
// as "Player.CurrentPosition") lies between `from` and `to`.
bool FilmPlayingAt(QWebEnginePage *page, double from, double to, const QString &position = u"Player.CurrentPosition"_qs);

// What the player says of itself, for a failure's message.
QByteArray FilmPlayerState(QWebEnginePage *page, const QString &id);

// The colour at the player's centre on the screen.
QColor ShownFilmColour(QWebEngineView *view, const QString &id);

// A page with a Windows Media Player 6.4 object on one film of its films
// folder, as course pages wrote it.
QByteArray FilmPage(const QString &film);
