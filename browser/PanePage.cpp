#include "PanePage.h"

#include "NavigationRoute.h"
#include "ShellOpen.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

void OpenOnDesktop(const QUrl &url)
{
    ShellOpen(url.toString(QUrl::FullyEncoded));
}

} // namespace

PanePage::PanePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // The engine's default, set here because it is a decision: local pages
    // load nothing from the web. The switch has no finer grain: on, it would
    // also let every script in a local page read any web site, and any local
    // file.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [](QWebEngineNewWindowRequest &request) { OpenOnDesktop(request.requestedUrl()); });
    connect(profile, &QWebEngineProfile::downloadRequested, this, &PanePage::handOverDownload);
}

// What the engine cannot show (this build has no PDF viewer), and any
// download, goes to the desktop; refused, the engine writes nothing.
void PanePage::handOverDownload(QWebEngineDownloadRequest *download)
{
    if (download->page() != this)
        return;
    if (const QString target = DownloadHandOver(download->url()); !target.isEmpty())
        ShellOpen(target);
    download->cancel();
}

// Links, forms, scripts and redirects all ask here; a refused navigation
// leaves the page as it is, scrolled where it was.
bool PanePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type);
    if (RouteNavigation(url, isMainFrame) == NavigationRoute::Engine)
        return true;
    OpenOnDesktop(url);
    return false;
}
