#pragma once

#include "PaneEngine.h"

#include <QUrl>
#include <QWidget>

#include <memory>

class FindBar;
class NoticeBar;
class QWebEnginePage;
class QWebEngineView;

// The embedded browser that shows the study pages. The web engine starts
// only once the window's first frame is on the screen, so that the window
// never waits for it, nor for its libraries to load (PaneEngine); until
// then the pane keeps the last address it was given, and shows it as soon
// as the engine runs. Its page (PanePage) decides where links go.
class ContentPane final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContentPane)

public:
    explicit ContentPane(QWidget *parent = nullptr);
    ~ContentPane() override;

    // Starts showing the file at `path` and returns at once; the page loads
    // in the background. Throws HandlerError when the path is no address the
    // pane can take.
    void Navigate(const QString &path);

    // The address shown, or to be shown once the engine runs.
    QUrl url() const;
    // The engine's view and its page; null until the engine runs. The page
    // is the pane's also while it is on the whole screen.
    QWebEngineView *view() const;
    QWebEnginePage *page() const;
    // Gives the page on the whole screen back to the view; what the window
    // asks of the pane goes through here first.
    void leaveFullScreen();
    // Whether an event for `receiver` is aimed inside the browser, at one of
    // the windows the engine makes in it (the browser itself not counted),
    // also while its page is on the whole screen, and in the windows that
    // its pages opened.
    bool isInsideBrowser(const QObject *receiver) const;
    // Closes the windows that its pages opened, as the main window closes.
    void closePageWindows();
    // The find bar at the pane's foot, made on first use; needs the engine.
    FindBar *findBar();
    // The line at the pane's top that tells what a page was kept from
    // doing; null until the engine runs.
    NoticeBar *noticeBar() const;
    // Prints the page through the desktop's print dialog; needs the engine.
    void print();

signals:
    void engineStarted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void prepareEngine();
    void startEngine(StartEngineFunction start);

    std::unique_ptr<PaneEngine> m_engine;
    QUrl m_pending;
    bool m_startRequested = false;
};
