#include "ContentPane.h"

#include "BrowserProfile.h"
#include "EngineGraphics.h"
#include "ErrorBox.h"
#include "FindBar.h"
#include "FullScreenView.h"
#include "NoticeBar.h"
#include "PagePrinter.h"
#include "PaneKeys.h"
#include "PanePage.h"
#include "PopupWindow.h"
#include "ReaderActs.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineView>

ContentPane::ContentPane(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    // From the start: a click in the tree may load a page that leads at
    // once to the web, which is the reader's act.
    ReaderActs::watch();
}

// The full-screen window has no parent; it gives the page back while the
// pane's view is still there.
ContentPane::~ContentPane()
{
    delete m_fullScreen;
}

void ContentPane::Navigate(const QString &path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (!url.isValid())
        throw HandlerError(url.errorString());
    leaveFullScreen();
    // The reader's click in the tree or on a launcher that asked for the
    // page is the page's: a page that moves on at once does so for the reader.
    ReaderActs::carry(nullptr, m_page);
    if (m_view)
        m_view->setUrl(url);
    else
        m_pending = url;
}

// The page's own: while it is on the whole screen the view has none.
QUrl ContentPane::url() const
{
    return m_page ? m_page->url() : m_pending;
}

// While the page is on the whole screen the pane's view has none; asked for
// one, it would make a page of its own, without the pane's rules.
void ContentPane::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    delete m_fullScreen;
    m_page->triggerAction(QWebEnginePage::ExitFullScreen);
}

// Every view of the program is the pane's: its own, the one of its page on
// the whole screen, and those of the windows its pages opened.
bool ContentPane::isInsideBrowser(const QObject *receiver) const
{
    if (!m_view || !receiver->isWidgetType())
        return false;
    for (const QWidget *widget = static_cast<const QWidget *>(receiver)->parentWidget(); widget;
         widget = widget->parentWidget()) {
        if (qobject_cast<const QWebEngineView *>(widget))
            return true;
    }
    return false;
}

void ContentPane::closePageWindows()
{
    for (PopupWindow *popup : window()->findChildren<PopupWindow *>(Qt::FindDirectChildrenOnly))
        popup->close();
}

FindBar *ContentPane::findBar()
{
    leaveFullScreen();
    if (!m_findBar) {
        m_findBar = new FindBar(m_view, this);
        layout()->addWidget(m_findBar);
    }
    return m_findBar;
}

void ContentPane::print()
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
void ContentPane::answerFullScreen(QWebEngineFullScreenRequest request)
{
    if (request.toggleOn()) {
        if (m_fullScreen || (m_printer && m_printer->isPrinting()))
            return request.reject();
        m_fullScreen = new FullScreenView(m_view);
        // Queued: printing ends full screen, which deletes the view that asks.
        connect(m_fullScreen, &QWebEngineView::printRequested, this, &ContentPane::print, Qt::QueuedConnection);
    } else {
        delete m_fullScreen;
    }
    request.accept();
}

// Until the engine runs the pane is as white as an empty browser.
void ContentPane::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), Qt::white);
    if (!std::exchange(m_startRequested, true))
        QMetaObject::invokeMethod(this, &ContentPane::prepareEngine, Qt::QueuedConnection);
}

// Runs after the frame whose painting asked for it has gone to the screen.
// The engine's graphics and the engine are set up in two steps (~110 and
// ~170 ms here), so that input made during the first is answered before the
// second begins.
void ContentPane::prepareEngine()
{
    PrepareEngineGraphics();
    QMetaObject::invokeMethod(this, &ContentPane::startEngine, Qt::QueuedConnection);
}

void ContentPane::startEngine()
{
    m_view = new QWebEngineView(this);
    m_view->setContextMenuPolicy(contextMenuPolicy());
    auto *page = new PanePage(OffTheRecordProfile(), m_view);
    m_page = page;
    m_view->setPage(m_page);
    m_noticeBar = new NoticeBar(this);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_noticeBar);
    connect(page, &PanePage::programWithheld, m_noticeBar, &NoticeBar::tellProgramWithheld);
    connect(page, &QWebEnginePage::urlChanged, m_noticeBar, &QWidget::hide);
    new PaneKeys(this);
    connect(m_view, &QWebEngineView::printRequested, this, &ContentPane::print);
    connect(m_page, &QWebEnginePage::fullScreenRequested, this, &ContentPane::answerFullScreen);
    if (!m_pending.isEmpty())
        m_view->setUrl(std::exchange(m_pending, {}));
    layout()->addWidget(m_view);
    setFocusProxy(m_view);
    emit engineStarted();
}
