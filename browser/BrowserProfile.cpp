#include "BrowserProfile.h"

#include "CourseFileRequests.h"
#include "CoursePageScripts.h"
#include "MediaService.h"
#include "OwnEnvironment.h"
#include "PageSources.h"
#include "PlayerFiles.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace {

// On Linux the engine shows its pages to screen readers only when asked, and
// then only while an assistive technology is active; it reads the variable
// once, when its first profile is made.
void EnablePageAccessibility()
{
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        SetOwnVariable("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
}

} // namespace

QWebEngineProfile *OffTheRecordProfile()
{
    static QWebEngineProfile *const profile = [] {
        EnablePageAccessibility();
        auto *made = new QWebEngineProfile(QCoreApplication::instance());
        made->setUrlRequestInterceptor(new CourseFileRequests(made));
        PlayerFiles::install(made);
        PageSources::install(made);
        MediaService::install(made);
        AddCoursePageScripts(made);
        // What a page reads as the reader's languages (navigator.languages),
        // Chinese as the rest of the window, whatever the desktop's language.
        made->setHttpAcceptLanguage(u"zh-CN,zh"_qs);
        return made;
    }();
    return profile;
}
