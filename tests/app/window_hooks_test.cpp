// The hooks the application gives the windows, on the desktop of the window
// tests.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/session_state.h"
#include "menus/popup_menu.h"
#include "windows/window_fixture.h"

namespace {

class WindowHooksTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The hooks of an application, without one.
        desktop.hooks = ApplicationWindowHooks();
    }
};

TEST_F(WindowHooksTest, ActivationMovesTheWindowMenuBoxIntoTheSystemBox) {
    PopupMenu box(kWindowMenuBoxId, "", "", nullptr);
    box.bounds = R(1, 1, 19, 19);
    box.flags = kViewHidden;
    session.windowMenuBox = &box;
    OpenNew(1, 60, 40, 220, 160);
    Deliver();
    // One pixel inside the system box, in regions.shellViewport coordinates.
    EXPECT_EQ(box.bounds, R(64, 84, 82, 102));
    EXPECT_EQ(box.flags, 0);
    session.windowMenuBox = nullptr;
}

}  // namespace
