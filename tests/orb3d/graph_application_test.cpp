// The program's commands, each as the command tables say.
#include "orb3d/graph_application.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/graphics_startup.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "pc/graphics.h"
#include "windows/window.h"

namespace {

class ApplicationCommands : public FreshToolkit {};

TEST_F(ApplicationCommands, EachIdActsAsTheTablesSay) {
    StartGraphics();
    GraphApplication app(kGraphItemCapacity, kGraphTitle);
    app.LayoutDesktop();
    struct Case {
        int32_t id;
        bool withWindow;
        int16_t handled;
        uint32_t posted;  // 0 for nothing
    };
    // Ids 2005 and 12 appear twice: without a window they count as handled but post nothing, with
    // one they post its close.
    const Case cases[] = {
        {1005, false, 1, MSG_QUIT}, {10, false, 1, MSG_QUIT},
        {2001, false, 1, MSG_KEY},  {2002, false, 1, MSG_KEY},
        {2005, false, 1, 0},        {2005, true, 1, MSG_WINDOW_CLOSE},
        {12, false, 1, 0},          {12, true, 1, MSG_WINDOW_CLOSE},
        {0, false, 1, 0},           {1, false, 1, 0},
        {1000, false, 0, 0},        {1004, false, 0, 0},
        {2000, false, 0, 0},        {2003, false, 0, 0},
        {2004, false, 0, 0},        {22, true, 0, 0},
        {33, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Window* w = nullptr;
        if (c.withWindow) {
            w = new Window(9, "W", 0, 0, 30, 40, 200, 120);
            w->Open();
        }
        // Emptied after Open, so that what is read back below was posted by DoCommand. lastKey is
        // zeroed too, or 0x6200 could be left over from the row before.
        events.theQueue.Clear();
        events.lastKey = 0;
        EXPECT_EQ(app.DoCommand(c.id), c.handled);
        Message m;
        if (c.posted == 0) {
            EXPECT_FALSE(events.theQueue.Get(m));
        } else {
            ASSERT_TRUE(events.theQueue.Get(m));
            EXPECT_EQ(m.code, c.posted);
            // The second Get must fail: a command posts one message, not several.
            EXPECT_FALSE(events.theQueue.Get(m));
            if (c.posted == MSG_KEY) {
                EXPECT_EQ(events.lastKey, 0x6200);
            }
            if (c.posted == MSG_WINDOW_CLOSE) {
                // The close names its target twice, by pointer and by the id 9 given to the
                // constructor above.
                EXPECT_EQ(m.object, w);
                EXPECT_EQ(m.id, 9);
            }
        }
        // The window must go before the next row, which may expect none; deleting null does
        // nothing. Clearing the queue afterwards leaves no message that points to the deleted
        // window.
        delete w;
        events.theQueue.Clear();
    }
    closegraph();
}

}  // namespace
