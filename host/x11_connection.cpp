/*
 * Goes beneath an SDL window to its Xlib display to find the descriptor to wait on, to check the
 * window manager's fullscreen support and to map the window within a time limit. The three share
 * no state: each asks SDL afresh for the display. Where the window is not on X, fixed answers come
 * back: -1, false and true.
 */
#include "host/x11_connection.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <poll.h>
#include <time.h>
#endif

namespace pc {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
Display* X11Display(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the structure, so it must be set ahead of the query.
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        return info.info.x11.display;
    }
    return nullptr;
}

// The window that a window property names, or None.
Window WindowProperty(Display* display, Window w, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        // A property that is absent or of another type still returns Success, so type, format and
        // count decide here.
        if (type == XA_WINDOW && format == 32 && count == 1) {
            named = *reinterpret_cast<Window*>(data);
        }
        XFree(data);
    }
    return named;
}

struct MapWatch {
    Window window;
    bool mapped;
};

// Only looks: every event stays in the queue for SDL.
Bool NoteMapNotify(Display*, XEvent* event, XPointer arg) {
    auto* watch = reinterpret_cast<MapWatch*>(arg);
    if (event->type == MapNotify && event->xmap.window == watch->window) {
        watch->mapped = true;
    }
    // Only True would take the event out; False also sends XCheckIfEvent on through the rest of
    // the queue.
    return False;
}

int64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}
#endif

}  // namespace

int X11ConnectionFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (Display* display = X11Display(window)) {
        return ConnectionNumber(display);
    }
#else
    (void)window;
#endif
    return -1;
}

// True when no manager is running or the running one does not list the fullscreen state; false
// when it does, and off X.
bool X11WithoutFullscreenManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = X11Display(window);
    if (display == nullptr) {
        return false;
    }
    // A manager that runs names a window of its own that names itself again;
    // one that has gone leaves a stale name behind. The name is only read
    // when it checks, so a window that has just gone is an error to ignore.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window root = DefaultRootWindow(display);
    // The error handler is shared by the whole process and errors arrive late. This sync lets
    // earlier requests report to the old handler; the one after the reads keeps their errors from
    // reaching it.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window wm = WindowProperty(display, root, check);
    const bool running = wm != None && WindowProperty(display, wm, check) == wm;
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!running) {
        return true;
    }
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool knows = false;
    // Asks for at most 4096 atoms. Without a list nothing is compared, and the manager counts as
    // not knowing the state.
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !knows; ++i) {
            knows = atoms[i] == fullscreen;
        }
        XFree(data);
    }
    return !knows;
#else
    (void)window;
    return false;
#endif
}

bool X11MapWithin(SDL_Window* window, int timeoutMs) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    MapWatch watch{info.info.x11.window, false};
    XWindowAttributes attributes{};
    // A window that is already mapped sends no new MapNotify, so waiting for one would use up the
    // whole limit.
    if (XGetWindowAttributes(display, watch.window, &attributes) &&
        attributes.map_state != IsUnmapped) {
        return true;
    }
    XMapRaised(display, watch.window);
    XFlush(display);
    // One fixed end for all rounds: with a limit of 500 ms, an unrelated event after 120 leaves
    // 380 for the next poll.
    const int64_t end = NowMs() + timeoutMs;
    for (;;) {
        // Reads what the connection has into the queue, and looks at it.
        XEvent unused;
        // Must come before poll: events already read into the queue no longer make the descriptor
        // readable, so poll could sleep past them.
        XCheckIfEvent(display, &unused, NoteMapNotify, reinterpret_cast<XPointer>(&watch));
        const int64_t left = end - NowMs();
        if (watch.mapped || left <= 0) {
            return watch.mapped;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int(left));
    }
#else
    (void)window;
    (void)timeoutMs;
    return true;
#endif
}

}  // namespace pc
