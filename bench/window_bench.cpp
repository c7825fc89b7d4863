// Screen management of a 360 x 160 window over two others on the drawn
// desktop, and one step of a keyboard move, headless.
#include <benchmark/benchmark.h>

#include "events/key_codes.h"
#include "orb3d/graph_application.h"
#include "platform/graphics.h"
#include "windows/window.h"

namespace {

// The desktop with two windows A and B that lie apart, each over a corner
// of where the measured window W goes.
class Desktop {
  public:
    Desktop() {
        theApp = new GraphApplication(kGraphItemCapacity, kGraphTitle);
        theApp->StartUp();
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
        delete theApp;
        closegraph();
    }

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

}  // namespace
