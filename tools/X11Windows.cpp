/*
 * Reads window properties and sends requests to windows and to the window manager through Xlib.
 * Each free function opens a connection of its own and closes it on return; without a display it
 * gives an empty list, 0 or false. Requests go out as client messages, either to the window itself
 * or to the root window, where the window manager listens. Their result tells that the message was
 * sent, not that anyone acted on it, so a caller has to look at the state afterwards.
 * StructureWatch instead keeps its connection open, because the server delivers events to the
 * connection that selected them.
 */
#include "X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace {

using DisplayPtr = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

DisplayPtr openDisplay()
{
    // A null name makes Xlib use $DISPLAY. When no connection comes about the pointer is null, and
    // unique_ptr then does not call XCloseDisplay.
    return {XOpenDisplay(nullptr), &XCloseDisplay};
}

// A property's items; empty when the window has no such property.
template<typename Item>
QList<Item> property(Display *display, ::Window window, const char *name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    // The length is counted in 32-bit units, so at most 4096 bytes are read and a longer property
    // is cut there. A property of another type than `type` comes back with a count of 0 and so
    // gives an empty list.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actualType, &format, &count, &remaining, &data) != Success || !data)
        return {};
    QList<Item> items;
    for (unsigned long i = 0; i < count; ++i) {
        // Xlib hands out 32-bit items as longs.
        if (format == 32)
            items.append(Item(reinterpret_cast<const long *>(data)[i]));
        else
            items.append(Item(data[i]));
    }
    XFree(data);
    return items;
}

QString titleOf(Display *display, ::Window window)
{
    const QList<char> bytes = property<char>(display, window, "_NET_WM_NAME",
                                             XInternAtom(display, "UTF8_STRING", False));
    // The size is passed along because the list holds no terminating zero.
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

// A window manager puts each program window inside a frame of its own: the
// program's window is the one with a title somewhere below the frame.
::Window programWindow(Display *display, ::Window window, QString &title)
{
    // `title` also carries the result of the search: while it is empty, nothing has been found. If
    // no window below has a title either, the caller gets the window it asked about, with an empty
    // title.
    title = titleOf(display, window);
    if (!title.isEmpty())
        return window;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return window;
    ::Window found = window;
    // The search goes depth first and stops at the first title. For a frame holding an untitled
    // box that holds the titled window, the inner call returns that window and each outer call
    // passes it on.
    for (unsigned int i = 0; i < count && title.isEmpty(); ++i) {
        const ::Window child = programWindow(display, children[i], title);
        if (!title.isEmpty())
            found = child;
    }
    XFree(children);
    return found;
}

bool sendToRoot(Display *display, ::Window window, const char *message, const QList<long> &data)
{
    // The event names the window concerned but is sent to the root. The two substructure masks are
    // those by which a window manager listens there, so it gets the message rather than the
    // program that owns the window.
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    // A client message of format 32 has room for five longs; the rest of them stay 0 from the
    // initialisation.
    for (qsizetype i = 0; i < data.size() && i < 5; ++i)
        event.xclient.data.l[i] = data.at(i);
    const bool sent = XSendEvent(display, DefaultRootWindow(display), False,
                                 SubstructureRedirectMask | SubstructureNotifyMask, &event)
        != 0;
    XFlush(display);
    return sent;
}

} // namespace

namespace X11Windows {

QList<Window> viewable()
{
    const DisplayPtr display = openDisplay();
    if (!display)
        return {};
    ::Window root = 0;
    ::Window parent = 0;
    ::Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count))
        return {};
    QList<Window> windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Windows of class InputOnly are left out, as they can be mapped but never show a picture.
        if (XGetWindowAttributes(display.get(), children[i], &attributes)
            && attributes.map_state == IsViewable && attributes.c_class == InputOutput) {
            QString title;
            const ::Window window = programWindow(display.get(), children[i], title);
            // Windows without a title are listed too, with an empty one.
            windows.append({window, title});
        }
    }
    XFree(children);
    return windows;
}

unsigned long find(const QString &title)
{
    // The server lists windows from the bottom of the stack to the top, so of several with the
    // same title the lowest is returned.
    const QList<Window> windows = viewable();
    for (const Window &window : windows) {
        if (window.title == title)
            return window.id;
    }
    return 0;
}

bool requestClose(unsigned long window)
{
    const DisplayPtr display = openDisplay();
    if (!display)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the server delivers the message to the client that created the window.
    // That program decides what to do, and may ask its user or stay open.
    const bool sent = XSendEvent(display.get(), window, False, NoEventMask, &event) != 0;
    XFlush(display.get());
    return sent;
}

bool windowManagerRuns()
{
    const DisplayPtr display = openDisplay();
    if (!display)
        return false;
    const auto named = [&](::Window window) {
        const QList<::Window> check = property<::Window>(display.get(), window, "_NET_SUPPORTING_WM_CHECK",
                                                         XA_WINDOW);
        return check.isEmpty() ? ::Window(None) : check.first();
    };
    const ::Window check = named(DefaultRootWindow(display.get()));
    // By EWMH the root names a small window of the window manager, and that window names itself in
    // the same property. The root's word alone does not count.
    return check != None && named(check) == check;
}

QStringList netWmState(unsigned long window)
{
    const DisplayPtr display = openDisplay();
    if (!display)
        return {};
    QStringList names;
    // A window without the property has none of these states, and the list stays empty.
    const QList<Atom> atoms = property<Atom>(display.get(), window, "_NET_WM_STATE", XA_ATOM);
    for (Atom atom : atoms) {
        char *name = XGetAtomName(display.get(), atom);
        names.append(QString::fromLatin1(name));
        XFree(name);
    }
    return names;
}

bool isIconic(unsigned long window)
{
    const DisplayPtr display = openDisplay();
    if (!display)
        return false;
    // The type of this property is an atom of the same name as the property. Its first item is the
    // state; a window without the property counts as not iconic.
    const Atom wmState = XInternAtom(display.get(), "WM_STATE", False);
    const QList<long> state = property<long>(display.get(), window, "WM_STATE", wmState);
    return !state.isEmpty() && state.first() == IconicState;
}

bool requestState(unsigned long window, bool add, const QStringList &states)
{
    const DisplayPtr display = openDisplay();
    if (!display)
        return false;
    // The message holds the action (1 adds, 0 removes), two states and the source. Adding one
    // state gives {1, atom, 0, 2}: the padding keeps the source in fourth place. At most two
    // states fit, since a third would take that place.
    QList<long> data{add ? 1 : 0};
    for (const QString &state : states)
        data.append(long(XInternAtom(display.get(), state.toLatin1().constData(), False)));
    while (data.size() < 3)
        data.append(0);
    data.append(2); // asked by a pager or taskbar, as wmctrl does
    return sendToRoot(display.get(), window, "_NET_WM_STATE", data);
}

bool requestActivate(unsigned long window)
{
    const DisplayPtr display = openDisplay();
    // Here the source comes first, then the time, then the requester's own active window, 0 for
    // none.
    return display && sendToRoot(display.get(), window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

bool requestCloseByWindowManager(unsigned long window)
{
    const DisplayPtr display = openDisplay();
    // This message has the time first and the source second, the other way round from
    // _NET_ACTIVE_WINDOW.
    return display && sendToRoot(display.get(), window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

StructureWatch::StructureWatch(unsigned long window)
    : m_display(XOpenDisplay(nullptr))
{
    if (m_display) {
        XSelectInput(m_display, window, StructureNotifyMask);
        // Waits until the server has handled the selection, so that whatever happens to the window
        // after the constructor returns is counted.
        XSync(m_display, False);
    }
}

StructureWatch::~StructureWatch()
{
    if (m_display)
        XCloseDisplay(m_display);
}

int StructureWatch::unmapped()
{
    // Counts are brought up to date first. They are totals since the watch was made, and asking
    // does not reset them.
    drain();
    return m_unmapped;
}

int StructureWatch::destroyed()
{
    drain();
    return m_destroyed;
}

void StructureWatch::drain()
{
    if (!m_display)
        return;
    // The round trip brings in every event the server has sent so far; without it XPending could
    // miss some still on their way.
    XSync(m_display, False);
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Both kinds are counted in one pass, since an event taken from the queue is gone. Other
        // structure events, such as moves, are dropped. Destroying a mapped window unmaps it
        // first, so both counts rise.
        m_unmapped += event.type == UnmapNotify;
        m_destroyed += event.type == DestroyNotify;
    }
}

} // namespace X11Windows
