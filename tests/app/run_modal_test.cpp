// Application::RunModal on the dialogs of menus/: the queue set aside, and
// the ways a message box ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/graphics_startup.h"
#include "events/key_codes.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "host/test_machine.h"
#include "menus/message_box.h"
#include "pc/graphics.h"
#include "queue_drain.h"
#include "windows/window.h"

namespace {

// An Alt letter comes as the scan code in the high byte with a zero low byte, so it brings no
// character with it.
constexpr uint16_t kAltO = 0x1800;

// Runs scripted steps inside the modal loop: the first when the dialog
// becomes active, each further one when the nudge posted by the step
// before comes through.
class ScriptedApp : public Application {
  public:
    static constexpr uint32_t kNudge = 0x7700;
    ScriptedApp() : Application(40, "Test") {}

    // Steps run from inside the loop under test, after a message has been handled, so each one
    // sees the state that message left.
    int16_t AfterMessage(Message* m) override {
        if (m->code == MSG_BUTTON_PRESSED) {
            // Still pending when the loop ends.
            events.theQueue.Post(4, 0x7004, nullptr);
        }
        // started keeps a second MSG_WINDOW_ACTIVATED from running a step out of turn; after the
        // first step only nudges move the script on. The bound on next matters because the last
        // step may post a nudge too.
        const bool start = m->code == MSG_WINDOW_ACTIVATED && !started;
        if ((start || m->code == kNudge) && next < steps.size()) {
            started = true;
            steps[next++]();
        }
        return 0;
    }
    static void Nudge() { events.theQueue.Post(0, kNudge, nullptr); }

    std::vector<std::function<void()>> steps;
    size_t next = 0;
    bool started = false;
};

class RunModalTest : public FreshToolkit {
  protected:
    pc::TestMachine machine;

    void SetUp() override {
        StartGraphics();
        // The corners are inclusive: 630 by 390 pixels.
        regions.desktopViewport = ViewportRec{5, 45, 634, 434, 1};
        app = new ScriptedApp;
        app->Init();
        app->LayoutDesktop();
        // Anything the set-up posted is dropped, so a test finds only its own messages in the
        // queue.
        events.theQueue.Clear();
    }
    void TearDown() override {
        delete app;
        // The loop ends only because deleting a window also takes it out of desktop.windowList.
        while (desktop.windowList != nullptr) {
            delete desktop.windowList;
        }
        closegraph();
    }
    ScriptedApp* app = nullptr;
};

TEST_F(RunModalTest, QueueIsSetAsideAndOnlyAnOutcomeAfterTheCloseEndsTheLoop) {
    events.theQueue.Post(1, 0x7001, nullptr);
    events.theQueue.Post(2, 0x7002, nullptr);
    // A marker that no step uses, to show that RunModal puts the interrupted message back.
    events.currentMessage = Message{9, 0x7009, nullptr};
    app->steps = {
        [] {
            events.theQueue.Post(0, MSG_QUIT, nullptr);
            ScriptedApp::Nudge();
        },
        [] {
            events.theQueue.Post(0, MSG_DIALOG_OK, nullptr);
            ScriptedApp::Nudge();
        },
        [] {
            // Posted while the loop runs, so it must be missing from the queue drained below.
            events.theQueue.Post(3, 0x7003, nullptr);
            // MSG_KEY carries no key of its own; the handler reads events.lastKey, which therefore
            // has to be set first.
            events.lastKey = KEY_ESC;
            events.theQueue.Post(0, MSG_KEY, nullptr);
        },
    };

    MessageBox* box = new MessageBox("HELP", "Text", kMessageBoxSingleButton);
    EXPECT_EQ(app->RunModal(box), kRunDialogCancel)
        << "neither MSG_QUIT nor an outcome while the box is still active ends it";
    // Had MSG_QUIT ended the loop, next would have stayed at 1, and at 2 for the bare
    // MSG_DIALOG_OK.
    EXPECT_EQ(app->next, app->steps.size());
    EXPECT_EQ(desktop.activeWindow, nullptr);
    EXPECT_EQ(desktop.windowList, nullptr) << "the box was destroyed";

    EXPECT_EQ(DrainPosted(), (Posted{{1, 0x7001}, {2, 0x7002}}))
        << "pending messages come back in order; those posted meanwhile are gone";
    EXPECT_EQ(events.currentMessage.id, 9);
    EXPECT_EQ(events.currentMessage.code, 0x7009u);
}

TEST_F(RunModalTest, SingleButtonBoxEndsOnEveryWayTheUserHas) {
    const struct {
        const char* what;
        std::vector<uint16_t> keys;
        int16_t result;
    } cases[] = {
        {"Enter", {KEY_ENTER}, kRunDialogOk},
        {"Space", {KEY_SPACE}, kRunDialogOk},
        {"Esc", {KEY_ESC}, kRunDialogCancel},
        {"Alt+O, Enter", {kAltO, KEY_ENTER}, kRunDialogOk},
        {"Alt+O, Space", {kAltO, KEY_SPACE}, kRunDialogOk},
        {"Tab, Enter", {KEY_TAB, KEY_ENTER}, kRunDialogOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One app serves all the cases. With started left true, the next box's activation would
        // run no step and no key would come.
        app->steps.clear();
        app->next = 0;
        app->started = false;
        for (uint16_t key : c.keys) {
            app->steps.push_back([key] {
                events.lastKey = key;
                events.theQueue.Post(0, MSG_KEY, nullptr);
                // The nudge queues behind the key message, so in "Tab, Enter" lastKey becomes
                // Enter only after the Tab has been taken.
                ScriptedApp::Nudge();
            });
        }
        // RunModal destroys the box it is given, so the test keeps no pointer to it.
        EXPECT_EQ(app->RunModal(new MessageBox("HELP", "Text", kMessageBoxSingleButton)), c.result);
        EXPECT_EQ(desktop.windowList, nullptr);
    }
}

}  // namespace
