#include "NavigationRoute.h"

#include <QUrl>

NavigationRoute RouteNavigation(const QUrl &url, bool isMainFrame)
{
    const QString scheme = url.scheme();
    const bool web = scheme == u"http" || scheme == u"https";
    return isMainFrame && web ? NavigationRoute::Desktop : NavigationRoute::Engine;
}
