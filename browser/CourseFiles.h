#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Every local file a page asks for, the page itself, what it loads, its
// frames, its scripts' requests (XMLHttpRequest, fetch) and its downloads,
// comes through here and is answered by LocalFileRule: only the files of
// the program's folder, found in another letter case where a page names
// them so; anything else is refused.
class CourseFiles final : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CourseFiles)

public:
    explicit CourseFiles(QObject *parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    // The program's folder, its links resolved; set once, so that requests
    // may be answered on any thread.
    const QString m_folder;
};
