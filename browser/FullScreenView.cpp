#include "FullScreenView.h"

#include <QCloseEvent>
#include <QScreen>
#include <QShortcut>

FullScreenView::FullScreenView(QWebEngineView *pane)
    : m_pane(pane)
{
    setContextMenuPolicy(pane->contextMenuPolicy());
    // The program ends with its main window, also while a page is on the screen.
    setAttribute(Qt::WA_QuitOnClose, false);
    setPage(pane->page());
    pane->installEventFilter(this);
    auto *leave = new QShortcut(Qt::Key_Escape, this);
    connect(leave, &QShortcut::activated, this, [this] { page()->triggerAction(QWebEnginePage::ExitFullScreen); });
    // Printing is asked of the pane as a page's own print button asks it.
    auto *print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, &QWebEngineView::printRequested);
    // Where no window manager makes it so, the window covers the screen itself.
    setGeometry(pane->screen()->geometry());
    showFullScreen();
    activateWindow();
}

FullScreenView::~FullScreenView()
{
    m_pane->removeEventFilter(this);
    m_pane->setPage(page());
    m_pane->window()->activateWindow();
}

// Closed by the desktop (Alt+F4, say), it leaves full screen as Esc does, so
// that the page goes back to the pane.
void FullScreenView::closeEvent(QCloseEvent *event)
{
    event->ignore();
    page()->triggerAction(QWebEnginePage::ExitFullScreen);
}

// While the page is here the pane's view has none: told that it is shown or
// hidden (its window minimised and restored, say), it would make a page of
// its own to tell, on the engine's default profile. The page is given back
// as visible as the view is then.
bool FullScreenView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pane && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        return true;
    return QWebEngineView::eventFilter(watched, event);
}
