#include "CaseBlindFiles.h"

#include "CaseBlindPath.h"
#include "NavigationRoute.h"

void CaseBlindFiles::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    if (!url.isLocalFile())
        return;
    // The engine loads what an <object> or <embed> names as a frame of the
    // page. Without plug-ins it would hand a film or movie there to the
    // desktop as the page loads, with no click of the reader's.
    const bool embedded = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeObject
        || (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeSubFrame
            && info.navigationType() == QWebEngineUrlRequestInfo::NavigationTypeOther);
    if (embedded && !IsShownEmbedded(url)) {
        info.block(true);
        return;
    }
    const QString named = url.toLocalFile();
    const QString found = FindCaseBlind(named);
    if (found.isEmpty() || found == named)
        return;
    QUrl redirected = url;
    redirected.setPath(found);
    info.redirect(redirected);
}
