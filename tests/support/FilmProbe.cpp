/*
 * Asks a page's film player by script, through Evaluate, where it plays and what it holds, and
 * reads its colour from a grab of the view. The HTML that FilmPage builds gives its player the id
 * "Player", the name that FilmPlayingAt asks for by default.
 */
#include "FilmProbe.h"

#include "PageProbe.h"

#include <QWebEngineView>

bool FilmPlayingAt(QWebEnginePage *page, double from, double to, const QString &position)
{
    // What stands before the first dot is the player, so the default asks "Player.paused ? -1 :
    // Player.CurrentPosition". A paused player gives -1, below a `from` of zero or more; no answer
    // counts as 0.
    const double at = Evaluate(page, u"%1.paused ? -1 : %2"_qs.arg(position.section(u'.', 0, 0), position)).toDouble();
    return at >= from && at < to;
}

QByteArray FilmPlayerState(QWebEnginePage *page, const QString &id)
{
    return Evaluate(page, u"(function (p) { var b = []; for (var i = 0; i < p.buffered.length; ++i)"
                          " b.push(p.buffered.start(i).toFixed(1) + '-' + p.buffered.end(i).toFixed(1));"
                          " return 'readyState ' + p.readyState + ', paused ' + p.paused + ', time ' + p.currentTime.toFixed(2)"
                          " + ', buffered ' + b.join(' ') + ', error ' + (p.error && p.error.message); })"
                          "(document.getElementById('%1'))"_qs.arg(id))
        .toString()
        .toUtf8();
}

QColor ShownFilmColour(QWebEngineView *view, const QString &id)
{
    return view->grab().toImage().pixelColor(ElementCentre(view->page(), id));
}

QByteArray FilmPage(const QString &film)
{
    return u"<html><head><meta charset=\"utf-8\"><style>body { margin: 0 }</style></head><body>"
           "<object id=\"Player\" classid=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\" width=\"176\" height=\"144\">"
           "<param name=\"FileName\" value=\"films\\%1\"><param name=\"ShowControls\" value=\"0\"></object></body></html>"_qs
        .arg(film)
        .toUtf8();
}
