#include "WindowSystem.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

template<typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&free)>;

bool isWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(strlen(name)), name),
                              nullptr),
        &free);
    return reply ? reply->atom : XCB_NONE;
}

QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, false, window, name, type, 0, 256),
                               nullptr),
        &free);
    if (!reply || reply->type != type)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get())};
}

xcb_window_t windowProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    const QByteArray value = property(connection, window, name, XCB_ATOM_WINDOW);
    xcb_window_t named = XCB_NONE;
    if (value.size() == sizeof named)
        memcpy(&named, value.constData(), sizeof named);
    return named;
}

// The window an EWMH window manager announces itself with: the root window
// names it, and it names itself. A property left behind by a window manager
// that has ended names a window that no longer does.
xcb_window_t x11WindowManagerCheck(xcb_connection_t *connection)
{
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t window = windowProperty(connection, rootWindow(connection), check);
    return window != XCB_NONE && windowProperty(connection, window, check) == window ? window : XCB_NONE;
}

bool x11WindowManagerSupports(xcb_connection_t *connection, xcb_atom_t feature)
{
    const QByteArray supported =
        property(connection, rootWindow(connection), atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const auto *atoms = reinterpret_cast<const xcb_atom_t *>(supported.constData());
    const auto *end = atoms + supported.size() / sizeof(xcb_atom_t);
    return std::find(atoms, end, feature) != end;
}

// The direction of an EWMH move or resize.
uint32_t moveResizeDirection(Qt::Edges edges)
{
    constexpr uint32_t move = 8;
    constexpr std::pair<Qt::Edges::Int, uint32_t> directions[] = {
        {Qt::TopEdge | Qt::LeftEdge, 0}, {Qt::TopEdge, 1}, {Qt::TopEdge | Qt::RightEdge, 2},
        {Qt::RightEdge, 3}, {Qt::BottomEdge | Qt::RightEdge, 4}, {Qt::BottomEdge, 5},
        {Qt::BottomEdge | Qt::LeftEdge, 6}, {Qt::LeftEdge, 7},
    };
    for (const auto &[edge, direction] : directions) {
        if (edges.toInt() == edge)
            return direction;
    }
    return move;
}

// EWMH asks for the pointer's place at the press, and window managers measure
// the drag from there. Qt's own request gives the pointer's place at the call,
// which for a move begun on the first motion is already one motion away, so
// the window would lag behind the pointer by that much.
bool x11StartDrag(xcb_connection_t *connection, QWindow *window, Qt::Edges edges, QPoint pressGlobal)
{
    const xcb_atom_t moveResize = atom(connection, "_NET_WM_MOVERESIZE");
    if (x11WindowManagerCheck(connection) == XCB_NONE || !x11WindowManagerSupports(connection, moveResize))
        return false;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = moveResize;
    message.data.data32[0] = uint32_t(pressGlobal.x());
    message.data.data32[1] = uint32_t(pressGlobal.y());
    message.data.data32[2] = moveResizeDirection(edges);
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 0; // no source named, as in Qt's own request
    // The window manager can take the pointer only once the press's own grab is let go.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, false, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    return true;
}

QByteArray x11WindowManagerName(xcb_connection_t *connection, xcb_window_t check)
{
    return property(connection, check, atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"));
}

} // namespace

namespace WindowSystem {

bool ManagesWindows()
{
    if (isWayland())
        return true;
    xcb_connection_t *connection = x11Connection();
    return connection && x11WindowManagerCheck(connection) != XCB_NONE;
}

bool StartSystemDrag(QWindow *window, Qt::Edges edges, QPoint pressGlobal)
{
    if (isWayland())
        return edges ? window->startSystemResize(edges) : window->startSystemMove();
    xcb_connection_t *connection = x11Connection();
    return connection && x11StartDrag(connection, window, edges, pressGlobal);
}

bool MoveStartsAtRequest()
{
    return isWayland();
}

// Weston's X11 window manager counts the 32-pixel shadow margin it keeps on
// each side of a window into the size of a window it does not decorate, so
// its resizing starts 64 pixels too large on both axes.
bool SystemResizeKeepsSize()
{
    xcb_connection_t *connection = isWayland() ? nullptr : x11Connection();
    if (!connection)
        return true;
    const xcb_window_t check = x11WindowManagerCheck(connection);
    return check == XCB_NONE || x11WindowManagerName(connection, check) != "Weston WM";
}

} // namespace WindowSystem
