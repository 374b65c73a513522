#include "CaseBlindFiles.h"

#include "CaseBlindPath.h"

void CaseBlindFiles::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    if (!url.isLocalFile())
        return;
    const QString named = url.toLocalFile();
    const QString found = FindCaseBlind(named);
    if (found.isEmpty() || found == named)
        return;
    QUrl redirected = url;
    redirected.setPath(found);
    info.redirect(redirected);
}
