#include "NavigationRoute.h"

#include <QUrl>

namespace {

bool IsWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

} // namespace

NavigationRoute RouteNavigation(const QUrl &url, bool isMainFrame)
{
    return isMainFrame && IsWebAddress(url) ? NavigationRoute::Desktop : NavigationRoute::Engine;
}

bool IsMadeByPage(const QUrl &url)
{
    return url.isEmpty() || url.scheme() == u"about" || url.scheme() == u"data" || url.scheme() == u"blob";
}

QString DownloadHandOver(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (IsWebAddress(url))
        return url.toString(QUrl::FullyEncoded);
    return {};
}
