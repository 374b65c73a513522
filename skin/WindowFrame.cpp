#include "WindowFrame.h"

#include "FrameGeometry.h"
#include "WindowSystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

using namespace FrameGeometry;

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

// On X11 Qt never sees the button release that ends a move or resize done by
// the window manager (QTBUG-102488); without one, hover stays dead.
void postRelease(QWindow *window, const QMouseEvent *press)
{
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, press->position(),
                                                        press->globalPosition(), Qt::LeftButton,
                                                        Qt::NoButton, press->modifiers()));
}

} // namespace

WindowFrame::WindowFrame(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_managed(WindowSystem::ManagesWindows())
    , m_normalGeometry(window->property("normalPosition").toPoint(), window->size())
    , m_clicks(QGuiApplication::styleHints()->mouseDoubleClickInterval(),
               QGuiApplication::styleHints()->mouseDoubleClickDistance())
{
    m_window->installEventFilter(this);
    followWorkArea(m_window->screen());
}

bool WindowFrame::isMaximised() const
{
    return m_managed ? m_window->isMaximized() : m_maximisedByHand;
}

// Qt can make the platform window anew (when a child needs a kind of surface
// the window was not made with), so the filter follows whichever one the
// window has.
void WindowFrame::attachToHandle()
{
    QWindow *handle = m_window->windowHandle();
    if (handle == m_handle)
        return;
    if (m_handle)
        m_handle->removeEventFilter(this);
    m_handle = handle;
    if (!m_handle)
        return;
    m_handle->installEventFilter(this);
    connect(m_handle, &QWindow::screenChanged, this, &WindowFrame::followWorkArea, Qt::UniqueConnection);
    followWorkArea(m_handle->screen());
}

void WindowFrame::showMaximised()
{
    // The normal bounds are where the window goes when it is first restored.
    m_window->move(m_normalGeometry.topLeft());
    if (m_managed)
        m_window->setWindowState(Qt::WindowMaximized);
    else
        maximiseByHand();
    m_window->show();
}

// Once shown, a managed window's state is asked of the window system through
// the platform window, and the widget takes it on only when the window system
// answers: a request that is ignored changes nothing here either.
void WindowFrame::toggleMaximised()
{
    if (!m_managed) {
        m_maximisedByHand ? restoreByHand() : maximiseByHand();
        return;
    }
    const Qt::WindowStates state = m_window->windowState() & ~Qt::WindowActive;
    m_handle->setWindowStates(state ^ Qt::WindowMaximized);
}

// Without a window manager there is nowhere to minimise to and nothing to
// restore the window from, so the request is not made.
void WindowFrame::minimise()
{
    if (m_managed)
        m_handle->setWindowStates((m_window->windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

bool WindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            attachToHandle();
        return false;
    }
    if (watched != m_handle)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return mouseMove(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        if (m_drag == Drag::None)
            return false;
        m_drag = Drag::None;
        return true;
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton
            || !IsOnTitleBar(mouse->position().toPoint(), m_window->size()))
            return false;
        m_drag = Drag::None;
        toggleMaximised();
        return true;
    }
    case QEvent::Leave:
        showResizeCursor({});
        return false;
    default:
        return false;
    }
}

bool WindowFrame::mousePress(QMouseEvent *event)
{
    const bool secondPress = m_clicks.press(event->button(), event->timestamp(), event->globalPosition().toPoint());
    if (event->button() != Qt::LeftButton)
        return false;
    const QPoint pos = event->position().toPoint();
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressGeometry = m_window->geometry();
    m_edges = isMaximised() ? Qt::Edges() : ResizeEdgesAt(pos, m_window->size());
    if (m_edges) {
        const bool byHand = !(m_edges & (Qt::LeftEdge | Qt::TopEdge)) && !WindowSystem::SystemResizeKeepsSize();
        if (!byHand && WindowSystem::StartSystemDrag(m_handle, m_edges, m_pressGlobal))
            postRelease(m_handle, event);
        else
            m_drag = Drag::Resizing;
        return true;
    }
    if (IsOnTitleBar(pos, m_window->size())) {
        // Elsewhere the move starts with the first motion, so that a double
        // click still toggles; where it must start on the press, the second
        // press of a double click starts none.
        if (WindowSystem::MoveStartsAtRequest() && !secondPress && !isMaximised()
            && WindowSystem::StartSystemDrag(m_handle, {}, m_pressGlobal)) {
            m_drag = Drag::None;
            return true;
        }
        m_drag = Drag::Pending;
        return true;
    }
    return false;
}

bool WindowFrame::mouseMove(QMouseEvent *event)
{
    m_clicks.move(event->globalPosition().toPoint());
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    switch (m_drag) {
    case Drag::None:
        if (event->buttons() == Qt::NoButton)
            showResizeCursor(isMaximised() ? Qt::Edges() : ResizeEdgesAt(event->position().toPoint(),
                                                                        m_window->size()));
        return false;
    case Drag::Pending:
        startMove(event);
        return true;
    case Drag::Moving:
        m_window->move(m_pressGeometry.topLeft() + delta);
        return true;
    case Drag::Resizing:
        m_window->setGeometry(ResizedGeometry(m_pressGeometry, m_edges, delta, m_window->minimumSize(),
                                              m_window->maximumSize()));
        return true;
    }
    return false;
}

void WindowFrame::startMove(QMouseEvent *event)
{
    if (isMaximised() || !(event->buttons() & Qt::LeftButton)) {
        m_drag = Drag::None;
        return;
    }
    if (WindowSystem::StartSystemDrag(m_handle, {}, m_pressGlobal)) {
        m_drag = Drag::None;
        postRelease(m_handle, event);
        return;
    }
    // No window manager to do it: follow the pointer ourselves.
    m_drag = Drag::Moving;
    m_window->move(m_pressGeometry.topLeft() + event->globalPosition().toPoint() - m_pressGlobal);
}

void WindowFrame::showResizeCursor(Qt::Edges edges)
{
    if (edges) {
        m_window->setCursor(cursorFor(edges));
        m_resizeCursor = true;
    } else if (m_resizeCursor) {
        m_window->unsetCursor();
        m_resizeCursor = false;
    }
}

// The size limit is the work area of the screen the window is on, which
// changes when a panel comes or goes, or the screen's size changes, and with
// the screen when the window goes to another.
void WindowFrame::followWorkArea(QScreen *screen)
{
    if (!screen || screen == m_screen)
        return;
    disconnect(m_workAreaChanges);
    m_screen = screen;
    m_workAreaChanges = connect(screen, &QScreen::availableGeometryChanged, this, &WindowFrame::fitWorkArea);
    fitWorkArea();
}

void WindowFrame::fitWorkArea()
{
    m_window->setMaximumSize(workArea().size());
    if (m_maximisedByHand)
        m_window->setGeometry(workArea());
}

void WindowFrame::maximiseByHand()
{
    if (!m_maximisedByHand && m_window->isVisible())
        m_normalGeometry = m_window->geometry();
    m_maximisedByHand = true;
    m_window->setGeometry(workArea());
}

void WindowFrame::restoreByHand()
{
    m_maximisedByHand = false;
    m_window->setGeometry(m_normalGeometry);
}

QRect WindowFrame::workArea() const
{
    return m_window->screen()->availableGeometry();
}
