// The real window under a private X server: Xvfb started for the test (with
// openbox as the window manager where a case needs one), the program's
// window found by its process, read back with XGetImage and driven with
// xdotool. Every wait is on what it checks: the server's display number, a
// mapped window, a picture equal to the one expected, the program's end.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/fit_scaler.h"
#include "host/letterbox.h"
#include "pc/vga.h"
#include "scripted_run.h"

namespace live {

inline void Pause(long ms) {
    const timespec t{ms / 1000, (ms % 1000) * 1'000'000};
    nanosleep(&t, nullptr);
}

inline uint64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1'000'000;
}

// How long any one wait may take on a loaded machine before the case fails.
constexpr uint64_t kPatienceMs = 20'000;

// Runs argv with stdout and stderr thrown away; its exit status.
inline int Quietly(const std::vector<std::string>& argv, const std::string& display) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> raw;
        for (const std::string& a : argv) {
            raw.push_back(const_cast<char*>(a.c_str()));
        }
        raw.push_back(nullptr);
        execvp(raw[0], raw.data());
        _exit(127);
    }
    return child::Wait(pid);
}

inline void PinToCpu(pid_t pid, int cpu) {
    if (cpu < 0) {
        return;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(pid, sizeof set, &set);
}

// One CPU this process may run on, to pin a server and a program to.
inline int SomeCpu() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return -1;
    }
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (CPU_ISSET(cpu, &set)) {
            return cpu;
        }
    }
    return -1;
}

// A private X server and, on request, a window manager on it.
class XServer {
  public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
        for (pid_t pid : {wm_, server_}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                child::Wait(pid);
            }
        }
    }

    // False with *why when no server can be started here.
    bool Start(std::string* why, int width, int height, int cpu = -1) {
        int fds[2];
        if (pipe(fds) != 0) {
            *why = "no pipe";
            return false;
        }
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        PinToCpu(server_, cpu);
        // The server writes its display number once it takes connections.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            *why = "Xvfb could not be started (is the xvfb package installed?)";
            return false;
        }
        name_ = ":" + number;
        // A window that goes away under a look is a failed look, not the end of the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        display_ = XOpenDisplay(name_.c_str());
        if (display_ == nullptr) {
            *why = "the new X server " + name_ + " cannot be reached";
            return false;
        }
        return true;
    }

    // Starts openbox and waits until it manages the screen.
    bool StartWindowManager(int cpu = -1) {
        wm_ = fork();
        if (wm_ == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            setenv("DISPLAY", name_.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        PinToCpu(wm_, cpu);
        // It names itself on the root window before it takes new windows (a
        // window mapped while it starts may be left unmapped), so it is ready
        // once it has framed a window of ours, mapped again until it does.
        const Window root = DefaultRootWindow(display_);
        const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 16, 16, 0, 0, 0);
        bool framed = false;
        for (uint64_t start = NowMs(), asked = 0; !framed && NowMs() - start < kPatienceMs;
             Pause(10)) {
            if (NowMs() - asked > 200) {
                XMapWindow(display_, probe);
                XFlush(display_);
                asked = NowMs();
            }
            Window r = 0, parent = 0;
            Window* children = nullptr;
            unsigned n = 0;
            if (XQueryTree(display_, probe, &r, &parent, &children, &n)) {
                framed = parent != root;
                if (children != nullptr) {
                    XFree(children);
                }
            }
        }
        XDestroyWindow(display_, probe);
        XSync(display_, False);
        return framed;
    }

    const std::string& name() const { return name_; }
    Display* display() const { return display_; }

  private:
    pid_t server_ = -1;
    pid_t wm_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// A window read back from the server, as 32-bit 0xRRGGBB pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

// The screen pixels where the picture does not show the dump at scale, with
// its top-left corner at (x0, y0).
inline int Mismatches(const Picture& p, const scripted::Screen& dump, int scale, int x0 = 0,
                      int y0 = 0) {
    if (p.width < x0 + 640 * scale || p.height < y0 + 480 * scale || x0 < 0 || y0 < 0) {
        return 640 * 480;
    }
    int n = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint32_t want = pc::kDefaultPalette[dump.At(x, y) & 15];
            bool same = true;
            for (int dy = 0; dy < scale && same; ++dy) {
                for (int dx = 0; dx < scale && same; ++dx) {
                    same = p.At(x0 + x * scale + dx, y0 + y * scale + dy) == want;
                }
            }
            n += !same;
        }
    }
    return n;
}

// The same where the picture is placed as box says in the window, whole
// blocks or smoothed.
inline int Mismatches(const Picture& p, const scripted::Screen& dump, const pc::Letterbox& box) {
    if (!box.smooth()) {
        return Mismatches(p, dump, box.scale, box.x, box.y);
    }
    if (p.width < box.x + box.width || p.height < box.y + box.height) {
        return box.width * box.height;
    }
    pc::FitScaler fit;
    fit.Prepare(box);
    std::vector<uint32_t> want(size_t(box.width) * size_t(box.height));
    fit.Convert(dump.pixels.data(), fit.Reach(pc::DirtyRect{0, 0, 639, 479}), pc::kDefaultPalette,
                reinterpret_cast<uint8_t*>(want.data()), box.width * 4);
    int n = 0;
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            n += p.At(box.x + x, box.y + y) != want[size_t(y) * size_t(box.width) + size_t(x)];
        }
    }
    return n;
}

// The program in its window on a server.
class Program {
  public:
    Program(const XServer& x, const std::vector<std::string>& args,
            const std::vector<std::string>& env = {}, int cpu = -1,
            const std::string& program = scripted::ProgramPath().string())
        : x_(x) {
        char pattern[] = "/tmp/orb3d-live-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            dir_ = pattern;
        }
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        // A sanitizer build reports leaks on stderr at the end; the session
        // bus library's own is not the program's.
        std::vector<std::string> all = {
            "DISPLAY=" + x.name(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "COMSPEC",
            "LSAN_OPTIONS=print_suppressions=0:suppressions=" ORB3D_SOURCE_DIR
            "/tests/live/lsan.supp"};
        all.insert(all.end(), env.begin(), env.end());
        pid_ = child::Start(dir_, argv, all);
        PinToCpu(pid_, cpu);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            child::Wait(pid_);
        }
        if (!dir_.empty()) {
            std::system(("rm -rf '" + dir_ + "'").c_str());
        }
    }

    // The program's top-level window once it is mapped; 0 when none came.
    Window WaitForWindow() {
        Display* d = x_.display();
        const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
        for (const uint64_t start = NowMs(); NowMs() - start < kPatienceMs; Pause(10)) {
            if (const Window w = Find(DefaultRootWindow(d), pidAtom)) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
                    window_ = w;
                    return w;
                }
            }
            if (Ended()) {
                return 0;
            }
        }
        return 0;
    }

    // Every window of the server with its pid, size and map state, for a failure's message.
    std::string Describe() const { return Describe(DefaultRootWindow(x_.display()), 0); }
    std::string Describe(Window w, int depth) const {
        Display* d = x_.display();
        const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
        XWindowAttributes a{};
        XGetWindowAttributes(d, w, &a);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long owner = 0;
        if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr) {
            owner = count == 1 ? *reinterpret_cast<long*>(data) : 0;
            XFree(data);
        }
        std::string text = std::string(size_t(depth) * 2, ' ') + std::to_string(w) + " pid " +
                           std::to_string(owner) + " " + std::to_string(a.width) + "x" +
                           std::to_string(a.height) + " map " + std::to_string(a.map_state) + "\n";
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned n = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n; ++i) {
                text += Describe(children[i], depth + 1);
            }
            if (children != nullptr) {
                XFree(children);
            }
        }
        return text;
    }

    // The window's contents as the server has them.
    std::optional<Picture> Grab() const {
        Display* d = x_.display();
        XWindowAttributes a{};
        if (window_ == 0 || !XGetWindowAttributes(d, window_, &a) || a.map_state != IsViewable) {
            return std::nullopt;
        }
        XImage* image =
            XGetImage(d, window_, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return std::nullopt;
        }
        Picture p;
        p.width = a.width;
        p.height = a.height;
        p.rgb.resize(size_t(a.width) * size_t(a.height));
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                p.rgb[size_t(y) * size_t(a.width) + size_t(x)] =
                    uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return p;
    }

    // Waits until the window shows the dump at scale from (x0, y0); the
    // mismatches of the last look otherwise.
    int WaitForScreen(const scripted::Screen& dump, int scale) {
        pc::Letterbox box;
        box.scale = scale;
        box.width = 640 * scale;
        box.height = 480 * scale;
        return WaitForScreen(dump, box);
    }
    int WaitForScreen(const scripted::Screen& dump, const pc::Letterbox& box) {
        int last = 640 * 480;
        for (const uint64_t start = NowMs(); NowMs() - start < kPatienceMs; Pause(20)) {
            if (const std::optional<Picture> p = Grab()) {
                last = Mismatches(*p, dump, box);
                if (last == 0) {
                    return 0;
                }
            }
        }
        return last;
    }

    // Waits until the window is at that place on the root window; where it
    // is at the end. A manager may move the frame after it has resized it.
    std::pair<int, int> WaitForPosition(std::pair<int, int> where) const {
        std::pair<int, int> at = Position();
        for (const uint64_t start = NowMs(); at != where && NowMs() - start < kPatienceMs;
             Pause(10)) {
            at = Position();
        }
        return at;
    }

    // Waits until the window has that size.
    bool WaitForSize(int width, int height) {
        for (const uint64_t start = NowMs(); NowMs() - start < kPatienceMs; Pause(10)) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(x_.display(), window_, &a) && a.width == width &&
                a.height == height) {
                return true;
            }
        }
        return false;
    }

    // xdotool with the arguments, on this server.
    void Xdo(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        Quietly(argv, x_.name());
    }
    // The pointer to the window's pixel (x, y). Not with --sync, which waits
    // for a motion that never comes when the pointer is there already; the
    // server takes each call's requests in turn anyway.
    void MoveTo(int x, int y) const {
        Xdo({"mousemove", "--window", std::to_string(window_), std::to_string(x),
             std::to_string(y)});
    }

    std::string Title() const {
        char* name = nullptr;
        std::string title;
        if (XFetchName(x_.display(), window_, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
        return title;
    }

    // The window's top-left corner on the screen.
    std::pair<int, int> Position() const {
        int x = -1, y = -1;
        Window child = 0;
        XTranslateCoordinates(x_.display(), window_, DefaultRootWindow(x_.display()), 0, 0, &x, &y,
                              &child);
        return {x, y};
    }

    bool Ended() {
        if (pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) {
            pid_ = -1;
        }
        return pid_ < 0;
    }
    // The exit status once it has ended (at most a minute), -1 otherwise.
    int WaitForEnd() {
        for (const uint64_t start = NowMs(); NowMs() - start < kPatienceMs * 3; Pause(10)) {
            if (Ended()) {
                return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
            }
        }
        return -1;
    }
    std::string Out() const { return child::Read(dir_ + "/out.txt"); }
    std::string Err() const { return child::Read(dir_ + "/err.txt"); }
    const std::string& dir() const { return dir_; }
    Window window() const { return window_; }

  private:
    Window Find(Window w, Atom pidAtom) const {
        Display* d = x_.display();
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr) {
            const long owner = count == 1 ? *reinterpret_cast<long*>(data) : 0;
            XFree(data);
            if (owner == pid_) {
                return w;
            }
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n && found == 0; ++i) {
                found = Find(children[i], pidAtom);
            }
            if (children != nullptr) {
                XFree(children);
            }
        }
        return found;
    }

    const XServer& x_;
    std::string dir_;
    pid_t pid_ = -1;
    int status_ = 0;
    Window window_ = 0;
};

}  // namespace live
