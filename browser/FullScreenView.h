#pragma once

#include <QWebEngineView>

// An element of the pane's page on the whole screen, as a page's video asks
// for it: a window of its own shows the page over everything, while the main
// window stays as it is underneath, maximised or not, in its place and size,
// so that leaving full screen finds it exactly as it was. Esc, or the page
// itself, leaves full screen; the page then goes back to the pane. Ctrl+P,
// like the page's own window.print(), asks for printing (printRequested).
class FullScreenView final : public QWebEngineView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullScreenView)

public:
    explicit FullScreenView(QWebEngineView *pane);
    ~FullScreenView() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWebEngineView *m_pane;
};
