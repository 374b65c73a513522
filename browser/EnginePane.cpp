#include "EnginePane.h"

#include "BrowserProfile.h"
#include "EngineGraphics.h"
#include "FindBar.h"
#include "FullScreenView.h"
#include "NoticeBar.h"
#include "PagePrinter.h"
#include "PaneKeys.h"
#include "PanePage.h"
#include "PopupWindow.h"
#include "ReaderActs.h"

#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineView>

EnginePane::EnginePane(QWidget *pane)
    : m_pane(pane)
{
    // From the engine's start, before a page can take an act: a click in the
    // tree may load a page that leads at once to the web, which is the
    // reader's act.
    ReaderActs::watch();
    m_view = new QWebEngineView(pane);
    m_view->setContextMenuPolicy(pane->contextMenuPolicy());
    auto *page = new PanePage(OffTheRecordProfile(), m_view);
    m_page = page;
    m_view->setPage(m_page);
    auto *layout = static_cast<QVBoxLayout *>(pane->layout());
    m_noticeBar = new NoticeBar(pane);
    layout->insertWidget(0, m_noticeBar);
    connect(page, &PanePage::programWithheld, m_noticeBar, &NoticeBar::tellProgramWithheld);
    connect(page, &QWebEnginePage::urlChanged, m_noticeBar, &QWidget::hide);
    new PaneKeys(this);
    connect(m_view, &QWebEngineView::printRequested, this, &EnginePane::print);
    connect(m_page, &QWebEnginePage::fullScreenRequested, this, &EnginePane::answerFullScreen);
    layout->addWidget(m_view);
    pane->setFocusProxy(m_view);
}

// The full-screen window has no parent; it gives the page back while the
// pane's view is still there.
EnginePane::~EnginePane()
{
    delete m_fullScreen;
}

void EnginePane::show(const QUrl &url)
{
    leaveFullScreen();
    // The reader's click in the tree or on a launcher that asked for the
    // page is the page's: a page that moves on at once does so for the reader.
    ReaderActs::carry(nullptr, m_page);
    m_view->setUrl(url);
}

QUrl EnginePane::url() const
{
    return m_page->url();
}

// While the page is on the whole screen the pane's view has none; asked for
// one, it would make a page of its own, without the pane's rules.
void EnginePane::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    delete m_fullScreen;
    m_page->triggerAction(QWebEnginePage::ExitFullScreen);
}

// Every view of the program is the pane's: its own, the one of its page on
// the whole screen, and those of the windows its pages opened.
bool EnginePane::isInsideBrowser(const QObject *receiver) const
{
    if (!receiver->isWidgetType())
        return false;
    for (const QWidget *widget = static_cast<const QWidget *>(receiver)->parentWidget(); widget;
         widget = widget->parentWidget()) {
        if (qobject_cast<const QWebEngineView *>(widget))
            return true;
    }
    return false;
}

void EnginePane::closePageWindows()
{
    for (PopupWindow *popup : m_pane->window()->findChildren<PopupWindow *>(Qt::FindDirectChildrenOnly))
        popup->close();
}

FindBar *EnginePane::findBar()
{
    leaveFullScreen();
    if (!m_findBar) {
        m_findBar = new FindBar(m_view, m_pane);
        m_pane->layout()->addWidget(m_findBar);
    }
    return m_findBar;
}

void EnginePane::print()
{
    leaveFullScreen();
    if (!m_printer)
        m_printer = new PagePrinter(m_view);
    m_printer->print();
}

// Leaving is always accepted: the window may have ended full screen first.
// Entering waits for a print job to end: the engine hands the job's result
// to the view that shows the page then, and on the whole screen that is not
// the one printing.
void EnginePane::answerFullScreen(QWebEngineFullScreenRequest request)
{
    if (request.toggleOn()) {
        if (m_fullScreen || (m_printer && m_printer->isPrinting()))
            return request.reject();
        m_fullScreen = new FullScreenView(m_view);
        // Queued: printing ends full screen, which deletes the view that asks.
        connect(m_fullScreen, &QWebEngineView::printRequested, this, &EnginePane::print, Qt::QueuedConnection);
    } else {
        delete m_fullScreen;
    }
    request.accept();
}

extern "C" Q_DECL_EXPORT void courseware_prepare_engine()
{
    PrepareEngineGraphics();
}

extern "C" Q_DECL_EXPORT PaneEngine *courseware_start_engine(QWidget *pane)
{
    return new EnginePane(pane);
}
