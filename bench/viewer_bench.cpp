// One view step of a graph window (erase, turn, project, draw) and the
// projection alone, in the client area of a new 540 x 340 window, headless.
#include <benchmark/benchmark.h>

#include "gfx/mouse_cursor.h"
#include "platform/graphics.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

namespace {

PictureArea FirstWindowArea() {
    PictureArea area;
    area.centreX = (540 - 25) / 2;
    area.centreY = (340 - 25) / 2;
    area.clip = Rect{0, 0, 534, 314};
    area.statusX = 15;
    area.statusY = 340 - 45;
    return area;
}

void StartGraphics() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    theMouse = nullptr;
    setviewport(13, 73, 547, 407, 1);
}

void BM_ViewStep(benchmark::State& state) {
    StartGraphics();
    ViewState view;
    Projection picture;
    picture.ProjectHouse(view, FirstWindowArea());
    picture.DrawHouse(GREEN);
    for (auto _ : state) {
        picture.DrawHouse(BLACK);
        view.ApplyKey(KEY_TURN_LEFT);
        picture.ProjectHouse(view, FirstWindowArea());
        picture.DrawHouse(GREEN);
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

}  // namespace
