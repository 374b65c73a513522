#pragma once

#include "PaneEngine.h"

#include <QObject>
#include <QPointer>

class FullScreenView;
class PagePrinter;
class QWebEngineFullScreenRequest;

// The web engine in the content pane: its view and page, the notice bar
// above them, the find bar below, printing and the page on the whole
// screen.
class EnginePane final : public QObject, public PaneEngine
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnginePane)

public:
    explicit EnginePane(QWidget *pane);
    ~EnginePane() override;

    void show(const QUrl &url) override;
    QUrl url() const override;
    QWebEngineView *view() const override { return m_view; }
    QWebEnginePage *page() const override { return m_page; }
    void leaveFullScreen() override;
    bool isInsideBrowser(const QObject *receiver) const override;
    void closePageWindows() override;
    FindBar *findBar() override;
    NoticeBar *noticeBar() const override { return m_noticeBar; }
    void print() override;

private:
    void answerFullScreen(QWebEngineFullScreenRequest request);

    QWidget *m_pane;
    QWebEngineView *m_view = nullptr;
    QWebEnginePage *m_page = nullptr;
    FindBar *m_findBar = nullptr;
    NoticeBar *m_noticeBar = nullptr;
    PagePrinter *m_printer = nullptr;
    QPointer<FullScreenView> m_fullScreen;
};
