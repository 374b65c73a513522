#pragma once

class QString;
class QUrl;

// Where a navigation that the engine asks about goes.
enum class NavigationRoute {
    // The engine carries it out: a local page in the pane, what a page
    // embeds, or a scheme the engine cannot show, which it hands to the
    // desktop itself.
    Engine,
    // Refused; the address goes to the desktop's default browser.
    Desktop,
};

// The pane shows the course's own files only. The open web reaches the pane
// in an engine that has no security support and no address bar, so a web
// address that would replace the pane's page opens in the reader's browser
// instead. What a page embeds (its frames) stays, as the course put it there.
NavigationRoute RouteNavigation(const QUrl &url, bool isMainFrame);

// Whether an address means something only inside the page that made it:
// none at all, an empty page, or data or a blob that a script made. A new
// window on one has nothing that the reader's browser could show.
bool IsMadeByPage(const QUrl &url);

// What the desktop is given for a download, which the pane never saves
// itself: a local file (a document or archive beside the pages, which the
// engine cannot show) as its local path, a web address as it is. Empty when
// there is nothing the desktop could open, such as data a script made.
QString DownloadHandOver(const QUrl &url);
