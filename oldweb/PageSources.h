#pragma once

#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// The text of a course's own page, for the scripts that read it before the
// page's own scripts run (face.js, which tells the browser the page was
// made for, and xmlview.js): at coursesource://page/?file=ADDRESS, where
// ADDRESS is the page's file: address. The page waits for the answer, and
// the engine answers the first file: request of a new document only some
// 60 ms after the document is made; the program answers at once. Served
// only where the file rule lets the page read the file, and typed as the
// engine types the file, so that the page's request reads it in the
// encoding the engine's own would.
class PageSources final : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageSources)

public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override;

    // Makes the pages' texts reachable for the pages of `profile`.
    static void install(QWebEngineProfile *profile);
};
