#include "NavigationRoute.h"

#include <QUrl>

namespace {

bool IsWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

} // namespace

NavigationRoute RouteNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    const bool followed = type == QWebEnginePage::NavigationTypeLinkClicked
        || type == QWebEnginePage::NavigationTypeFormSubmitted;
    return IsWebAddress(url) && (isMainFrame || followed) ? NavigationRoute::Desktop : NavigationRoute::Engine;
}

QString DownloadHandOver(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (IsWebAddress(url))
        return url.toString(QUrl::FullyEncoded);
    return {};
}
