/*
 * Drives graph windows with keys, commands and messages and judges them by the pixels that reach
 * the screen. The fixture starts graphics and the application on a test machine and paints the
 * screen white; Open then puts up a window and empties the queue. After an action,
 * ExpectFreshPicture compares what is on the screen with a full paint of the client. Bells are
 * counted as bell characters in the captured standard output. Dialogs are answered from key
 * scripts, which have to be queued before the command that opens the dialog.
 */
#include "viewer/graph_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop.h"
#include "app/graphics_startup.h"
#include "app/session_state.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "gfx/mouse_cursor.h"
#include "gfx/viewport.h"
#include "host/test_machine.h"
#include "menus/input_dialog.h"
#include "model/model_file.h"
#include "orb3d/graph_application.h"
#include "orb3d/read_watcher.h"
#include "paints_its_bounds.h"
#include "pc/graphics.h"
#include "pc/vga.h"

namespace {

// The high byte is the scan code and the low byte the character: 0x1E61 is scan code 0x1E with
// 'a', 0x61.
constexpr uint16_t kKeyA = 0x1E61;
constexpr uint16_t kKeySeven = 0x0837;  // the 7 key itself, scan byte set

// Takes coordinates of the whole screen, whatever viewport is set; ClientPixel below takes those
// of a window's client.
int PixelAt(int x, int y) {
    return pc::TheVga().Pixels()[y * pc::kScreenWidth + x];
}

std::vector<uint8_t> Screen() {
    const uint8_t* p = pc::TheVga().Pixels();
    return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
}

int Bells(const std::string& out) {
    return static_cast<int>(std::count(out.begin(), out.end(), '\a'));
}

// Records what each input dialog showed when it became active.
class RecordingApp : public GraphApplication {
  public:
    RecordingApp() : GraphApplication(kGraphItemCapacity, kGraphTitle) {}
    // Notes the dialog at its activation, before any queued key can alter the field. The values
    // are copied because the dialog is gone by the time a test looks at them. The cast to
    // InputDialog passes over windows of other kinds.
    int16_t AfterMessage(Message* m) override {
        if (m->code == MSG_WINDOW_ACTIVATED) {
            if (auto* d = dynamic_cast<InputDialog*>(desktop.activeWindow)) {
                titles.push_back(d->label);
                fields.push_back(d->entryField->text);
                bounds.push_back(d->bounds);
            }
        }
        return GraphApplication::AfterMessage(m);
    }
    std::vector<std::string> titles;
    std::vector<std::string> fields;
    std::vector<Rect> bounds;
};

class GraphWindowTest : public FreshToolkit {
  protected:
    // Graphics must be running before the application is laid out. The viewport is then opened to
    // the whole screen so that the white bar reaches every pixel: the tests look for black and
    // green, and white shows where a window did not paint. Clearing the queue last drops what the
    // start has posted.
    void SetUp() override {
        StartGraphics();
        app = new RecordingApp;
        app->Init();
        app->LayoutDesktop();
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        setfillstyle(SOLID_FILL, WHITE);
        bar(0, 0, getmaxx(), getmaxy());
        events.theQueue.Clear();
    }
    void TearDown() override {
        // The loop ends because a window takes itself off the list when it is deleted. A test may
        // therefore delete its windows itself or leave them here. The windows go before the
        // application, and graphics closes last.
        while (desktop.windowList != nullptr) {
            delete desktop.windowList;
        }
        delete app;
        closegraph();
    }

    // A graph window as the program opens it, its messages taken away.
    static GraphWindow* Open(int16_t x = 5, int16_t y = 5, int16_t w = 540, int16_t h = 340) {
        // The capture swallows the bell that opening rings. Googletest allows one capture of
        // standard output at a time, so Open and ExpectFreshPicture must not be called inside an
        // action given to Bells.
        testing::internal::CaptureStdout();
        auto* window =
            new GraphWindow(kGraphWindowId, "NONAME00.dat", kWindowRepaintMode, 0, x, y, w, h);
        window->Open();
        testing::internal::GetCapturedStdout();
        events.theQueue.Clear();
        return window;
    }

    // The screen as it is, and as it is after the window paints its client
    // from scratch.
    static void ExpectFreshPicture(GraphWindow* w) {
        // The picture is taken first, since PaintClient draws over it. A mismatch means that an
        // earlier step left old pixels behind or missed some.
        const std::vector<uint8_t> before = Screen();
        testing::internal::CaptureStdout();
        w->PaintClient();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(Screen() == before) << "the screen is what a fresh paint shows";
    }

    static int ClientPixel(const GraphWindow* w, int x, int y) {
        return PixelAt(w->clientViewport.x1 + x, w->clientViewport.y1 + y);
    }

    // Keys or a command, with the bells they rang.
    static int Bells(const std::function<void()>& action) {
        testing::internal::CaptureStdout();
        action();
        // The leading colons pick the free function that counts; the plain name would find this
        // member, which takes an action.
        return ::Bells(testing::internal::GetCapturedStdout());
    }

    // Hands the command straight to the window, past the queue and the event loop, and returns the
    // window's answer.
    static int16_t Command(GraphWindow* w, int32_t id) {
        Message m{id, MSG_COMMAND, nullptr};
        return w->HandleMessage(&m);
    }

    // As a member it exists before SetUp starts graphics and outlives TearDown, which closes it.
    pc::TestMachine machine;
    RecordingApp* app = nullptr;
};

TEST_F(GraphWindowTest, NewWindowShowsTheFrontOfTheHouseInGreenOnBlack) {
    GraphWindow* w = Open();
    const PictureArea area = w->Area();
    // The area follows from the window's 540 by 340: the centre is (540 - 25) / 2 = 257 and (340 -
    // 25) / 2 = 157, rounded down, the clip ends at 540 - 6 and 340 - 26, and the status line lies
    // at 340 - 45 = 295.
    EXPECT_EQ(area.centreX, 257);
    EXPECT_EQ(area.centreY, 157);
    EXPECT_EQ(area.clip, (Rect{0, 0, 534, 314}));
    EXPECT_EQ(area.statusX, 15);
    EXPECT_EQ(area.statusY, 295);
    EXPECT_EQ(std::vector<int16_t>(w->picture.faceVisible, w->picture.faceVisible + 10),
              (std::vector<int16_t>{1, 0, 0, 0, 1, 0, 0, 1, 1, 1}));
    // The eye starts on the x axis at distance 40, so theta is 0 and phi is pi/2, shown as 1.6.
    EXPECT_STREQ(w->picture.statusText, "X=40.0,Y= 0.0,Z= 0.0,rho=40.0,theta= 0.0,phi= 1.6");

    // Vertex 1 lies 90 right of and 64 below the centre (257, 157), which gives (347, 221).
    EXPECT_EQ(ClientPixel(w, 347, 221), GREEN) << "vertex 1";
    EXPECT_EQ(ClientPixel(w, 335, 67), GREEN) << "the ridge end";
    EXPECT_EQ(ClientPixel(w, 300, 200), BLACK);
    EXPECT_EQ(ClientPixel(w, 534, 314), BLACK) << "the background reaches the corner";
    // The whole screen is searched, so a line that leaves the client is caught wherever it lands.
    // The count at the end makes sure that there was a picture to search.
    int green = 0;
    const ViewportRec& c = w->clientViewport;
    for (int y = 0; y < pc::kScreenHeight; ++y) {
        for (int x = 0; x < pc::kScreenWidth; ++x) {
            if (PixelAt(x, y) == GREEN) {
                ++green;
                EXPECT_TRUE(x >= c.x1 && x <= c.x1 + 534 && y >= c.y1 && y <= c.y1 + 314)
                    << x << "," << y;
            }
        }
    }
    EXPECT_GT(green, 1000);
}

// The window manager repaints only the part of a window that shows: its
// Draw must paint all of its bounds and nothing beyond, also with the house
// near enough to reach past the client, and with a model.
TEST_F(GraphWindowTest, DrawPaintsTheWholeBoundsAndNothingOutside) {
    ModelOptions options;
    // The importer's path is put together at compile time from the build directory, so the test
    // runs the importer of its own build.
    options.importer = ORB3D_BINARY_DIR "/orb3d-import";
    std::string reason;
    const std::shared_ptr<const Model> wuson =
        LoadModel("/usr/share/assimp/models/OBJ/WusonOBJ.obj", options, &reason);
    ASSERT_NE(wuson, nullptr) << reason;
    // Each place is given by its corners, and nearer is the number of times F2 is pressed before
    // the paint.
    const struct {
        const char* what;
        Rect place;
        int nearer;
        bool model;
    } cases[] = {
        {"the first window", {5, 5, 545, 345}, 0, false},
        {"small, by the desktop's far corner", {500, 280, 626, 386}, 0, false},
        {"maximized, the house near", {10, 10, 619, 379}, 3, false},
        {"a model, near", {30, 30, 570, 370}, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStdout();
        // The constructor wants a width and a height, hence the subtraction: 545 - 5 = 540. The
        // window lives on the stack and is gone after each round, so none is left on the list for
        // TearDown to delete.
        GraphWindow w(kGraphWindowId, "NONAME00.dat", kWindowRepaintMode, 0, c.place.x1, c.place.y1,
                      static_cast<int16_t>(c.place.x2 - c.place.x1),
                      static_cast<int16_t>(c.place.y2 - c.place.y1), c.model ? wuson : nullptr);
        for (int i = 0; i < c.nearer; ++i) {
            w.HandleKey(KEY_F2);
        }
        EXPECT_TRUE(PaintsItsBounds(w));
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(GraphWindowTest, OpeningRingsTheBellOnce) {
    // The window is made by hand because Open captures standard output itself and cannot run
    // inside Bells. TearDown deletes it.
    EXPECT_EQ(Bells([] {
                  auto* w = new GraphWindow(kGraphWindowId, "NONAME00.dat", kWindowRepaintMode, 0,
                                            5, 5, 540, 340);
                  w->Open();
              }),
              1);
}

TEST_F(GraphWindowTest, EveryKeyErasesAndRedrawsWhereverTheViewportWas) {
    const uint16_t keys[] = {KEY_TURN_LEFT, KEY_TURN_RIGHT, KEY_TURN_UP,  KEY_TURN_DOWN, KEY_FAR,
                             KEY_NEAR,      KEY_ZOOM_IN,    KEY_ZOOM_OUT, kKeyA,         kKeySeven};
    for (uint16_t key : keys) {
        SCOPED_TRACE(key);
        GraphWindow* w = Open();
        const std::vector<uint8_t> initial = Screen();
        // A second ViewState gets the same key and supplies the expected values, so no step size
        // is written down here. It also tells whether the key moves the view at all, which decides
        // whether the screen has to change.
        ViewState expected;
        const bool moves = expected.ApplyKey(key) == ViewChange::kChanged;
        // Sets a viewport that is not the window's own: the window has to switch to its client for
        // drawing and put this one back afterwards.
        SetViewport(ViewportRec{0, 0, 639, 479, 1});
        // The answer is 0 for every key in the list, and none of them rings the bell from the
        // starting view.
        EXPECT_EQ(Bells([&] { EXPECT_EQ(w->HandleKey(key), 0); }), 0);
        EXPECT_EQ(w->view.rho, expected.rho);
        EXPECT_EQ(w->view.theta, expected.theta);
        EXPECT_EQ(w->view.phi, expected.phi);
        EXPECT_EQ(w->view.screenDistance, expected.screenDistance);
        EXPECT_EQ(Screen() != initial, moves);
        EXPECT_EQ(GetViewport(), (ViewportRec{0, 0, 639, 479, 1})) << "the viewport is given back";
        ExpectFreshPicture(w);
        delete w;
    }
}

TEST_F(GraphWindowTest, RotateCommandsActExactlyAsTheirKeys) {
    const struct {
        int32_t id;
        uint16_t key;
    } cases[] = {
        {kCmdRotateLeft, KEY_TURN_LEFT},
        {kCmdRotateRight, KEY_TURN_RIGHT},
        {kCmdRotateUp, KEY_TURN_UP},
        {kCmdRotateDown, KEY_TURN_DOWN},
        {kCmdNear, KEY_NEAR},
        {kCmdFar, KEY_FAR},
    };
    // Key and command each get a new window at the same place, so the two screens can be compared
    // whole. The status is copied into a string because its window is deleted before the
    // comparison.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        GraphWindow* byKey = Open();
        byKey->HandleKey(c.key);
        const std::vector<uint8_t> keyed = Screen();
        const std::string status = byKey->picture.statusText;
        delete byKey;

        GraphWindow* byCommand = Open();
        EXPECT_EQ(Command(byCommand, c.id), 1);
        EXPECT_TRUE(Screen() == keyed);
        EXPECT_EQ(byCommand->picture.statusText, status);
        delete byCommand;
    }
}

TEST_F(GraphWindowTest, OtherCommandsAndMessagesChangeNothing) {
    GraphWindow* w = Open();
    const std::vector<uint8_t> initial = Screen();
    // 0x10016 has 22, the id of kCmdRotateLeft, in its low 16 bits, so a window that cut ids to 16
    // bits would turn the house. Commands that change nothing are still answered with 1.
    for (int32_t id : {kCmdViewpoint, kCmdNewGraph, int32_t{0}, int32_t{99}, int32_t{0x10016}}) {
        EXPECT_EQ(Command(w, id), 1) << id;
    }
    Message tick{0, MSG_TICK, nullptr};
    EXPECT_EQ(w->HandleMessage(&tick), 0);
    // A code whose low 16 bits are MSG_COMMAND's is another code.
    Message other{kCmdRotateLeft, MSG_COMMAND | 0x10000, nullptr};
    EXPECT_EQ(w->HandleMessage(&other), 0);
    EXPECT_TRUE(Screen() == initial);
    // Theta would show a left turn even if the redraw had been skipped.
    EXPECT_EQ(w->view.theta, 0.0f);
}

TEST_F(GraphWindowTest, StatusLineFollowsTheSteps) {
    const struct {
        std::vector<uint16_t> keys;
        const char* status;
    } cases[] = {
        {{KEY_FAR, KEY_NEAR}, "X=40.0,Y= 0.0,Z= 0.0,rho=40.0,theta= 0.0,phi= 1.6"},
        {{KEY_TURN_LEFT, KEY_TURN_RIGHT}, "X=40.0,Y=-0.0,Z= 0.0,rho=40.0,theta=-0.0,phi= 1.6"},
        {std::vector<uint16_t>(16, KEY_TURN_LEFT),
         "X=40.0,Y= 0.0,Z= 0.0,rho=40.0,theta= 6.3,phi= 1.6"},
    };
    // Left and then right brings theta back with a minus sign, which the text keeps as -0.0.
    // Sixteen left turns make a full circle: X and Y return to 40 and 0, but theta reads 6.3,
    // since the angle is not wrapped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        GraphWindow* w = Open();
        for (uint16_t key : c.keys) {
            w->HandleKey(key);
        }
        EXPECT_STREQ(w->picture.statusText, c.status);
        ExpectFreshPicture(w);
        delete w;
    }
}

TEST_F(GraphWindowTest, ARefusedStepRingsTheBellAndStillRedraws) {
    GraphWindow* w = Open();
    // Forty presses are more than it takes to reach the limit, so the next one is certain to be
    // refused. The value is read from the window at that point; the test depends on the limit and
    // not on the step.
    for (int i = 0; i < 40; ++i) {
        w->HandleKey(KEY_ZOOM_OUT);
    }
    const float smallest = w->view.screenDistance;
    EXPECT_EQ(Bells([&] { w->HandleKey(KEY_ZOOM_OUT); }), 1);
    EXPECT_EQ(w->view.screenDistance, smallest);
    EXPECT_GE(smallest, kMinDistance);
    ExpectFreshPicture(w);

    // The same window goes on from here, with its screen distance still at the smallest value.
    for (int i = 0; i < 40; ++i) {
        w->HandleKey(KEY_FAR);
    }
    const float farthest = w->view.rho;
    EXPECT_EQ(Bells([&] { w->HandleKey(KEY_FAR); }), 1);
    EXPECT_EQ(w->view.rho, farthest);
    EXPECT_LE(farthest, kMaxDistance);
    ExpectFreshPicture(w);
}

TEST_F(GraphWindowTest, ValueCommandsAskWithThePresentValue) {
    GraphWindow* w = Open();
    // Each command runs its dialog to the end before it returns, so the three Escs have to wait in
    // the queue beforehand, one for each dialog.
    machine.Queue("key Esc\nkey Esc\nkey Esc");
    Command(w, kCmdXValue);
    Command(w, kCmdYValue);
    Command(w, kCmdZValue);
    EXPECT_EQ(app->titles,
              (std::vector<std::string>{"INPUT X VALUE", "INPUT Y VALUE", "INPUT Z VALUE"}));
    // The fields hold one decimal and are padded to four characters, so zero has a leading blank.
    EXPECT_EQ(app->fields, (std::vector<std::string>{"40.0", " 0.0", " 0.0"}));
    for (const Rect& r : app->bounds) {
        EXPECT_EQ(r, (Rect{150, 100, 450, 300}));
    }
}

TEST_F(GraphWindowTest, CoordinateEntryPlacesTheEyeWhereTheUserTypedIt) {
    using Entries = std::vector<std::pair<int32_t, std::string>>;
    // An entry takes two Enters after its text. The typed text replaces the value that the field
    // shows: 4 and 0 typed over 40.0 give 40.
    const std::string ok = "key Enter\nkey Enter";
    // The entries of a row are played in order on one window, and the rest of the row describes
    // the view after the last one. For Y = -10 the eye is at (40, -10, 0), so rho is the root of
    // 1700, about 41.2, and theta is atan(-10 / 40), about -0.245.
    const struct {
        const char* what;
        Entries entries;
        Vertex3 eye;
        float theta, phi;
        const char* status;
        int bells;
    } cases[] = {
        {"X = 40 keeps the view",
         {{kCmdXValue, "key 4\nkey 0\n" + ok}},
         {40, 0, 0},
         0,
         1.5707963f,
         "X=40.0,Y= 0.0,Z= 0.0,rho=40.0,theta= 0.0,phi= 1.6",
         1},
        {"Y = -10 stays negative",
         {{kCmdYValue, "key -\nkey 1\nkey 0\n" + ok}},
         {40, -10, 0},
         -0.24497866f,
         1.5707963f,
         "X=40.0,Y=-10.0,Z= 0.0,rho=41.2,theta=-0.2,phi= 1.6",
         1},
        // Over the origin from (0, 20, 30): the azimuth stays pi/2, whatever
        // rounding is left in the kept X.
        {"onto the z axis",
         {{kCmdZValue, "key 3\nkey 0\n" + ok},
          {kCmdYValue, "key 2\nkey 0\n" + ok},
          {kCmdXValue, "key 0\n" + ok},
          {kCmdYValue, "key 0\n" + ok}},
         {0, 0, 30},
         1.5707964f,
         0,
         "X=-0.0,Y= 0.0,Z=30.0,rho=30.0,theta= 1.6,phi= 0.0",
         4},
        // phi rounds to just above pi/2, so Z reads -0.0.
        {"the origin is refused",
         {{kCmdZValue, "key 0\n" + ok}, {kCmdXValue, "key 0\n" + ok}},
         {40, 0, 0},
         0,
         1.5707964f,
         "X=40.0,Y= 0.0,Z=-0.0,rho=40.0,theta= 0.0,phi= 1.6",
         2},
        {"hexadecimal is no decimal number: 0x10 reads as 0",
         {{kCmdYValue, "key 0\nkey x\nkey 1\nkey 0\n" + ok}},
         {40, 0, 0},
         0,
         1.5707963f,
         "X=40.0,Y= 0.0,Z= 0.0,rho=40.0,theta= 0.0,phi= 1.6",
         1},
        {"text that is no number reads as 0",
         {{kCmdYValue, "key x\n" + ok}},
         {40, 0, 0},
         0,
         1.5707963f,
         "X=40.0,Y= 0.0,Z= 0.0,rho=40.0,theta= 0.0,phi= 1.6",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GraphWindow* w = Open();
        int bells = 0;
        for (const auto& [id, keys] : c.entries) {
            machine.Queue(keys);
            // The copy id = id is needed because a lambda in C++17 cannot capture a structured
            // binding by its name.
            bells += Bells([&, id = id] { EXPECT_EQ(Command(w, id), 1); });
        }
        EXPECT_EQ(bells, c.bells) << "one repaint each, or the bell of a refusal";
        // The coordinates get more room than the angles, because rounding leaves small remains in
        // them, such as the X that reads -0.0 on the z axis.
        EXPECT_NEAR(w->view.viewX, c.eye.x, 1e-4);
        EXPECT_NEAR(w->view.viewY, c.eye.y, 1e-4);
        EXPECT_NEAR(w->view.viewZ, c.eye.z, 1e-4);
        EXPECT_NEAR(w->view.theta, c.theta, 1e-6);
        EXPECT_NEAR(w->view.phi, c.phi, 1e-6);
        EXPECT_STREQ(w->picture.statusText, c.status);
        ExpectFreshPicture(w);
        delete w;
    }
}

TEST_F(GraphWindowTest, RefusedOrCancelledEntryLeavesThePictureAlone) {
    // The bell tells a refusal from a cancel: Esc is silent, a value that cannot be used rings
    // once. 1e39 is refused because a float ends near 3.4e38.
    const struct {
        const char* what;
        int32_t id;
        const char* keys;
        int bells;
    } cases[] = {
        {"Cancel", kCmdXValue, "key 5\nkey Esc", 0},
        // The eye a few millionths above the origin is too near it.
        {"X = 0 at the start", kCmdXValue, "key 0\nkey Enter\nkey Enter", 1},
        {"beyond the float range", kCmdYValue, "key 1\nkey e\nkey 3\nkey 9\nkey Enter\nkey Enter",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GraphWindow* w = Open();
        const std::vector<uint8_t> before = Screen();
        machine.Queue(c.keys);
        EXPECT_EQ(Bells([&] { Command(w, c.id); }), c.bells);
        EXPECT_TRUE(Screen() == before);
        // The view is checked as well as the screen; a changed view that was not drawn yet would
        // only show at the next repaint.
        EXPECT_EQ(w->view.rho, 40.0f);
        EXPECT_EQ(w->view.theta, 0.0f);
        delete w;
    }
}

TEST_F(GraphWindowTest, MaximizedWindowCentresThePictureInItsNewClientArea) {
    GraphWindow* w = Open();
    const int16_t dw =
        static_cast<int16_t>(regions.desktopViewport.x2 - regions.desktopViewport.x1);
    const int16_t dh =
        static_cast<int16_t>(regions.desktopViewport.y2 - regions.desktopViewport.y1);
    // The new place is passed in dragRect and not in the message, so it must be set before the
    // message is handled. From 10 to dw - 10 the window is dw - 20 wide, which is the width used
    // in the checks below.
    w->dragRect.Set(10, 10, static_cast<int16_t>(dw - 10), static_cast<int16_t>(dh - 10));
    Message set{w->id, MSG_WINDOW_SET_RECT, w};
    testing::internal::CaptureStdout();
    w->HandleMessage(&set);
    testing::internal::GetCapturedStdout();
    const PictureArea area = w->Area();
    EXPECT_EQ(area.centreX, (dw - 20 - 25) / 2);
    EXPECT_EQ(area.centreY, (dh - 20 - 25) / 2);
    EXPECT_EQ(area.statusY, dh - 20 - 45);
    // Vertex 1 lies (90, 64.29) from the centre.
    EXPECT_EQ(ClientPixel(w, area.centreX + 90, area.centreY + 64), GREEN);
    ExpectFreshPicture(w);
}

TEST_F(GraphWindowTest, CoveredWindowIsRepaintedWhenBroughtUpAndWhenUncovered) {
    GraphWindow* lower = Open();
    // The lower window is turned so that the two show different pictures; a repaint with the other
    // window's view would be noticed.
    lower->HandleKey(KEY_TURN_LEFT);
    // At (30, 30) it overlaps the lower window, which reaches from (5, 5) to (545, 345).
    GraphWindow* upper = Open(30, 30);
    // Bells serves here to keep the output quiet; its count is not used.
    Bells([&] { lower->Activate(); });
    ExpectFreshPicture(lower);
    Bells([&] { upper->Activate(); });
    ExpectFreshPicture(upper);
    Bells([&] { delete upper; });
    ExpectFreshPicture(lower);
}

// A model's window moved or uncovered puts back its last picture without
// projecting the model again: what it shows is, pixel for pixel, a fresh
// projection for its place. A new size projects it anew.
TEST_F(GraphWindowTest, AModelWindowMovedOrRepaintedPutsBackItsLastPicture) {
    std::string reason;
    ModelOptions options;
    options.importer = ORB3D_BINARY_DIR "/orb3d-import";
    const std::shared_ptr<const Model> model =
        LoadModel("/usr/share/assimp/models/OBJ/WusonOBJ.obj", options, &reason);
    ASSERT_NE(model, nullptr) << reason;
    testing::internal::CaptureStdout();
    auto* w = new GraphWindow(kGraphWindowId, "w", kWindowRepaintMode, 0, 5, 5, 540, 340, model);
    w->Open();
    w->HandleKey(KEY_TURN_LEFT);
    testing::internal::GetCapturedStdout();
    // Compares the client with a projection made separately from the same model, view, area and
    // look. The rows stop above statusY because the status text is not part of the projection.
    auto showsAFreshProjection = [&] {
        ModelProjection fresh;
        fresh.Project(*model, w->view, w->Area(), w->look);
        const PictureArea area = w->Area();
        for (int y = 0; y < area.statusY; ++y) {
            for (int x = 0; x <= area.clip.x2; ++x) {
                if (ClientPixel(w, x, y) != fresh.PixelAt(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    ASSERT_TRUE(showsAFreshProjection());
    // The pixels alone cannot tell a picture put back from one made again, so the window's count
    // of projections is watched from here on.
    const uint64_t made = w->modelPicture.projections;

    GraphWindow* upper = Open(30, 30);
    Bells([&] { delete upper; });
    EXPECT_EQ(w->modelPicture.projections, made);
    EXPECT_TRUE(showsAFreshProjection());

    auto setRect = [&](int16_t x, int16_t y, int16_t width, int16_t height) {
        // Width and height are turned into corners, and the rectangle is set before the message
        // that applies it.
        w->dragRect.Set(x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height));
        Message set{w->id, MSG_WINDOW_SET_RECT, w};
        Bells([&] { w->HandleMessage(&set); });
    };
    // Only the place changes, the size stays 540 by 340, so the count must not move. The next call
    // changes the size and must add exactly one.
    setRect(40, 20, 540, 340);
    EXPECT_EQ(w->modelPicture.projections, made);
    EXPECT_TRUE(showsAFreshProjection());
    setRect(40, 20, 400, 300);
    EXPECT_EQ(w->modelPicture.projections, made + 1);
    EXPECT_TRUE(showsAFreshProjection());
}

TEST_F(GraphWindowTest, NewGraphWindowsStepDownTheDesktopAndStartOverAtTheEdge) {
    // Each window opens 25 pixels right of and below the last. The third would end at 395 and is
    // cut to 387, and the one after it starts over at (5, 5). That one ends at 555, not at 545
    // like the first.
    const Rect expected[] = {
        {5, 5, 545, 345}, {30, 30, 570, 370}, {55, 55, 595, 387},
        {5, 5, 555, 345}, {30, 30, 570, 370},
    };
    for (const Rect& r : expected) {
        SCOPED_TRACE(r.x1);
        // Asked before the command runs, because the new place depends on the window that is
        // active now.
        EXPECT_EQ(NewGraphWindowBounds(desktop.activeWindow).x1, r.x1);
        // The Enter closes the message box that the command shows; once it is gone, the new graph
        // window must be the active one.
        machine.Queue("key Enter");
        testing::internal::CaptureStdout();
        EXPECT_EQ(app->DoCommand(kCmdNewGraph), 1);
        testing::internal::GetCapturedStdout();
        EXPECT_STREQ(session.messageText, "OK,You Opened a New Graph");
        auto* w = dynamic_cast<GraphWindow*>(desktop.activeWindow);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->bounds, r);
        EXPECT_STREQ(w->label, "NONAME00.dat");
        EXPECT_EQ(w->id, kGraphWindowId);
        EXPECT_TRUE(w->IsRepaintMode());
        EXPECT_FALSE(w->IsModal());
        EXPECT_EQ(w->hotkeyIndex, 0);
    }
    // Starting over at the corner adds a window and replaces none, so all five are still open.
    int open = 0;
    for ([[maybe_unused]] Window* q : OpenWindows()) {
        ++open;
    }
    EXPECT_EQ(open, 5);
}

// While a model is read the hint field says so, cut to fit; Esc gives the
// read up, other keys are dropped, and the screen and the queue are as they
// were before it.
TEST_F(GraphWindowTest, AReadShowsItselfInTheHintAndEscGivesItUp) {
    DrawDesktop(*app);
    // This message stands for work already waiting; it must still be there, alone, when the read
    // is over.
    events.theQueue.Post(7, MSG_COMMAND, nullptr);
    const std::vector<uint8_t> before = Screen();
    const Rect hint = regions.hintRect;
    const int x0 = regions.shellViewport.x1, y0 = regions.shellViewport.y1;
    // The hint rectangle is relative to the shell viewport, so the viewport's corner is added
    // before it is compared with screen positions.
    auto outsideHintChanged = [&] {
        const std::vector<uint8_t> now = Screen();
        for (int y = 0; y < pc::kScreenHeight; ++y) {
            for (int x = 0; x < pc::kScreenWidth; ++x) {
                const bool inside = x >= x0 + hint.x1 && x <= x0 + hint.x2 && y >= y0 + hint.y1 &&
                                    y <= y0 + hint.y2;
                if (!inside && now[size_t(y * pc::kScreenWidth + x)] !=
                                   before[size_t(y * pc::kScreenWidth + x)]) {
                    return true;
                }
            }
        }
        return false;
    };
    {
        // A name of 300 letters is far wider than the field, so text that was not cut would show
        // outside it.
        ReadWatcher watcher(std::string(300, 'n') + ".stl", true);
        EXPECT_NE(Screen(), before);
        EXPECT_FALSE(outsideHintChanged());
        // The watcher answers true to go on reading and false to give up. Esc ends the read alone:
        // quit() stays false.
        EXPECT_TRUE(watcher());
        machine.Run("key A");
        EXPECT_TRUE(watcher());
        machine.Run("key Esc");
        EXPECT_FALSE(watcher());
        EXPECT_FALSE(watcher.quit());
    }
    // The watcher's block has ended, and with it the hint has to be back as it was.
    EXPECT_EQ(Screen(), before);
    Message m;
    // The waiting message is the only one left, so neither the dropped A nor the Esc was passed on
    // to the queue.
    ASSERT_TRUE(events.theQueue.Get(m));
    EXPECT_EQ(m.id, 7);
    EXPECT_FALSE(events.theQueue.Get(m));
}

// The message of a model file that cannot be opened holds its name whole,
// however long: the box wraps it; its control characters show as escapes,
// never drawn raw.
TEST_F(GraphWindowTest, ACannotOpenMessageHoldsTheWholeName) {
    // Each pair holds the name as given and as shown. In the last one the newline becomes a
    // backslash and an n, and the escape character 0x1b a backslash and an e.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(27, 'n') + ".obj", std::string(27, 'n') + ".obj"},
        {std::string(60, 'n') + ".obj", std::string(60, 'n') + ".obj"},
        {"a\nb\x1b.obj", "a\\nb\\e.obj"},
    };
    for (const auto& [name, shown] : cases) {
        // Queued first, because the message box waits for a key before OpenModelFile returns.
        machine.Queue("key Enter");
        app->OpenModelFile("no-such-folder/" + name);
        const std::string text = session.messageText;
        // The text is cut at its first real newline. A newline from the name that was drawn raw
        // would end the line too early and fail the comparison. The folder is not part of the name
        // shown.
        EXPECT_EQ(text.substr(0, text.find('\n')), "Cannot open " + shown + ":");
        EXPECT_EQ(desktop.windowList, nullptr);
    }
}

}  // namespace
