#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Every local file a page asks for, the page itself, what it loads, its
// frames, its scripts' requests (XMLHttpRequest, fetch) and its downloads,
// comes through here and is answered by LocalFileRule: only the files of
// the program's folder, found in another letter case where a page names
// them so (courses were made on file systems that ignore letter case);
// anything else is refused. What an <object> or <embed> names is refused too
// where the engine could only hand it to the desktop: the plug-ins' stand-ins
// load their files themselves.
class CourseFileRequests final : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CourseFileRequests)

public:
    explicit CourseFileRequests(QObject *parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    // The program's folder, its links resolved; set once, so that requests
    // may be answered on any thread.
    const QString m_folder;
};
