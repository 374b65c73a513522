#include "NavigationRoute.h"

#include "CaseBlindPath.h"

#include <QMimeDatabase>
#include <QUrl>

namespace {

bool IsWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

bool IsLocalPdf(const QUrl &url)
{
    return url.isLocalFile() && url.path().endsWith(u".pdf", Qt::CaseInsensitive);
}

} // namespace

NavigationRoute RouteNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    const bool followed = type == QWebEnginePage::NavigationTypeLinkClicked
        || type == QWebEnginePage::NavigationTypeFormSubmitted;
    if (IsWebAddress(url) && (isMainFrame || followed))
        return NavigationRoute::Desktop;
    if (IsLocalPdf(url) && !isMainFrame && followed)
        return NavigationRoute::Desktop;
    return NavigationRoute::Engine;
}

bool IsMadeByPage(const QUrl &url)
{
    return url.isEmpty() || url.scheme() == u"about" || url.scheme() == u"data" || url.scheme() == u"blob";
}

QString HandOverAddress(const QUrl &url)
{
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        const QString found = FindCaseBlind(path);
        return found.isEmpty() ? path : found;
    }
    if (IsWebAddress(url))
        return url.toString(QUrl::FullyEncoded);
    return {};
}

bool IsShownEmbedded(const QUrl &url)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(url.path(), QMimeDatabase::MatchExtension);
    return type.inherits(u"text/plain"_qs) || type.name().startsWith(u"image/") || type.inherits(u"application/xml"_qs);
}
