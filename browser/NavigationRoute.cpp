/*
 * Sorts addresses by scheme, and navigations also by whether they fill the main frame or were
 * followed by the reader. RouteNavigation picks who takes an address, and HandOverAddress turns
 * one into the text the desktop gets. Both rest on the same scheme tests, so a scheme added to the
 * engine's list changes both.
 */
#include "NavigationRoute.h"

#include "LocalFileRule.h"

#include <QMimeDatabase>
#include <QUrl>

namespace {

bool IsWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

// What the engine shows itself, or what a page made; everything else is for
// a handler of the desktop's.
bool IsEngineScheme(const QUrl &url)
{
    static const QStringList schemes{u"file"_qs, u"http"_qs, u"https"_qs, u"data"_qs, u"about"_qs,
                                     u"blob"_qs, u"javascript"_qs, u"qrc"_qs, u"courseware"_qs,
                                     u"chrome"_qs, u"chrome-error"_qs, u"view-source"_qs};
    return url.isEmpty() || schemes.contains(url.scheme());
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
    // A frame's own http source, neither main frame nor followed, passes all three tests and stays
    // with the engine.
    if (IsWebAddress(url) && (isMainFrame || followed))
        return NavigationRoute::Desktop;
    if (IsLocalPdf(url) && !isMainFrame && followed)
        return NavigationRoute::Desktop;
    if (!IsEngineScheme(url))
        return isMainFrame || followed ? NavigationRoute::Desktop : NavigationRoute::Nowhere;
    return NavigationRoute::Engine;
}

bool IsMadeByPage(const QUrl &url)
{
    return url.isEmpty() || url.scheme() == u"about" || url.scheme() == u"data" || url.scheme() == u"blob";
}

QString HandOverAddress(const QUrl &url)
{
    // This comes first because file is also an engine scheme, which would end in the empty answer
    // below.
    if (url.isLocalFile())
        return LocalFileNameText(url).value_or(QString());
    if (IsWebAddress(url) || !IsEngineScheme(url))
        return url.toString(QUrl::FullyEncoded);
    return {};
}

bool IsShownEmbedded(const QUrl &url)
{
    // The type comes from the name alone, without reading the file. Derived types count too:
    // text/html inherits text/plain.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(url.path(), QMimeDatabase::MatchExtension);
    return type.inherits(u"text/plain"_qs) || type.name().startsWith(u"image/") || type.inherits(u"application/xml"_qs);
}
