// The program's own menus, worked through the event loop in-process.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/graphics_startup.h"
#include "fresh_toolkit.h"
#include "menus/menu.h"
#include "orb3d/graph_application.h"
#include "pc/graphics.h"
#include "pc/vga.h"

namespace {

// Notes each command id and then runs the real command, so a test can check both that the right id
// arrived and what it did.
class RecordingApp : public GraphApplication {
  public:
    RecordingApp() : GraphApplication(kGraphItemCapacity, kGraphTitle) {}
    int16_t DoCommand(int32_t id) override {
        commands.push_back(id);
        return GraphApplication::DoCommand(id);
    }
    std::vector<int32_t> commands;
};

std::vector<uint8_t> Screen() {
    const uint8_t* p = pc::TheVga().Pixels();
    return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
}

class ProgramMenus : public FreshToolkit {
  protected:
    // The snapshot is taken once the program has drawn its desktop; a menu that closes must bring
    // back exactly these pixels.
    void SetUp() override {
        app = new RecordingApp;
        app->StartUp();
        desktop = Screen();
    }
    void TearDown() override {
        delete app;
        closegraph();
    }

    // One key through the loop, and every pass it leads to; the last result.
    int16_t Type(uint16_t key) {
        // The key code travels in lastKey, not in the message, which only says that a key is
        // there. So one key is posted at a time and worked off before the next.
        events.lastKey = key;
        events.theQueue.Post(0, MSG_KEY, nullptr);
        int16_t result = 0;
        // One key can post further messages, such as the command of a chosen row, so the loop runs
        // until the queue is empty. It stops early on kRunQuit, which is then the result returned.
        while (!events.theQueue.IsEmpty() && result != kRunQuit) {
            result = app->RunOnce();
        }
        return result;
    }

    MenuItem* Slot(int16_t slot) { return app->menuItems[slot]; }

    RecordingApp* app = nullptr;
    std::vector<uint8_t> desktop;
};

// Alt keys carry their scan code in the high byte and no character in the low one: Alt+G is 0x22
// and 0x00.
constexpr uint16_t kAltG = 0x2200, kAltR = 0x1300, kAltX = 0x2D00, kAltF4 = 0x6B00;

TEST_F(ProgramMenus, AltRThenLPostsCommand22AndPutsTheDesktopBack) {
    Type(kAltR);
    EXPECT_EQ(menus.openMenu, Slot(kSlotRotate));
    EXPECT_EQ(menus.menuActive, 1);
    Type('l');
    EXPECT_EQ(app->commands, (std::vector<int32_t>{kCmdRotateLeft}));
    EXPECT_EQ(menus.menuActive, 0);
    // With no pull-down open, openMenu is slot 0 and not null.
    EXPECT_EQ(menus.openMenu, Slot(0));
    EXPECT_EQ(Screen(), desktop);
}

TEST_F(ProgramMenus, AltXQuitsAlsoWithAPullDownOpenAndClosesTheMenus) {
    Type(kAltG);
    // A saved image exists while the pull-down is open. Without this check the null test after
    // Alt+X would also pass if the menu had never opened.
    ASSERT_NE(Slot(kSlotGraph)->savedImage, nullptr);
    EXPECT_EQ(Type(kAltX), kRunQuit);
    EXPECT_EQ(app->commands, (std::vector<int32_t>{kCmdQuit}));
    EXPECT_EQ(menus.menuActive, 0);
    EXPECT_EQ(menus.openMenu, Slot(0));
    EXPECT_EQ(Slot(kSlotGraph)->savedImage, nullptr);
    EXPECT_EQ(Screen(), desktop);
}

TEST_F(ProgramMenus, AltF4IsNoAccelerator) {
    EXPECT_EQ(Type(kAltF4), 0);
    EXPECT_TRUE(app->commands.empty());
}

TEST_F(ProgramMenus, DesktopSystemMenuOffersOnlyClose) {
    Type(KEY_ALT_SPACE);
    ASSERT_EQ(menus.openMenu, session.desktopMenuBox);
    Type('r');  // Restore is disabled: highlighted, not chosen
    EXPECT_EQ(session.desktopMenuBox->current, session.desktopMenuItems[0]);
    // Enter on the disabled row runs no command and leaves the box open, so the Up key below still
    // moves in it.
    Type(KEY_ENTER);
    EXPECT_TRUE(app->commands.empty());
    Type(KEY_UP);
    // Up from item 0 wraps round to item 5, the last one, which is Close.
    EXPECT_EQ(session.desktopMenuBox->current, session.desktopMenuItems[5]);
    EXPECT_EQ(Type(KEY_ENTER), kRunQuit);
    EXPECT_EQ(app->commands, (std::vector<int32_t>{kCmdDesktopClose}));
}

TEST_F(ProgramMenus, EveryBoxKeepsItsRowsFlushWithItsRightEdge) {
    for (MenuItem* owner : {Slot(kSlotGraph), Slot(kSlotRotate), Slot(kSlotHelps),
                            Slot(kSlotViewpoint), static_cast<MenuItem*>(session.desktopMenuBox),
                            static_cast<MenuItem*>(session.windowMenuBox)}) {
        SCOPED_TRACE(owner->label);
        int n = 0;
        const MenuItem* row = owner->firstChild;
        // The rows form a ring in which the last one's next is the first again. A do-while is
        // needed because the start is also the end mark.
        do {
            const bool last = row->next == owner->firstChild;
            // The last row ends one pixel further in than the others: x2 - 2 where they have x2 -
            // 1.
            EXPECT_EQ(row->bounds.x2, owner->box.x2 - (last ? 2 : 1)) << row->label;
            EXPECT_EQ(row->bounds.x1, owner->box.x1 + 2);
            EXPECT_EQ(row->bounds.y2 - row->bounds.y1, regions.titleBarHeight - 2);
            ++n;
            row = static_cast<const MenuItem*>(row->next);
        } while (row != owner->firstChild);
        // The ring and the stored count must agree, and the first row's prev must lead straight to
        // the last row, whose bottom lies one pixel above the box's edge.
        EXPECT_EQ(n, owner->childCount);
        EXPECT_EQ(static_cast<const MenuItem*>(owner->firstChild->prev)->bounds.y2,
                  owner->box.y2 - 1);
    }
    // The Quit row widens the Graph box to its own measure.
    EXPECT_EQ(Slot(kSlotGraph)->box.x2 - Slot(kSlotGraph)->box.x1,
              textwidth("&Quit         ALT_X") + 5);
    // The cascade opens right of "V&iewpoint", two pixels above it.
    const MenuItem* vp = Slot(kSlotViewpoint);
    EXPECT_EQ(vp->box.x1, vp->bounds.x2);
    EXPECT_EQ(vp->box.y1, vp->bounds.y1 - 2);
    EXPECT_EQ(vp->parent, Slot(kSlotRotate));
    EXPECT_EQ(Slot(kSlotRotate)->childCount, 7);
    EXPECT_EQ(std::strlen(Slot(0)->label), 39u);
    EXPECT_EQ(Slot(33)->hotkeyIndex, kNoHotkey);
    EXPECT_EQ(Slot(kSlotAbout)->hotkeyIndex, kNoHotkey);
}

}  // namespace
