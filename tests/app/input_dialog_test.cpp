/*
 * Drives the input dialog with scripted keys and checks what comes back to the caller. Except for
 * the layout test, which builds a dialog directly, each case goes through Run: it fills a buffer,
 * queues the script, runs the dialog modally and returns the result, the buffer and the number of
 * bells. The script has to end the dialog itself, with a confirmed OK or a cancel.
 */
#include "menus/input_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/application.h"
#include "app/graphics_startup.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "host/test_machine.h"
#include "pc/graphics.h"
#include "windows/window.h"

namespace {

// The dialog run modally by a real application, with the keys of a script
// typed one line at each wait of the modal loop.
class InputDialogTest : public FreshToolkit {
  protected:
    // The test machine is a member, so it already exists when the graphics start. The queue is
    // emptied last, so that messages left from the start and the layout do not reach the dialog.
    void SetUp() override {
        StartGraphics();
        app = new Application(40, "Test");
        app->Init();
        app->LayoutDesktop();
        events.theQueue.Clear();
    }
    // Undone in reverse: the application goes while the screen is still open.
    void TearDown() override {
        delete app;
        closegraph();
    }

    struct Outcome {
        int16_t result;
        std::string buffer;
        int bells;
    };

    // Runs the graph window's dialog on a buffer that holds initial and has
    // room for size bytes.
    Outcome Run(const char* initial, size_t size, const std::string& script) {
        // The size handed to the dialog may be smaller than this array but must not exceed its 64
        // bytes.
        char buffer[64];
        snprintf(buffer, sizeof buffer, "%s", initial);
        machine.Queue(script);
        // The bell goes to stdout as a character, so the output is captured for the length of the
        // modal run and its bells are counted.
        testing::internal::CaptureStdout();
        const int16_t result =
            app->RunModal(new InputDialog(0, "INPUT X VALUE", 150, 100, 300, 200, buffer, size));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(desktop.windowList, nullptr) << "the dialog is gone";
        return {result, buffer, static_cast<int>(std::count(out.begin(), out.end(), '\a'))};
    }

    pc::TestMachine machine;
    Application* app = nullptr;
};

TEST_F(InputDialogTest, FieldSitsAboveTheButtonsWithTheFocus) {
    char buffer[30] = "40.0";
    InputDialog d(0, "INPUT X VALUE", 150, 100, 300, 200, buffer, sizeof buffer);
    EXPECT_EQ(d.entryField->bounds, (Rect{20, 20, 280, 45}));
    EXPECT_EQ(d.entryField->id, kEntryFieldId);
    EXPECT_STREQ(d.entryField->text, "40.0");
    // Follows the four characters of the text, not the 30 bytes of the buffer.
    EXPECT_EQ(d.entryField->capacity, 5);
    EXPECT_EQ(d.client->focusedChild, d.entryField);
    EXPECT_EQ(d.okButton->bounds.y1, 114);
    EXPECT_EQ(d.closeUnasked, 0) << "OK asks CanClose";
    // Compares addresses: the dialog holds on to the caller's buffer, which must therefore outlive
    // it.
    EXPECT_EQ(d.target, buffer);
}

TEST_F(InputDialogTest, OkCopiesTheFieldBackAndCancelNever) {
    // The first character typed replaces the whole value, but a cursor key first keeps it: in
    // "40.0", Left goes before the last 0, Backspace removes the point and 5 goes in its place,
    // giving "4050". Enter in the field only moves on to OK, hence the second Enter.
    const struct {
        const char* what;
        std::string script;
        int16_t result;
        const char* buffer;
    } cases[] = {
        {"Enter in the field, Enter on OK", "key Enter\nkey Enter", kRunDialogOk, "40.0"},
        {"typed text replaces the value", "key 1\nkey 2\nkey Enter\nkey Enter", kRunDialogOk, "12"},
        {"edited text", "key Left\nkey Backspace\nkey 5\nkey Enter\nkey Enter", kRunDialogOk,
         "4050"},
        {"a press of OK by its hotkey", "key 7\nkey Alt+O\nkey Enter", kRunDialogOk, "7"},
        {"Esc after editing", "key 7\nkey Esc", kRunDialogCancel, "40.0"},
        {"Cancel after editing", "key 7\nkey Alt+C\nkey Enter", kRunDialogCancel, "40.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Run("40.0", 30, c.script);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.buffer, c.buffer);
        EXPECT_EQ(o.bells, 0);
    }
}

TEST_F(InputDialogTest, AnEmptyFieldCannotBeConfirmed) {
    // Four Backspaces remove all of "40.0". If one of the Enters confirmed, the result would be
    // kRunDialogOk before the Esc was read.
    const Outcome o = Run("40.0", 30,
                          "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                          "key Enter\nkey Enter\nkey Enter\nkey Esc");
    EXPECT_EQ(o.result, kRunDialogCancel) << "OK was refused, the dialog stayed open";
    EXPECT_EQ(o.buffer, "40.0");
}

TEST_F(InputDialogTest, FieldTakesTwoCharactersMoreThanTheInitialText) {
    // Four characters plus two make six, so the 7 is refused with a bell while the buffer of 30
    // still has room.
    const Outcome o = Run("40.0", 30,
                          "key 1\nkey 2\nkey 3\nkey 4\nkey 5\nkey 6\nkey 7\n"
                          "key Enter\nkey Enter");
    EXPECT_EQ(o.result, kRunDialogOk);
    EXPECT_EQ(o.buffer, "123456");
    EXPECT_EQ(o.bells, 1) << "the seventh character";
}

TEST_F(InputDialogTest, OkCopiesBackOnlyWhatFitsTheCallersBuffer) {
    // Five bytes hold four characters and the terminator: the field accepts "12345", and the copy
    // is cut to "1234".
    const Outcome o = Run("40.0", 5, "key 1\nkey 2\nkey 3\nkey 4\nkey 5\nkey Enter\nkey Enter");
    EXPECT_EQ(o.result, kRunDialogOk);
    EXPECT_EQ(o.buffer, "1234");
}

}  // namespace
