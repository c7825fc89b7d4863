// The event loop's order and early returns, the modal loop's keeping of the
// queue, the close path and the system commands.
#include "app/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "events/key_codes.h"
#include "fresh_toolkit.h"
#include "pc/graphics.h"
#include "queue_drain.h"
#include "windows/window.h"

namespace {

// Shared by the three probe classes, so one list shows the order of calls across application, menu
// and window.
std::vector<std::string> journal;

std::string Entry(const char* who, uint32_t code) {
    return std::string(who) + ":" + std::to_string(code);
}

// Logs the hooks the loop calls. A test steers the end of a pass through keyResult; ids other than
// 77 still go to the real DoCommand.
class ProbeApp : public Application {
  public:
    ProbeApp() : Application(10, "PROBE") {}

    int16_t DoCommand(int32_t id) override {
        journal.push_back("command:" + std::to_string(id));
        // The two bytes differ so that a test can tell which one the loop returns: the low byte is
        // 2, the whole value 258.
        return id == 77 ? 0x0102 : Application::DoCommand(id);
    }
    int16_t AfterMessage(Message* m) override {
        journal.push_back(Entry("after", m->code));
        return 9;  // ignored by the loop
    }
    void Idle() override { journal.push_back("idle"); }
    int16_t HandleKey(uint16_t key) override {
        journal.push_back("key:" + std::to_string(key));
        return keyResult;
    }

    int16_t keyResult = 0;
};

// Takes the place of the open menu; a nonzero result ends the pass at the menu.
class ProbeMenu : public MenuItem {
  public:
    ProbeMenu() : MenuItem(0, "PROBE", "", nullptr) {}
    int16_t HandleMessage(Message* m) override {
        journal.push_back(Entry("menu", m->code));
        return result;
    }
    int16_t result = 0;
};

// A real Window that logs each message and then lets Window handle it, so activation and closing
// work as usual. All have id 7, so with two of them open the message's object tells which is
// meant.
class ProbeWindow : public Window {
  public:
    explicit ProbeWindow(uint8_t aStyle, int16_t x = 20, int16_t y = 20)
        : Window(7, "PROBE", aStyle, 0, x, y, 200, 120) {}
    ~ProbeWindow() override { ++destroyed; }

    int16_t HandleMessage(Message* m) override {
        journal.push_back(Entry("window", m->code));
        // Posting from inside the activation puts the messages into the queue of the modal run;
        // those posted before RunModal would be set aside with the rest. Clearing posts keeps a
        // second activation from sending them again.
        if (m->code == MSG_WINDOW_ACTIVATED && !posts.empty()) {
            for (uint32_t code : posts) {
                events.theQueue.Post(id, code, this);
            }
            posts.clear();
        }
        return Window::HandleMessage(m);
    }
    bool CanClose() override { return canClose; }

    std::vector<uint32_t> posts;  // posted once, on the first activation
    bool canClose = true;
    static int destroyed;
};
int ProbeWindow::destroyed = 0;

// One application and one probe menu; the tests open the windows they need. app is a member, so it
// is constructed before StartGraphics runs and destroyed after closegraph.
class EventLoop : public FreshToolkit {
  protected:
    void SetUp() override {
        StartGraphics();
        app.LayoutDesktop();
        menu = new ProbeMenu;
        menus.openMenu = menu;
        journal.clear();
        ProbeWindow::destroyed = 0;
    }
    void TearDown() override {
        delete desktop.activeWindow;
        // The global must let go of the menu before the menu is deleted.
        menus.openMenu = nullptr;
        delete menu;
        closegraph();
    }

    // Opens a window on the desktop; its opening messages are taken away.
    ProbeWindow* OpenWindow(uint8_t style, int16_t x = 20, int16_t y = 20) {
        auto* w = new ProbeWindow(style, x, y);
        w->Open();
        events.theQueue.Clear();
        return w;
    }

    ProbeApp app;
    ProbeMenu* menu = nullptr;
};

TEST_F(EventLoop, EachMessageGoesToTheApplicationTheMenuAndTheActiveWindowInTurn) {
    OpenWindow(0);
    journal.clear();
    events.lastKey = 7777;
    events.theQueue.Post(0, MSG_KEY, nullptr);
    events.theQueue.Post(50, MSG_COMMAND, nullptr);
    // 65536 + 2 gives 65538: the low 16 bits equal MSG_QUIT, so comparing just those would end the
    // loop here.
    events.theQueue.Post(0, 0x10000 + MSG_QUIT, nullptr);  // matches nothing
    EXPECT_EQ(app.RunOnce(), 0);
    const std::vector<std::string> expected = {
        "key:7777",   "menu:3",    "window:3",   "after:3",      "command:50",  "menu:257",
        "window:257", "after:257", "menu:65538", "window:65538", "after:65538", "idle"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EventLoop, PassEndsAsSoonAsTheApplicationOrTheMenuAnswers) {
    struct Case {
        const char* what;
        Message message;
        int16_t keyResult;
        int16_t menuResult;
        int16_t expected;
        std::vector<std::string> journal;
    };
    // No window is open, so the journals have no window entries. A nonzero key answer comes back
    // unchanged, while the command's 0x0102 comes back as 0x02. Quit and the dialog codes return
    // before a hook or the menu is called.
    const std::vector<Case> cases = {
        {"quit", {0, MSG_QUIT, nullptr}, 0, 0, kRunQuit, {}},
        {"handled key", {0, MSG_KEY, nullptr}, 7, 0, 7, {"key:7777"}},
        {"low byte of a command", {77, MSG_COMMAND, nullptr}, 0, 0, 2, {"command:77"}},
        {"dialog ok", {0, MSG_DIALOG_OK, nullptr}, 0, 0, kRunDialogOk, {}},
        {"dialog cancel", {0, MSG_DIALOG_CANCEL, nullptr}, 0, 0, kRunDialogCancel, {}},
        {"menu answers", {0, MSG_TICK, nullptr}, 0, 1, 1, {"menu:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        app.keyResult = c.keyResult;
        menu->result = c.menuResult;
        events.lastKey = 7777;
        events.theQueue.Post(c.message.id, c.message.code, nullptr);
        // A second message that must still be queued afterwards; it shows that the pass stopped at
        // the first.
        events.theQueue.Post(0, 0x7001, nullptr);
        EXPECT_EQ(app.RunOnce(), c.expected);
        EXPECT_EQ(journal, c.journal);
        const std::vector<Message> left = Drain();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].code, 0x7001u);
    }
}

TEST_F(EventLoop, WhileTheMenuHasTheKeyboardOnlyTheMenuSeesAMessage) {
    OpenWindow(0);
    journal.clear();
    // With menuActive set, a pass takes a single message, so one of the two ticks is left, and
    // neither the window nor AfterMessage gets the other.
    menus.menuActive = 1;
    events.theQueue.Post(0, MSG_TICK, nullptr);
    events.theQueue.Post(0, MSG_TICK, nullptr);
    EXPECT_EQ(app.RunOnce(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"menu:1"}));
    EXPECT_EQ(Drain().size(), 1u);
    // Drain has emptied the queue, so this pass has nothing to do and would otherwise call Idle.
    journal.clear();
    EXPECT_EQ(app.RunOnce(), 0);
    EXPECT_TRUE(journal.empty()) << "no Idle while the menu has the keyboard";
    menus.menuActive = 0;
}

TEST_F(EventLoop, ModalWindowOrDragKeepsTheMenuOutAndIdleUncalled) {
    // Round 0 has a plain window and a drag, round 1 a modal window and no drag, so each condition
    // is tested without the other.
    for (int modal = 0; modal < 2; ++modal) {
        SCOPED_TRACE(modal);
        ProbeWindow* w = OpenWindow(modal ? kWindowModal : 0);
        desktop.dragMode = modal ? kDragNone : kDragMoving;
        journal.clear();
        events.theQueue.Post(0, MSG_TICK, nullptr);
        EXPECT_EQ(app.RunOnce(), 0);
        EXPECT_EQ(journal, (std::vector<std::string>{"window:1", "after:1"}));
        desktop.dragMode = kDragNone;
        delete w;
        events.theQueue.Clear();
    }
}

TEST_F(EventLoop, RunModalSetsTheQueueAsideAndEndsOnlyOnceItsWindowIsGone) {
    events.theQueue.Post(0, 0x7001, nullptr);
    events.theQueue.Post(0, 0x7002, nullptr);
    // Marks the message the caller is still handling; RunModal must give it back after handling
    // messages of its own.
    events.currentMessage = Message{42, 0x7000, nullptr};
    // Its own MSG_WINDOW_CLOSE deletes the dialog during the run, so the test must neither delete
    // nor touch it afterwards.
    auto* dialog = new ProbeWindow(kWindowModal);
    // The first OK comes while the dialog is still active and ends nothing;
    // the quit is swallowed; the last message is still pending at the end.
    dialog->posts = {MSG_QUIT, MSG_DIALOG_OK, MSG_WINDOW_CLOSE, MSG_DIALOG_OK, 0x7777};
    EXPECT_EQ(app.RunModal(dialog), kRunDialogOk);
    EXPECT_EQ(ProbeWindow::destroyed, 1);
    EXPECT_EQ(desktop.activeWindow, nullptr);
    EXPECT_EQ(events.currentMessage.id, 42);
    EXPECT_EQ(events.currentMessage.code, 0x7000u);
    const std::vector<Message> left = Drain();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].code, 0x7001u);
    EXPECT_EQ(left[1].code, 0x7002u);
    // The menu never saw a message of the modal run.
    for (const std::string& e : journal) {
        // rfind from position 0 can match at the start alone, so 0 means that the entry begins
        // with "menu:"; no match gives npos, which passes.
        EXPECT_NE(e.rfind("menu:", 0), 0u) << e;
    }
}

TEST_F(EventLoop, AfterRunModalTheWindowBelowGetsItsActivationAfterWhatWasPending) {
    ProbeWindow* below = OpenWindow(0, 20, 20);
    events.theQueue.Post(0, 0x7001, nullptr);
    auto* dialog = new ProbeWindow(kWindowModal, 100, 100);
    dialog->posts = {MSG_WINDOW_CLOSE, MSG_DIALOG_OK, 0x7777};
    EXPECT_EQ(app.RunModal(dialog), kRunDialogOk);
    EXPECT_EQ(desktop.activeWindow, below);
    // The old queue comes back first and the activation is added behind it; 0x7777 belonged to the
    // modal run and goes.
    const std::vector<Message> left = Drain();
    ASSERT_EQ(left.size(), 2u) << "the rest of the modal run is dropped";
    EXPECT_EQ(left[0].code, 0x7001u);
    EXPECT_EQ(left[1].code, MSG_WINDOW_ACTIVATED);
    // Both windows have id 7, so the object is what shows that the activation is for the one
    // below.
    EXPECT_EQ(left[1].object, below);
}

TEST_F(EventLoop, RunModalReturnsCancel) {
    auto* dialog = new ProbeWindow(kWindowModal);
    dialog->posts = {MSG_WINDOW_CLOSE, MSG_DIALOG_CANCEL};
    EXPECT_EQ(app.RunModal(dialog), kRunDialogCancel);
    EXPECT_TRUE(events.theQueue.IsEmpty());
}

// The request names the lower window while the other is active. Refused, it destroys nothing and
// the pass returns 0; granted, just the lower window goes and the pass returns 1.
TEST_F(EventLoop, CloseRequestAsksOnlyWhenNotToCloseUnaskedAndActivatesFirst) {
    ProbeWindow* below = OpenWindow(0, 20, 20);
    ProbeWindow* above = OpenWindow(0, 300, 200);
    ASSERT_EQ(desktop.activeWindow, above);

    // With closeUnasked at 0 the close asks CanClose first.
    below->closeUnasked = 0;
    below->canClose = false;
    events.theQueue.Post(below->id, MSG_WINDOW_CLOSE, below);
    EXPECT_EQ(app.RunOnce(), 0);
    EXPECT_EQ(ProbeWindow::destroyed, 0);
    EXPECT_EQ(desktop.activeWindow, above);

    below->canClose = true;
    journal.clear();
    events.theQueue.Post(below->id, MSG_WINDOW_CLOSE, below);
    EXPECT_EQ(app.RunOnce(), 1);
    EXPECT_EQ(ProbeWindow::destroyed, 1);
    EXPECT_EQ(desktop.activeWindow, above);
    EXPECT_EQ(desktop.windowList, above);
}

// ProbeApp asks for 10. Slots run from 0 to itemCapacity inclusive, hence the <= in the loop.
TEST_F(EventLoop, ACapacityBelowFortyGivesFortySlots) {
    EXPECT_EQ(app.itemCapacity, kMinItemCapacity);
    for (int16_t i = 0; i <= app.itemCapacity; ++i) {
        EXPECT_EQ(app.menuItems[i], nullptr);
    }
}

// Has no application of its own: a test makes one in an inner block, after StartGraphics, so that
// it is destroyed while graphics are still on.
class ApplicationMenus : public FreshToolkit {};

// The window system box goes onto the active window and comes off it, hidden,
// when the window is closed.
TEST_F(ApplicationMenus, WindowMenuBoxFollowsTheActiveWindowAndLeavesWithIt) {
    StartGraphics();
    {
        Application app(40, "T");
        app.Init();
        app.LayoutDesktop();
        const Rect home = session.windowMenuBox->bounds;
        const Rect homeRow = session.windowMenuItems[0]->bounds;
        EXPECT_EQ(session.windowMenuBox->flags, kViewHidden);
        EXPECT_EQ(menus.acceleratorCount, 1);
        EXPECT_EQ(menus.acceleratorKeys[0], 0x6B00);
        EXPECT_EQ(menus.acceleratorItems[0], session.windowMenuItems[5]);

        auto* w = new Window(3, "W", 0, 0, 30, 40, 200, 120);
        w->Open();
        Message m;
        while (events.theQueue.Get(m)) {
            events.currentMessage = m;
            w->HandleMessage(&events.currentMessage);
        }
        EXPECT_EQ(session.windowMenuBox->flags, 0);
        // The box sits 4 pixels to the right of the window's corner and 44 below it: (30, 40)
        // gives (34, 84).
        EXPECT_EQ(session.windowMenuBox->bounds.x1, 30 + 4);
        EXPECT_EQ(session.windowMenuBox->bounds.y1, 40 + 40 + 4);

        events.theQueue.Post(w->id, MSG_WINDOW_CLOSE, w);
        EXPECT_EQ(app.RunOnce(), 1);
        EXPECT_EQ(desktop.activeWindow, nullptr);
        EXPECT_EQ(session.windowMenuBox->bounds, home);
        EXPECT_EQ(session.windowMenuItems[0]->bounds, homeRow);
        EXPECT_EQ(session.windowMenuBox->flags, kViewHidden);
        menus.openMenu = nullptr;
    }
    closegraph();
}

// Requests that outlive their window: a second close, and the activation a
// close of an inactive window leaves behind. Nobody acts on them.
TEST_F(ApplicationMenus, MessagesAboutAWindowThatIsGoneAreTakenWithoutEffect) {
    StartGraphics();
    {
        Application app(40, "T");
        app.Init();
        app.LayoutDesktop();
        ProbeWindow::destroyed = 0;
        auto* a = new ProbeWindow(0, 30, 40);
        auto* b = new ProbeWindow(0, 300, 200);
        a->Open();
        b->Open();
        // A single RunOnce can return early with messages still queued, for instance after a
        // handled key, so it is repeated until none are left.
        auto run = [&app] {
            while (!events.theQueue.IsEmpty()) {
                app.RunOnce();
            }
        };
        run();

        events.theQueue.Post(a->id, MSG_WINDOW_CLOSE, a);  // a is not the active window
        run();
        EXPECT_EQ(ProbeWindow::destroyed, 1);
        EXPECT_EQ(desktop.activeWindow, b);
        EXPECT_EQ(session.windowMenuBox->bounds.x1, 300 + 4)
            << "the box stays on the active window";
        EXPECT_EQ(session.windowMenuBox->flags, 0);

        // The first close deletes b, so the next two messages carry a pointer to a destroyed
        // window, which the loop must recognise without following it. The count of 2 is a and b
        // once each.
        events.theQueue.Post(b->id, MSG_WINDOW_CLOSE, b);
        events.theQueue.Post(b->id, MSG_WINDOW_CLOSE, b);
        events.theQueue.Post(b->id, MSG_WINDOW_ACTIVATED, b);
        run();
        EXPECT_EQ(ProbeWindow::destroyed, 2);
        EXPECT_EQ(desktop.activeWindow, nullptr);
        EXPECT_EQ(session.windowMenuBox->flags, kViewHidden);
        menus.openMenu = nullptr;
    }
    closegraph();
}

// Compares the hint field with and without an application, to see whether its hooks are in force.
class ApplicationHooks : public FreshToolkit {
  protected:
    // The hint field's pixels while a window's keyboard move has started.
    static std::vector<int> HintDuringAMove() {
        auto* w = new Window(3, "W", 0, 0, 30, 40, 200, 120);
        w->Open();
        w->HandleKey(KEY_CTRL_F5);
        // getpixel counts from the viewport's corner, so the viewport must be the one hintRect is
        // measured in.
        SetViewport(regions.shellViewport);
        std::vector<int> pixels;
        for (int y = regions.hintRect.y1; y <= regions.hintRect.y2; ++y) {
            for (int x = regions.hintRect.x1; x <= regions.hintRect.x2; ++x) {
                pixels.push_back(getpixel(x, y));
            }
        }
        w->HandleKey(KEY_ESC);
        delete w;
        return pixels;
    }
};

// The application's hooks live as long as it does: a window after it behaves
// as one in a process that never had an application.
TEST_F(ApplicationHooks, GoWithTheApplication) {
    StartGraphics();
    // No application has laid out the desktop, so both areas are set by hand.
    regions.desktopViewport = ViewportRec{5, 45, 634, 434, 1};
    regions.hintRect.Set(6, 445, 244, 463);
    const std::vector<int> withoutHooks = HintDuringAMove();
    {
        Application app(40, "T");
        EXPECT_EQ(session.theApp, &app);
        EXPECT_EQ(events.fatalExitHook, GiveBackForFatalExit);
        EXPECT_NE(desktop.hooks.showHint, nullptr);
        EXPECT_NE(HintDuringAMove(), withoutHooks) << "the application's hint shows";
    }
    // The destructor must clear each global it set: a hook left behind would be called by the next
    // window with no application there.
    EXPECT_EQ(session.theApp, nullptr);
    EXPECT_EQ(events.fatalExitHook, nullptr);
    EXPECT_EQ(desktop.hooks.showHint, nullptr);
    EXPECT_EQ(desktop.hooks.menuHint, nullptr);
    EXPECT_EQ(desktop.hooks.placeSystemBox, nullptr);
    EXPECT_EQ(HintDuringAMove(), withoutHooks);
    closegraph();
}

}  // namespace
