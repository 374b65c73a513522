#pragma once

#include <QElapsedTimer>
#include <QUrl>
#include <QWebEnginePage>

class QWebEngineDownloadRequest;
class QWebEngineNewWindowRequest;

// The page of the content pane, and of the windows its pages open: it
// decides where a link goes. It keeps local pages, and opens those that a
// page asks for in a new window in a window of the program's own (a Flash
// movie on its own plays over the whole page); web addresses go to the
// desktop's browser, documents the engine cannot show to the desktop's
// handler for them. When its process dies, it loads again, or says that it
// cannot. Its alerts, confirms and prompts are its window's.
class PanePage final : public QWebEnginePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanePage)

public:
    PanePage(QWebEngineProfile *profile, QObject *parent);

    void triggerAction(WebAction action, bool checked = false) override;

signals:
    // An address of the page went to the desktop rather than into the page.
    void handedOver();
    // An address of the page would have gone to the desktop, but the reader
    // had not asked for it (ReaderActs): it went nowhere.
    void handOverWithheld(const QString &address);
    // The page, or a window it opened, would have handed the course's
    // program `name` to the desktop (HandedFile): it went nowhere.
    void programWithheld(const QString &name);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &origin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &text, QString *result) override;

private:
    void openWindow(QWebEngineNewWindowRequest &request);
    void handOverDownload(QWebEngineDownloadRequest *download);
    void handOver(const QUrl &url);
    void answerDeath(RenderProcessTerminationStatus status);
    QWidget *window() const;
    QWidget *mainWindow() const;

    QElapsedTimer m_sinceDeath;
    // The page that the message in its place stands for, while it shows.
    QUrl m_couldNotShow;
};
