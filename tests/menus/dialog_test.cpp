/*
 * Checks how a dialog lays out its buttons, answers button and key messages, and paints. The tests
 * build dialogs of fixed size, hand messages straight to HandleMessage and compare what was posted
 * to the global event queue, read back with DrainPosted, with an expected list. Posted messages
 * are inspected rather than dispatched, so a case sees one step of the chain at a time: a key
 * turns into a button press, or a button press into a close request and an outcome. The queue and
 * the desktop's window list are shared state, so Open clears the queue and TearDown empties the
 * list.
 */
#include "menus/dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "events/key_codes.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "gfx/program_screen.h"
#include "host/test_machine.h"
#include "menus/input_dialog.h"
#include "menus/message_box.h"
#include "paints_its_bounds.h"
#include "pc/graphics.h"
#include "queue_drain.h"
#include "windows/window.h"

namespace {

// The message carries no key code; it travels in events.lastKey, which therefore has to be set
// before HandleMessage runs.
void SendKey(Window* w, uint16_t key) {
    events.lastKey = key;
    Message m{0, MSG_KEY, nullptr};
    w->HandleMessage(&m);
}

class DialogTest : public FreshToolkit {
  protected:
    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the
    // whole time the screen is open.
    pc::TestMachine machine;

    void SetUp() override {
        StartProgramScreen();
        regions.desktopViewport = ViewportRec{5, 45, 634, 434, 1};
    }
    void TearDown() override {
        // Ends only because deleting a window takes it off the list. This also frees dialogs a
        // test leaves open, such as the Reluctant one.
        while (desktop.windowList != nullptr) {
            delete desktop.windowList;
        }
        closegraph();
    }

    // Opened on the desktop, with the messages of opening taken away.
    template <class D>
    D* Open(D* d) {
        d->Open();
        events.theQueue.Clear();
        return d;
    }
};

TEST_F(DialogTest, ButtonsShareTheBottomRowToThePixel) {
    // Widths follow from the client width, w - 6: less two margins of 10 and a gap of 20, halved.
    // For 360 that is (354 - 40) / 2 = 157, so OK spans 10 to 167 and Cancel 187 to 344. The top
    // edge is h - 86.
    const struct {
        int16_t w, h;
        Rect ok, cancel;
    } cases[] = {
        {360, 160, {10, 74, 167, 104}, {187, 74, 344, 104}},
        {300, 200, {10, 114, 137, 144}, {157, 114, 284, 144}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        Dialog d(9, "Title", 20, 20, c.w, c.h);
        EXPECT_EQ(d.okButton->bounds, c.ok);
        EXPECT_EQ(d.cancelButton->bounds, c.cancel);
        EXPECT_EQ(d.cancelButton->bounds.x1 - d.okButton->bounds.x2, 20) << "gap";
        EXPECT_EQ(d.okButton->bounds.x1, 10) << "left margin";
        EXPECT_EQ(c.w - 6 - d.cancelButton->bounds.x2, 10) << "right margin";
        EXPECT_EQ(d.okButton->id, kOkButtonId);
        EXPECT_EQ(d.cancelButton->id, kCancelButtonId);
        EXPECT_STREQ(d.okButton->label, "OK");
        EXPECT_STREQ(d.cancelButton->label, "Cancel");
        EXPECT_STREQ(d.okLabel, "&OK");
        EXPECT_STREQ(d.cancelLabel, "&Cancel");
        EXPECT_TRUE(d.IsModal());
        EXPECT_EQ(d.hotkeyIndex, kDialogHotkeyIndex);
        // The child list starts with Cancel while OK holds the focus, so list order does not tell
        // which button Enter presses.
        EXPECT_EQ(d.client->firstChild, d.cancelButton);
        EXPECT_EQ(d.client->focusedChild, d.okButton);
    }
}

// An odd client width is halved down: the spare pixel goes to the right
// margin and the buttons stand as in a dialog one pixel narrower.
TEST_F(DialogTest, AnOddClientWidthLeavesItsSparePixelOnTheRight) {
    // Here (355 - 40) / 2 = 157 with one left over, so Cancel still ends at 344 and the right
    // margin is 11.
    Dialog d(9, "Title", 20, 20, 361, 160);
    EXPECT_EQ(d.okButton->bounds, (Rect{10, 74, 167, 104}));
    EXPECT_EQ(d.cancelButton->bounds, (Rect{187, 74, 344, 104}));
}

TEST_F(DialogTest, ButtonPressesPostTheCloseRequestAndTheOutcome) {
    // The close request is queued ahead of the outcome. A button id the dialog does not know, 7,
    // is still consumed (returns 1) but posts nothing.
    const struct {
        int32_t button;
        Posted expected;
    } cases[] = {
        {kOkButtonId, {{9, MSG_WINDOW_CLOSE}, {9, MSG_DIALOG_OK}}},
        {kCancelButtonId, {{9, MSG_WINDOW_CLOSE}, {9, MSG_DIALOG_CANCEL}}},
        {7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Dialog* d = Open(new Dialog(9, "Title", 20, 20, 360, 160));
        Message m{c.button, MSG_BUTTON_PRESSED, nullptr};
        EXPECT_EQ(d->HandleMessage(&m), 1);
        Message first;
        // The expected lists hold no object pointer, so the sender is checked on the first message
        // before DrainPosted empties the queue.
        if (events.theQueue.Peek(first)) {
            EXPECT_EQ(first.object, d);
        }
        EXPECT_EQ(DrainPosted(), c.expected);
        delete d;
    }
}

class Reluctant : public Dialog {
  public:
    // closeUnasked starts at 0 so that OK has to consult CanClose, which refuses each time and
    // counts the calls.
    Reluctant() : Dialog(9, "Reluctant", 20, 20, 360, 160) { closeUnasked = 0; }
    bool CanClose() override {
        ++asked;
        return false;
    }
    int asked = 0;
};

TEST_F(DialogTest, OkAsksCanCloseOnlyUntilTheDialogHasAgreedToClose) {
    Reluctant* d = Open(new Reluctant);
    Message ok{kOkButtonId, MSG_BUTTON_PRESSED, nullptr};
    EXPECT_EQ(d->HandleMessage(&ok), 0) << "refused: the message goes on";
    EXPECT_EQ(d->asked, 1);
    EXPECT_TRUE(DrainPosted().empty());

    Message cancel{kCancelButtonId, MSG_BUTTON_PRESSED, nullptr};
    EXPECT_EQ(d->HandleMessage(&cancel), 1);
    EXPECT_EQ(d->asked, 1) << "Cancel never asks";
    EXPECT_EQ(d->closeUnasked, 1);
    EXPECT_EQ(DrainPosted(), (Posted{{9, MSG_WINDOW_CLOSE}, {9, MSG_DIALOG_CANCEL}}));

    // CanClose would still refuse; OK passes only because Cancel left closeUnasked at 1.
    EXPECT_EQ(d->HandleMessage(&ok), 1);
    EXPECT_EQ(d->asked, 1) << "a second press in the same run skips the question";
    EXPECT_EQ(DrainPosted(), (Posted{{9, MSG_WINDOW_CLOSE}, {9, MSG_DIALOG_OK}}));
}

TEST_F(DialogTest, EnterAndEscThatNoControlConsumed) {
    const struct {
        const char* what;
        std::vector<uint16_t> keys;
        bool focusField;
        Posted expected;
    } cases[] = {
        {"Esc", {KEY_ESC}, false, {{kCancelButtonId, MSG_BUTTON_PRESSED}}},
        {"Enter presses the focused OK", {KEY_ENTER}, false, {{kOkButtonId, MSG_BUTTON_PRESSED}}},
        {"Enter on a focused Cancel cancels",
         {KEY_TAB, KEY_ENTER},
         false,
         {{0, MSG_FOCUS_MOVED}, {kCancelButtonId, MSG_BUTTON_PRESSED}}},
        {"Enter that a field leaves unused",
         {KEY_ENTER},
         true,
         {{kOkButtonId, MSG_BUTTON_PRESSED}}},
        {"Esc past a field", {KEY_ESC}, true, {{kCancelButtonId, MSG_BUTTON_PRESSED}}},
        {"another key", {0x2D78}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog* d = new Dialog(9, "Title", 20, 20, 360, 160);
        if (c.focusField) {
            // Added before Open, so anything this posts is cleared along with the messages of
            // opening.
            d->AddControl(new Control(3, "&Name", 0, kEditFieldKind, 10, 20, 100, 20, 0, 0, 0));
        }
        Open(d);
        for (uint16_t key : c.keys) {
            SendKey(d, key);
        }
        EXPECT_EQ(DrainPosted(), c.expected);
        delete d;
    }
}

// The window manager repaints only the part of a window that shows.
TEST_F(DialogTest, DrawPaintsTheWholeBoundsAndNothingOutside) {
    // Declared before the input dialog that is given its address, so it is destroyed after it.
    char buffer[8] = "40.0";
    Dialog dialog(9, "Title", 20, 20, 360, 160);
    MessageBox box("HELP", "NEW VERSION OF ORB 3D SYSTEM", kMessageBoxSingleButton);
    InputDialog input(9, "INPUT X VALUE", 150, 100, 300, 200, buffer, sizeof buffer);
    // The list type is spelled out because the three pointers have different types and auto could
    // not deduce a common one.
    for (Window* w : std::initializer_list<Window*>{&dialog, &box, &input}) {
        EXPECT_TRUE(PaintsItsBounds(*w)) << w->label;
    }
}

}  // namespace
