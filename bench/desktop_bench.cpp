// The program's start up to the drawn desktop, and one pull-down opened and
// closed (its save-under included), headless.
#include <benchmark/benchmark.h>

#include "events/key_codes.h"
#include "menus/menu.h"
#include "orb3d/graph_application.h"
#include "pc/graphics.h"

namespace {

constexpr uint16_t kAltG = 0x2200;

// Hands the key straight to the open menu, past the queue; lastKey is set first because the
// message itself carries no key.
void Key(uint16_t key) {
    events.lastKey = key;
    events.currentMessage = Message{0, MSG_KEY, nullptr};
    menus.openMenu->HandleMessage(&events.currentMessage);
}

void BM_StartToDesktop(benchmark::State& state) {
    for (auto _ : state) {
        auto* app = new GraphApplication(kGraphItemCapacity, kGraphTitle);
        app->StartUp();
        // Destroying the application and closing graphics are timed too, as the next pass has to
        // start from nothing.
        delete app;
        closegraph();
    }
}
BENCHMARK(BM_StartToDesktop)->Unit(benchmark::kMicrosecond);

void BM_PullDownOpenAndClose(benchmark::State& state) {
    auto* app = new GraphApplication(kGraphItemCapacity, kGraphTitle);
    app->StartUp();
    for (auto _ : state) {
        Key(kAltG);
        Key(KEY_ESC);
        Key(KEY_ESC);
    }
    // Looked at once, after the last pass: a menu still active would mean the passes did not time
    // a full open and close.
    if (menus.menuActive != 0) {
        state.SkipWithError("the menu did not close");
    }
    delete app;
    closegraph();
}
BENCHMARK(BM_PullDownOpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace
