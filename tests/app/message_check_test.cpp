// Where the host asks for it (scripted runs and test machines), a message that
// leaves the drawing state or the pointer's show counter changed ends the
// program at once, naming the message; one that gives them back passes.
#include "app/message_check.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/graphics_startup.h"
#include "fresh_toolkit.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "host/test_machine.h"
#include "pc/graphics.h"
#include "pc_fixture.h"
#include "windows/window.h"

namespace {

using Change = void (*)();

// The active window does `change` with each key it is handed.
class ChangingWindow : public Window {
  public:
    explicit ChangingWindow(Change change)
        : Window(7, "CHANGING", 0, 0, 20, 20, 200, 120), change_(change) {}
    int16_t HandleMessage(Message* m) override {
        if (m->code == MSG_KEY) {
            change_();
        }
        return Window::HandleMessage(m);
    }

  private:
    Change change_;
};

// The program started on the machine with a window, then one key handed to
// the window through the event loop.
void RunKeyThrough(Change change) {
    Application app(10, "CHECK");
    app.StartUp();
    ASSERT_NE(input.theMouse, nullptr);
    auto* w = new ChangingWindow(change);
    w->Open();
    while (app.RunOnce() != 0) {
    }
    events.lastKey = 0x1E61;
    events.theQueue.Post(0, MSG_KEY, nullptr);
    app.RunOnce();
    delete w;
}

class MessageCheckDeathTest : public FreshToolkit {};

TEST_F(MessageCheckDeathTest, AMessageThatKeepsAChangeEndsTheProgramNamingIt) {
    const struct {
        const char* what;
        Change change;
        const char* after;  // in the second state printed
    } cases[] = {
        {"viewport", [] { setviewport(1, 2, 30, 40, 1); }, "viewport \\(1, 2, 30, 40\\)"},
        {"colour", [] { setcolor(getcolor() ^ 1); }, "colour"},
        {"line style", [] { setlinestyle(DOTTED_LINE, 0, NORM_WIDTH); }, "line 1"},
        {"write mode", [] { setwritemode(XOR_PUT); }, "write mode 1"},
        {"fill", [] { setfillstyle(EMPTY_FILL, RED); }, "fill 0 colour 4"},
        {"a hide without its show", [] { input.theMouse->HideForDrawing(); },
         "pointer show counter -1"},
    };
    for (const auto& c : cases) {
        EXPECT_DEATH(
            {
                pc::TestMachine machine;
                RunKeyThrough(c.change);
            },
            std::string("invariant broken by MSG_KEY \\(key 0x1E61\\)(.|\n)*after: .*") + c.after)
            << c.what;
    }
}

class MessageCheck : public FreshToolkit {};

TEST_F(MessageCheck, AMessageThatGivesItsChangesBackPasses) {
    pc::TestMachine machine;
    RunKeyThrough([] {
        const GraphicsStateSaver saved;
        const CursorHidden hidden;
        setviewport(1, 2, 30, 40, 1);
        setcolor(getcolor() ^ 1);
        setwritemode(XOR_PUT);
    });
}

// A host that does not ask for the check (the window, the headless run)
// lets the same change pass.
using UncheckedHost = PcTest;

TEST_F(UncheckedHost, LetsAKeptChangePass) {
    ASSERT_FALSE(pc::TheMachine().checksInvariants());
    RunKeyThrough([] { setcolor(getcolor() ^ 1); });
}

}  // namespace
