#pragma once

#include "DoubleClicks.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWindow>

class QMouseEvent;
class QScreen;
class QWidget;

// The frame behaviour of a frameless top-level window, in one event filter on
// its QWindow: moving by the title bar, resizing from the edges, maximising,
// restoring and minimising. Where a window manager or compositor runs, the
// window states are its own, asked for and followed, so that the two always
// agree; only without one does the frame set the geometry itself.
class WindowFrame final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowFrame)

public:
    // The window's normal bounds are its size and its "normalPosition"
    // property, as stored with its layout.
    explicit WindowFrame(QWidget *window);

    bool isMaximised() const;
    void showMaximised();
    void toggleMaximised();
    void minimise();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Drag { None, Pending, Moving, Resizing };

    void attachToHandle();
    bool mousePress(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    void startMove(QMouseEvent *event);
    void showResizeCursor(Qt::Edges edges);
    void followWorkArea(QScreen *screen);
    void fitWorkArea();
    void maximiseByHand();
    void restoreByHand();
    QRect workArea() const;

    QWidget *m_window = nullptr;
    QPointer<QWindow> m_handle;
    QPointer<QScreen> m_screen;
    QMetaObject::Connection m_workAreaChanges;
    const bool m_managed;
    QRect m_normalGeometry;
    // Without a window manager the window's state is the frame's own.
    bool m_maximisedByHand = false;

    Drag m_drag = Drag::None;
    Qt::Edges m_edges;
    QPoint m_pressGlobal;
    QRect m_pressGeometry;
    DoubleClicks m_clicks;
    bool m_resizeCursor = false;
};
