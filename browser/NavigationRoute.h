#pragma once

#include <QWebEnginePage>

class QString;
class QUrl;

// Where a navigation that the engine asks about goes.
enum class NavigationRoute {
    // The engine carries it out: a local page in the pane, or what a page
    // embeds.
    Engine,
    // Refused; the address goes to the desktop: a web address to the
    // default browser, one of another scheme to its handler.
    Desktop,
    // Refused, and nothing goes anywhere: what a frame's own source or
    // script asks of another scheme, which no reader followed.
    Nowhere,
};

// The pane shows the course's own files only. The open web reaches the pane
// in an engine that has no security support and no address bar, so a web
// address that would replace the pane's page opens in the reader's browser
// instead, and so does one that the reader follows inside a frame (a
// course's menu frame opens its links in the other frame). What a page
// embeds (its frames' own sources) stays, as the course put it there. A
// local PDF followed into a frame, which the engine would show only as a
// placeholder there, goes to the desktop's handler, as it does over the
// whole page. An address of a scheme the engine does not show itself
// (mailto:, tencent:) goes to the desktop's handler for it, by the program's
// one way to the desktop, where the reader followed it or it replaces the
// page.
NavigationRoute RouteNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame);

// Whether an address means something only inside the page that made it:
// none at all, an empty page, or data or a blob that a script made. A new
// window on one has nothing that the reader's browser could show.
bool IsMadeByPage(const QUrl &url);

// What the desktop is given for an address the pane does not show itself,
// and for a download, which the pane never saves: a local file (a document
// or archive beside the pages, which the engine cannot show) as its local
// path, as the file rule found it (LocalFileRule, which finds a name in
// another letter case inside the course); a web address, or one of another
// scheme the engine does not show itself, as it is. Empty when there is
// nothing the desktop could open, such as data a script made, or a local
// file whose name is not text.
QString HandOverAddress(const QUrl &url);

// Whether the engine shows a local file that a page embeds (an <object> or
// <embed>) in the page itself: a page, a picture or text does; anything else
// (a film, a Flash movie, a document) it could only hand over, as though the
// reader had followed a link to it. The plug-ins' stand-ins load their files
// themselves.
bool IsShownEmbedded(const QUrl &url);
