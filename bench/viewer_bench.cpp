// One view step of a graph window (erase, turn, project, draw, the status
// line in the stroked font) and the projection alone, in the client area of a new 540 x 340 window;
// the same step through the window's key handling; and the full repaint of a maximized graph
// window. All headless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "app/graphics_startup.h"
#include "bench/client_screen.h"
#include "bench/quiet_console.h"
#include "bench/status_line.h"
#include "gfx/mouse_cursor.h"
#include "orb3d/graph_application.h"
#include "pc/graphics.h"
#include "viewer/graph_window.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

namespace {

void BM_ViewStep(benchmark::State& state) {
    HouseInClient house;
    for (auto _ : state) {
        house.TurnLeft();
    }
    closegraph();
}
BENCHMARK(BM_ViewStep)->Unit(benchmark::kMicrosecond);

void BM_ProjectHouse(benchmark::State& state) {
    ViewState view;
    Projection picture;
    for (auto _ : state) {
        view.ApplyKey(KEY_TURN_LEFT);
        picture.ProjectHouse(view, FirstWindowArea());
        benchmark::DoNotOptimize(picture.segments);
    }
}
BENCHMARK(BM_ProjectHouse)->Unit(benchmark::kMicrosecond);

// The program on its desktop with one graph window open at these bounds.
GraphWindow* OpenOnDesktop(const Rect& r) {
    (new GraphApplication(kGraphItemCapacity, kGraphTitle))->StartUp();
    auto* w = new GraphWindow(kGraphWindowId, "NONAME00.dat", kWindowRepaintMode, 0, r.x1, r.y1,
                              static_cast<int16_t>(r.x2 - r.x1), static_cast<int16_t>(r.y2 - r.y1));
    w->Open();
    events.theQueue.Clear();
    return w;
}

void CloseDesktop(GraphWindow* w) {
    delete w;
    delete session.theApp;
    closegraph();
}

void BM_GraphWindowKeyStep(benchmark::State& state) {
    Rect first;
    first.Set(5, 5, 545, 345);
    GraphWindow* w = OpenOnDesktop(first);
    for (auto _ : state) {
        w->HandleKey(KEY_TURN_LEFT);
    }
    CloseDesktop(w);
}
BENCHMARK(BM_GraphWindowKeyStep)->Unit(benchmark::kMicrosecond);

void BM_MaximizedGraphWindowRepaint(benchmark::State& state) {
    const QuietConsole quiet;
    // (10, 10, Dw - 10, Dh - 10) on the 629 x 389 desktop.
    Rect maximized;
    maximized.Set(10, 10, 619, 379);
    GraphWindow* w = OpenOnDesktop(maximized);
    for (auto _ : state) {
        w->Draw();
    }
    CloseDesktop(w);
}
BENCHMARK(BM_MaximizedGraphWindowRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

Rect FirstGraphWindowStatusLine() {
    const QuietConsole quiet;
    GraphWindow* w = OpenOnDesktop(NewGraphWindowBounds(nullptr));
    const PictureArea area = w->Area();
    const ViewportRec& c = w->clientViewport;
    Rect r;
    r.Set(static_cast<int16_t>(c.x1 + area.statusX), static_cast<int16_t>(c.y1 + area.statusY),
          c.x2, static_cast<int16_t>(std::min<int>(c.y2, c.y1 + area.statusY + 16)));
    CloseDesktop(w);
    return r;
}
