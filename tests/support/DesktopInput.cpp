/*
 * Drives the pointer and keyboard through the XTest extension and reads pixels back from the root
 * window, over one display connection held for the object's lifetime. The input methods end in
 * flush(), so their events have reached the server on return. The other methods use the display
 * unchecked, so isOpen() must hold first.
 */
#include "DesktopInput.h"

#include <QByteArray>
#include <QList>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

DesktopInput::DesktopInput()
{
    const QByteArray pointerDisplay = qgetenv("POINTER_DISPLAY");
    m_display = XOpenDisplay(pointerDisplay.isEmpty() ? nullptr : pointerDisplay.constData());
}

DesktopInput::~DesktopInput()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void DesktopInput::moveTo(QPoint screen)
{
    XTestFakeMotionEvent(m_display, -1, screen.x(), screen.y(), CurrentTime);
    m_pointer = screen;
    flush();
}

void DesktopInput::press()
{
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    flush();
}

void DesktopInput::release()
{
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    flush();
}

void DesktopInput::shortcut(std::initializer_list<const char *> keys)
{
    QList<KeyCode> codes;
    for (const char *key : keys)
        codes.append(XKeysymToKeycode(m_display, XStringToKeysym(key)));
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    for (auto code = codes.crbegin(); code != codes.crend(); ++code)
        XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
    flush();
}

bool DesktopInput::pointerIsFree()
{
    // Tries the grab itself: it fails while another client holds the pointer. A grab that succeeds
    // is given up at once, or it would keep the pointer from others.
    const bool free = XGrabPointer(m_display, DefaultRootWindow(m_display), False, NoEventMask, GrabModeAsync,
                                   GrabModeAsync, None, None, CurrentTime)
        == GrabSuccess;
    if (free)
        XUngrabPointer(m_display, CurrentTime);
    flush();
    return free;
}

QRect DesktopInput::screen() const
{
    return {0, 0, DisplayWidth(m_display, DefaultScreen(m_display)), DisplayHeight(m_display, DefaultScreen(m_display))};
}

QColor DesktopInput::pixel(QPoint screen) const
{
    // XGetImage on a place outside the root window raises an X error, which by default ends the
    // program.
    if (!this->screen().contains(screen))
        return {};
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), screen.x(), screen.y(), 1, 1,
                              AllPlanes, ZPixmap);
    if (!image)
        return {};
    const QColor colour = QColor::fromRgb(QRgb(XGetPixel(image, 0, 0) & 0xffffff));
    XDestroyImage(image);
    return colour;
}

void DesktopInput::flush()
{
    // XSync waits until the server has processed the requests, where XFlush would only send them.
    XSync(m_display, False);
}
