#pragma once

#include <QPoint>
#include <Qt>

class QWindow;

// What the desktop's window system does for a program's top-level windows.
// The Linux-only calls behind these answers live in WindowSystem_linux.cpp.
namespace WindowSystem {

// Whether a window manager or compositor manages top-level windows: it then
// keeps their states (maximised, minimised) and moves and resizes them. On
// X11 that is one that announces itself through _NET_SUPPORTING_WM_CHECK;
// a Wayland compositor always does.
bool ManagesWindows();

// Hands a move (no edges) or a resize of the given edges, begun by a
// left-button press at `pressGlobal`, to the window manager or compositor, so
// that the press point stays under the pointer. False where none takes it.
bool StartSystemDrag(QWindow *window, Qt::Edges edges, QPoint pressGlobal);

// Whether a move is measured from where the pointer is when the window asks
// for it rather than from the press: a Wayland request names no place, and
// some compositors (kwin) take the pointer's place at the request. There the
// move must be asked for on the press itself.
bool MoveStartsAtRequest();

// Whether the window system's own resizing of a window starts from the
// window's true size. Where it does not, the frame resizes by hand what it
// can: the right and bottom edges, which need no move.
bool SystemResizeKeepsSize();

} // namespace WindowSystem
