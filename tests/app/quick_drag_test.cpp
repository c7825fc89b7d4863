// A drag by the mouse whose press, moves and release all come while the
// program is busy, as a quick hand gives them to a window: the window ends
// where the pointer let go of it.
#include <gtest/gtest.h>

#include "app/application.h"
#include "burst_host.h"
#include "fresh_toolkit.h"
#include "gfx/screen_regions.h"
#include "pc/machine.h"
#include "pc/pump.h"
#include "windows/window.h"

namespace {

class QuickDrag : public FreshToolkit {
  protected:
    void SetUp() override { pc::TheMachine().Start(host, pc::MachineOptions{}); }
    void TearDown() override { pc::TheMachine().Reset(); }

    // The loop as Run has it, until the program waits with all the input
    // delivered and handled.
    void RunUntilTheInputIsUsed(Application& app) {
        const int idle = host.idleWaits;
        for (;;) {
            while (!events.theQueue.IsEmpty()) {
                app.RunOnce();
            }
            if (host.idleWaits > idle) {
                return;
            }
            pc::WaitForInterrupt();
        }
    }

    BurstHost host;
};

TEST_F(QuickDrag, APressMovesAndAReleaseInOneBurstMoveTheWindowByTheTitle) {
    Application app(10, "DRAG");
    app.StartUp();
    ASSERT_NE(input.theMouse, nullptr);
    auto* w = new Window(1, "DRAGGED", 0, 0, 20, 20, 200, 120);
    w->Open();
    RunUntilTheInputIsUsed(app);
    const Rect before = w->bounds;
    // The title, in screen pixels, then 60 right and 40 down in two steps.
    const auto x = static_cast<int16_t>(regions.desktopViewport.x1 + before.x1 + 60);
    const auto y = static_cast<int16_t>(regions.desktopViewport.y1 + before.y1 + 10);
    for (const pc::HostEvent& e :
         {BurstHost::Mouse(x, y, 0), BurstHost::Mouse(x, y, 1),
          BurstHost::Mouse(static_cast<int16_t>(x + 30), static_cast<int16_t>(y + 20), 1),
          BurstHost::Mouse(static_cast<int16_t>(x + 60), static_cast<int16_t>(y + 40), 1),
          BurstHost::Mouse(static_cast<int16_t>(x + 60), static_cast<int16_t>(y + 40), 0)}) {
        host.events.push_back(e);
    }
    RunUntilTheInputIsUsed(app);
    EXPECT_EQ(desktop.dragMode, kDragNone);
    Rect moved = before;
    moved.Offset(60, 40);
    EXPECT_EQ(w->bounds, moved);
    delete w;
}

}  // namespace
