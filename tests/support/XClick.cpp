// ef_xclick TITLE X Y [WAIT_SECONDS]: a player's click for the window tests. Waits for a
// top-level window whose name contains TITLE on $DISPLAY, then sends it a pointer move to
// (X, Y) (window pixels) and a left-button press and release there. The display is a test's
// own Xvfb; the events are sent to the window as X events, as the server would deliver them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Window FindNamed(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strstr(name, title) != nullptr;
        XFree(name);
        if (match) return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) found = FindNamed(d, children[i], title);
    if (children) XFree(children);
    return found;
}

void Send(Display* d, Window w, int type, int x, int y) {
    XEvent e{};
    if (type == MotionNotify) {
        e.xmotion = {};
        e.xmotion.type = MotionNotify;
        e.xmotion.window = w;
        e.xmotion.x = x;
        e.xmotion.y = y;
        e.xmotion.same_screen = True;
        XSendEvent(d, w, True, PointerMotionMask, &e);
    } else {
        e.xbutton = {};
        e.xbutton.type = type;
        e.xbutton.window = w;
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        if (type == ButtonRelease) e.xbutton.state = Button1Mask;
        XSendEvent(d, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    XFlush(d);
    usleep(80 * 1000);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ef_xclick TITLE X Y [WAIT_SECONDS]\n");
        return 2;
    }
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const double wait = argc > 4 ? std::atof(argv[4]) : 10;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "ef_xclick: no display\n");
        return 1;
    }
    Window w = 0;
    for (double t = 0; t < wait && !w; t += 0.1) {
        w = FindNamed(d, DefaultRootWindow(d), argv[1]);
        if (!w) usleep(100 * 1000);
    }
    if (!w) {
        std::fprintf(stderr, "ef_xclick: no window named \"%s\"\n", argv[1]);
        XCloseDisplay(d);
        return 1;
    }
    Send(d, w, MotionNotify, x, y);
    Send(d, w, ButtonPress, x, y);
    Send(d, w, ButtonRelease, x, y);
    std::printf("ef_xclick: clicked (%d, %d)\n", x, y);
    XCloseDisplay(d);
    return 0;
}
