// Screen management of a 360 x 160 window over two others on the drawn
// desktop, one step of a keyboard move, closing, activating, moving and
// repainting among 25 and 50 overlapping graph windows, Ctrl+F6 among 10 to
// 100 of them, opening and closing hundreds to thousands of them, and one
// graph window's repaint beside them, headless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "bench/quiet_console.h"
#include "events/key_codes.h"
#include "orb3d/graph_application.h"
#include "pc/graphics.h"
#include "tests/delete_windows.h"
#include "viewer/graph_window.h"
#include "windows/window.h"

namespace {

// The desktop with two windows A and B that lie apart, each over a corner
// of where the measured window W goes.
class Desktop {
  public:
    Desktop() {
        app->StartUp();
        a = new Window(1, "A", 0, 0, 40, 40, 200, 120);
        b = new Window(2, "B", 0, 0, 380, 200, 200, 120);
        w = new Window(3, "W", 0, 0, 150, 100, 360, 160);
        a->Open();
        b->Open();
        events.theQueue.Clear();
    }
    ~Desktop() {
        delete w;
        delete b;
        delete a;
        delete app;
        closegraph();
    }

    Application* app = new GraphApplication(kGraphItemCapacity, kGraphTitle);
    Window* a;
    Window* b;
    Window* w;
};

void BM_OpenWindowOverTwo(benchmark::State& state) {
    Desktop d;
    for (auto _ : state) {
        d.w->Open();
        state.PauseTiming();
        d.w->Close();
        events.theQueue.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindowOverTwo)->Unit(benchmark::kMicrosecond);

void BM_CloseWindowOverTwo(benchmark::State& state) {
    Desktop d;
    for (auto _ : state) {
        state.PauseTiming();
        d.w->Open();
        events.theQueue.Clear();
        state.ResumeTiming();
        d.w->Close();
    }
}
BENCHMARK(BM_CloseWindowOverTwo)->Unit(benchmark::kMicrosecond);

void BM_ActivateWindowFromUnderTwo(benchmark::State& state) {
    Desktop d;
    d.w->Open();
    for (auto _ : state) {
        state.PauseTiming();
        d.a->Activate();
        d.b->Activate();
        events.theQueue.Clear();
        state.ResumeTiming();
        d.w->Activate();
    }
    if (d.w->coveredBy != nullptr) {
        state.SkipWithError("W is still covered");
    }
}
BENCHMARK(BM_ActivateWindowFromUnderTwo)->Unit(benchmark::kMicrosecond);

void BM_KeyboardDragStep(benchmark::State& state) {
    Desktop d;
    d.w->Open();
    d.w->HandleKey(KEY_CTRL_F5);
    bool right = true;
    for (auto _ : state) {
        d.w->HandleKey(right ? KEY_RIGHT : KEY_LEFT);
        right = !right;
    }
    d.w->HandleKey(KEY_ESC);
    events.theQueue.Clear();
}
BENCHMARK(BM_KeyboardDragStep)->Unit(benchmark::kMicrosecond);

// n graph windows opened as "&New " opens them: all overlap one another
// and all repaint instead of saving images. A graph window rings the bell
// each time it is painted, and a move rings it too: the console is
// /dev/null meanwhile.
class WindowStack {
  public:
    explicit WindowStack(int n) : count(n) {
        app->StartUp();
        for (int i = 0; i < count; ++i) {
            windows.push_back(OpenNew());
        }
    }
    ~WindowStack() {
        DeleteAllWindows();
        delete app;
        closegraph();
    }

    static Window* OpenNew() {
        const Rect r = NewGraphWindowBounds(desktop.activeWindow);
        auto* w =
            new GraphWindow(kGraphWindowId, "NONAME00.dat", kWindowRepaintMode, 0, r.x1, r.y1,
                            static_cast<int16_t>(r.x2 - r.x1), static_cast<int16_t>(r.y2 - r.y1));
        w->Open();
        events.theQueue.Clear();
        return w;
    }

    // First, so that it is quiet before the program starts and after it ends.
    const QuietConsole quiet;
    Application* app = new GraphApplication(kGraphItemCapacity, kGraphTitle);
    int count;
    std::vector<Window*> windows;
};

// Drops every window's covering lists and then the windows: each goes as
// if it covered nothing, so that the teardown repaints nothing.
void DeleteWithoutRepainting() {
    for (Window* w : OpenWindows()) {
        w->Forget();
    }
    DeleteAllWindows();
}

// n graph windows opened one after the other on the empty desktop.
void BM_OpenWindows(benchmark::State& state) {
    WindowStack d(0);
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            WindowStack::OpenNew();
        }
        state.PauseTiming();
        DeleteWithoutRepainting();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindows)->Arg(300)->Arg(600)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// n graph windows closed from the top down, as Ctrl+F4 closes them: each
// repaints the windows it lay on.
void BM_CloseWindows(benchmark::State& state) {
    WindowStack d(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(0); ++i) {
            WindowStack::OpenNew();
        }
        state.ResumeTiming();
        DeleteAllWindows();
    }
}
BENCHMARK(BM_CloseWindows)->Arg(100)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// One Ctrl+F6 among n graph windows: it brings the window at the bottom to
// the top, from under all the others.
void BM_CtrlF6(benchmark::State& state) {
    WindowStack d(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        desktop.activeWindow->HandleKey(KEY_CTRL_F6);
        events.theQueue.Clear();
    }
    if (desktop.activeWindow->coveredBy != nullptr) {
        state.SkipWithError("the window brought up is still covered");
    }
}
BENCHMARK(BM_CtrlF6)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The floor of the above: one graph window drawn whole.
void BM_RepaintOneWindow(benchmark::State& state) {
    WindowStack d(1);
    for (auto _ : state) {
        d.windows.front()->Draw();
    }
}
BENCHMARK(BM_RepaintOneWindow)->Unit(benchmark::kMicrosecond);

void BM_CloseTop(benchmark::State& state) {
    WindowStack d(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Window* top = WindowStack::OpenNew();
        state.ResumeTiming();
        delete top;
        events.theQueue.Clear();
    }
}
BENCHMARK(BM_CloseTop)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_ActivateBottom(benchmark::State& state) {
    WindowStack d(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The others brought up over it again, in their first order.
        for (size_t i = 1; i < d.windows.size(); ++i) {
            d.windows[i]->Activate();
            events.theQueue.Clear();
        }
        state.ResumeTiming();
        d.windows[0]->Activate();
        events.theQueue.Clear();
    }
}
BENCHMARK(BM_ActivateBottom)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

// The bottom window moved by 10 pixels and back: taken off from under all
// the others, then opened on top of them.
void BM_MoveBottom(benchmark::State& state) {
    WindowStack d(static_cast<int>(state.range(0)));
    int16_t step = 10;
    for (auto _ : state) {
        state.PauseTiming();
        Window* bottom = desktop.windowList;
        bottom->dragRect = bottom->bounds;
        bottom->dragRect.Offset(step, 0);
        step = static_cast<int16_t>(-step);
        state.ResumeTiming();
        bottom->ApplyDragRect();
        state.PauseTiming();
        // Back to the bottom of the list for the next round.
        while (desktop.windowList != bottom) {
            Window* first = desktop.windowList;
            first->Close();
            first->Open();
            events.theQueue.Clear();
        }
        events.theQueue.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MoveBottom)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_RepaintBelowTop(benchmark::State& state) {
    WindowStack d(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        d.windows.back()->RepaintBelow();
    }
}
BENCHMARK(BM_RepaintBelowTop)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
