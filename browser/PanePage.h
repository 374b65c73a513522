#pragma once

#include <QElapsedTimer>
#include <QUrl>
#include <QWebEnginePage>

class QWebEngineDownloadRequest;

// The page of the content pane: it decides where a link goes. The pane keeps
// local pages; web addresses and new windows go to the desktop's browser,
// documents the engine cannot show to the desktop's handler for them. When
// its process dies, it loads again, or says that it cannot. Its alerts,
// confirms and prompts are the window's.
class PanePage final : public QWebEnginePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanePage)

public:
    PanePage(QWebEngineProfile *profile, QObject *parent);

    void triggerAction(WebAction action, bool checked = false) override;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &origin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &text, QString *result) override;

private:
    void handOverDownload(QWebEngineDownloadRequest *download);
    void answerDeath(RenderProcessTerminationStatus status);
    QWidget *window() const;

    QElapsedTimer m_sinceDeath;
    // The page that the message in its place stands for, while it shows.
    QUrl m_couldNotShow;
};
