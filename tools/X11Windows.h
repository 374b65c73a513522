#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct _XDisplay;

// Looks at the X display from outside the program, as a user's desktop does:
// which top-level windows are on screen, what state the window manager keeps
// for them, and asking one of them to close, maximise or come back.
namespace X11Windows {

struct Window
{
    unsigned long id = 0;
    QString title;
};

// The mapped top-level windows of the display in $DISPLAY with their titles;
// under a window manager, the program windows inside its frames.
QList<Window> viewable();

// The first viewable top-level window whose title is exactly `title`, or 0.
unsigned long find(const QString &title);

// Sends the window manager's close request (WM_DELETE_WINDOW) to a window.
bool requestClose(unsigned long window);

// Whether an EWMH window manager runs on the display.
bool windowManagerRuns();

// The window's _NET_WM_STATE, as atom names ("_NET_WM_STATE_MAXIMIZED_VERT", ...),
// and its ICCCM WM_STATE: true while the window manager keeps it iconic.
QStringList netWmState(unsigned long window);
bool isIconic(unsigned long window);

// What a taskbar or wmctrl asks of the window manager: add or remove states
// of a window, make a window the active one (which also brings it back from
// being minimised), or close a window.
bool requestState(unsigned long window, bool add, const QStringList &states);
bool requestActivate(unsigned long window);
bool requestCloseByWindowManager(unsigned long window);

// Watches one window's own life on the X server from the moment it is made:
// how often it was unmapped or destroyed since.
class StructureWatch final
{
    Q_DISABLE_COPY_MOVE(StructureWatch)

public:
    explicit StructureWatch(unsigned long window);
    ~StructureWatch();

    int unmapped();
    int destroyed();

private:
    void drain();

    ::_XDisplay *m_display = nullptr;
    int m_unmapped = 0;
    int m_destroyed = 0;
};

} // namespace X11Windows
