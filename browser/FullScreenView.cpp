#include "FullScreenView.h"

#include <QScreen>
#include <QShortcut>

FullScreenView::FullScreenView(QWebEngineView *pane)
    : m_pane(pane)
{
    setContextMenuPolicy(pane->contextMenuPolicy());
    setPage(pane->page());
    auto *leave = new QShortcut(Qt::Key_Escape, this);
    connect(leave, &QShortcut::activated, this, [this] { page()->triggerAction(QWebEnginePage::ExitFullScreen); });
    // Where no window manager makes it so, the window covers the screen itself.
    setGeometry(pane->screen()->geometry());
    showFullScreen();
    activateWindow();
}

FullScreenView::~FullScreenView()
{
    m_pane->setPage(page());
    m_pane->window()->activateWindow();
}
