#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Courses were made on a file system that ignores letter case, and their
// pages name files in any case (`Images/LOGO.GIF` for images/logo.gif). A
// local file that does not exist under the name a page gives is served from
// the file that differs from it only in letter case, if there is one.
class CaseBlindFiles final : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaseBlindFiles)

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
