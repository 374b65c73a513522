// A desktop's panel for the tests: a bar along the top of the screen that the
// window manager keeps free of windows (a dock with a strut), in the colour
// of weston's panel in the tests. It runs until its X display ends.
//   panel HEIGHT
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace {

void setProperty(Display *display, Window window, const char *name, Atom type, const long *values, int count)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(values), count);
}

} // namespace

int main(int argc, char **argv)
{
    const int height = argc == 2 ? std::atoi(argv[1]) : 0;
    Display *display = XOpenDisplay(nullptr);
    if (!display || height <= 0)
        return 2;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    XSetWindowAttributes attributes = {};
    attributes.background_pixel = 0x203040;
    const Window panel = XCreateWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    const long dock = long(XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False));
    setProperty(display, panel, "_NET_WM_WINDOW_TYPE", XA_ATOM, &dock, 1);
    // Left, right, top and bottom, then where each begins and ends.
    const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    setProperty(display, panel, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL, strut, 12);
    setProperty(display, panel, "_NET_WM_STRUT", XA_CARDINAL, strut, 4);
    XMapWindow(display, panel);
    for (XEvent event;;)
        XNextEvent(display, &event);
}
