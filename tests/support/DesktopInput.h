#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

#include <memory>

struct _XDisplay;

// Real input and real pixels, through the X server the desktop takes its
// pointer and keyboard from: $POINTER_DISPLAY when the desktop runs nested in
// it (a Wayland compositor in an X window), else $DISPLAY. The events go
// through the server as a user's would, so the window manager or compositor
// sees every one of them.
class DesktopInput final
{
    Q_DISABLE_COPY_MOVE(DesktopInput)

public:
    DesktopInput();
    ~DesktopInput();

    bool isOpen() const { return m_display != nullptr; }

    void moveTo(QPoint screen);
    // Where the pointer was last moved to.
    QPoint pointer() const { return m_pointer; }
    void press();
    void release();
    // Presses the keys in order and releases them in reverse, as a shortcut.
    void shortcut(std::initializer_list<const char *> keys);

    // Whether no program holds the pointer grabbed, as a window manager
    // does while it moves or resizes a window.
    bool pointerIsFree();

    QRect screen() const;
    // A pixel of the screen; invalid off the screen.
    QColor pixel(QPoint screen) const;

private:
    void flush();

    _XDisplay *m_display = nullptr;
    QPoint m_pointer;
};
