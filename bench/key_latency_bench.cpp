// Key to pixels in the real window: the program (build/orb3d, or the one
// ORB3D_KEY_BENCH_PROGRAM names, to set another build beside it) at scale 1
// on a private Xvfb with a graph window open, Left typed through XTest, and
// the time from a key until the window shows its view step: the damage the
// server reports for the window, checked on the status line against the
// program's own dump of that step.
//   BM_KeyToPixels/bursts  three keys 0 to 16 ms apart after quiet spells of
//                          150 to 250 ms
//   BM_KeyToPixels/stream  keys 0 to 16 ms apart without a pause
//   BM_FramesUnderKeys/N   Left N times a second for two seconds: the
//                          window's frames a second (25: a held key)
// Latencies are the median and the 95th percentile in ms. Skipped where no
// X server can be started.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/status_line.h"
#include "live/x_session.h"
#include "scripted_run.h"

namespace {

constexpr int kBursts = 40;
constexpr int kBurstKeys = 3;
constexpr int kStreamKeys = 120;

uint64_t NowUs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

std::string ProgramUnderTest() {
    const char* given = std::getenv("ORB3D_KEY_BENCH_PROGRAM");
    return given != nullptr && *given != '\0' ? given : scripted::ProgramPath().string();
}

// The program in its window with a graph window open, the screens its view
// steps give, and the damage of its window.
class Session {
  public:
    // False with *why when it cannot be had here.
    bool Start(int steps, std::string* why) {
        std::vector<std::string> script = {"key Alt+G", "key N",  "tick 1",
                                           "key Enter", "tick 1", "dump s0"};
        char name[32];
        for (int k = 1; k <= steps; ++k) {
            script.push_back("key GreyLeft");
            std::snprintf(name, sizeof name, "dump s%d", k);
            script.push_back(name);
        }
        const scripted::Result headless = scripted::Run(script, {}, {}, ProgramUnderTest());
        for (int k = 0; k <= steps; ++k) {
            std::snprintf(name, sizeof name, "s%d", k);
            const std::optional<scripted::Screen> s = headless.Dump(name);
            if (!s) {
                *why = ProgramUnderTest() + " gave no dump " + name;
                return false;
            }
            steps_.push_back(*s);
        }
        status_ = FirstGraphWindowStatusLine();
        if (!x_.Start(why, 800, 600)) {
            return false;
        }
        Display* d = x_.display();
        int error = 0, testEvent = 0;
        int major = 0, minor = 0;
        if (!XTestQueryExtension(d, &testEvent, &error, &major, &minor) ||
            !XDamageQueryExtension(d, &damageEvent_, &error)) {
            *why = "the X server has no XTEST or DAMAGE";
            return false;
        }
        program_ =
            std::make_unique<live::Program>(x_, std::vector<std::string>{"--scale=1"},
                                            std::vector<std::string>{}, -1, ProgramUnderTest());
        window_ = program_->WaitForWindow();
        if (window_ == 0) {
            *why = "the program's window did not come";
            return false;
        }
        program_->MoveTo(320, 240);
        live::Pause(100);
        Chord(XK_Alt_L, XK_g);
        Type(XK_n);
        Type(XK_Return);
        if (program_->WaitForScreen(steps_[0], 1) != 0) {
            *why = "the window did not show the new graph window";
            return false;
        }
        damage_ = XDamageCreate(d, window_, XDamageReportNonEmpty);
        XSync(d, False);
        return true;
    }

    // Left, pressed and released; when it was sent.
    uint64_t Left() {
        Type(XK_Left);
        sent_.push_back(NowUs());
        return sent_.back();
    }

    // Takes the window's damage until until (microseconds): each time, the
    // step the status line shows, and for every key that step covers, its
    // time to pixels; each frame's time in frames().
    void Watch(uint64_t until) {
        Display* d = x_.display();
        const int fd = ConnectionNumber(d);
        for (;;) {
            while (XPending(d) > 0) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type != damageEvent_ + XDamageNotify) {
                    continue;
                }
                const uint64_t at = NowUs();
                XDamageSubtract(d, damage_, None, None);
                // One frame is sent as several rectangles.
                if (frames_.empty() || at - frames_.back() > 2'000) {
                    frames_.push_back(at);
                }
                const size_t step = Shown();
                for (; shown_ < step && shown_ < sent_.size(); ++shown_) {
                    latencies_.push_back(double(at - sent_[shown_]) / 1000.0);
                }
            }
            const uint64_t now = NowUs();
            if (now >= until) {
                return;
            }
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, int((until - now + 999) / 1000));
        }
    }
    // Watches until every key sent is shown, or two seconds have passed.
    bool WatchAll() {
        const uint64_t give_up = NowUs() + 2'000'000;
        while (shown_ < sent_.size() && NowUs() < give_up) {
            Watch(std::min(give_up, NowUs() + 10'000));
        }
        return shown_ == sent_.size();
    }

    const std::vector<double>& latencies() const { return latencies_; }
    const std::vector<uint64_t>& frames() const { return frames_; }

  private:
    void Type(KeySym key) {
        Display* d = x_.display();
        const KeyCode code = XKeysymToKeycode(d, key);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        XFlush(d);
    }
    void Chord(KeySym held, KeySym key) {
        Display* d = x_.display();
        const KeyCode h = XKeysymToKeycode(d, held);
        XTestFakeKeyEvent(d, h, True, CurrentTime);
        Type(key);
        XTestFakeKeyEvent(d, h, False, CurrentTime);
        XFlush(d);
    }

    // The latest step whose status line the window shows, from the one
    // shown last on; that one where none matches (a frame half sent).
    size_t Shown() {
        Display* d = x_.display();
        const int w = status_.x2 - status_.x1 + 1, h = status_.y2 - status_.y1 + 1;
        XImage* image = XGetImage(d, window_, status_.x1, status_.y1, unsigned(w), unsigned(h),
                                  AllPlanes, ZPixmap);
        if (image == nullptr) {
            return shown_;
        }
        size_t found = shown_;
        for (size_t k = steps_.size() - 1; k > shown_; --k) {
            bool same = true;
            for (int y = 0; y < h && same; ++y) {
                for (int x = 0; x < w && same; ++x) {
                    const uint8_t index = steps_[k].At(status_.x1 + x, status_.y1 + y) & 15;
                    same = (XGetPixel(image, x, y) & 0xFFFFFF) == pc::kDefaultPalette[index];
                }
            }
            if (same) {
                found = k;
                break;
            }
        }
        XDestroyImage(image);
        return found;
    }

    live::XServer x_;
    std::unique_ptr<live::Program> program_;
    Window window_ = 0;
    Damage damage_ = 0;
    int damageEvent_ = 0;
    std::vector<scripted::Screen> steps_;
    Rect status_;
    std::vector<uint64_t> sent_;  // key k + 1's time
    size_t shown_ = 0;            // the step the window shows
    std::vector<double> latencies_;
    std::vector<uint64_t> frames_;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_KeyToPixels(benchmark::State& state, bool bursts) {
    const int keys = bursts ? kBursts * kBurstKeys : kStreamKeys;
    Session s;
    std::string why;
    if (!s.Start(keys, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::mt19937 random(29);
    std::uniform_int_distribution<int> gap(0, 16'000), quiet(150'000, 250'000);
    for (auto _ : state) {
        uint64_t next = NowUs() + 200'000;
        for (int k = 0; k < keys; ++k) {
            if (bursts && k % kBurstKeys == 0) {
                next += uint64_t(quiet(random));
            }
            s.Watch(next);
            next = s.Left() + uint64_t(gap(random));
        }
        if (!s.WatchAll()) {
            state.SkipWithError("the window did not show every key");
            return;
        }
    }
    state.counters["median_ms"] = Percentile(s.latencies(), 0.5);
    state.counters["p95_ms"] = Percentile(s.latencies(), 0.95);
    state.counters["keys"] = double(s.latencies().size());
}
BENCHMARK_CAPTURE(BM_KeyToPixels, bursts, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyToPixels, stream, false)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FramesUnderKeys(benchmark::State& state) {
    const int rate = int(state.range(0));
    const int keys = 2 * rate;
    Session s;
    std::string why;
    if (!s.Start(0, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        const uint64_t start = NowUs() + 100'000;
        for (int k = 0; k < keys; ++k) {
            s.Watch(start + uint64_t(k) * 1'000'000 / uint64_t(rate));
            s.Left();
        }
        s.Watch(NowUs() + 100'000);
    }
    state.counters["frames_per_s"] = double(s.frames().size()) / 2.0;
}
BENCHMARK(BM_FramesUnderKeys)->Arg(25)->Arg(250)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
