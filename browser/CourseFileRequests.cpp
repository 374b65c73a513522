#include "CourseFileRequests.h"

#include "LocalFileRule.h"
#include "NavigationRoute.h"

CourseFileRequests::CourseFileRequests(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_folder(ProgramFolder())
{
}

void CourseFileRequests::interceptRequest(QWebEngineUrlRequestInfo &info)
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
    const LocalFileAnswer answer = AnswerLocalFile(url, m_folder);
    switch (answer.kind) {
    case LocalFileAnswer::Serve:
        break;
    case LocalFileAnswer::Redirect:
        info.redirect(answer.redirect);
        break;
    case LocalFileAnswer::Refuse:
        info.block(true);
        break;
    }
}
