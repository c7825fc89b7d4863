/*
 * Exercises the base class of the controls, first without a screen and then by reading pixels
 * back. The early tests build a small subclass or a logging probe and compare fields, return
 * values and call order. The later ones run on a screen that the fixture's set-up has painted
 * white, so a colour found in a row must come from the test or the control itself. The last test
 * draws a series of derived controls in turn at one spot and looks for ink where each placed its
 * caption.
 */
#include "controls/control.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/check_box.h"
#include "controls/control_group.h"
#include "controls/control_screen.h"
#include "controls/edit_field.h"
#include "controls/list_grid.h"
#include "controls/probe_control.h"
#include "controls/push_button.h"
#include "controls/radio_button.h"
#include "controls/scroll_bar.h"
#include "controls/scroll_list.h"
#include "controls/static_text.h"
#include "fresh_toolkit.h"

namespace {

class KeyCounter : public Control {
  public:
    // The range is -2 to 5 and the start value 1, so tests can step just outside either end and
    // still tell a stored value from the initial one.
    KeyCounter() : Control(7, "&Key", 0, kPushButtonKind, 10, 20, 50, 30, -2, 5, 1) {}
    int16_t HandleKey(uint16_t key) override {
        lastSeen = key;
        // HandleMessage is expected to pass this 9 on unchanged, which tells a routed key from the
        // 0 given for other messages.
        return 9;
    }
    uint16_t lastSeen = 0;
};

class ControlTest : public FreshToolkit {};

TEST_F(ControlTest, ConstructorPlacesCaptionAndRange) {
    KeyCounter c;
    EXPECT_EQ(c.id, 7);
    EXPECT_STREQ(c.label, "Key");
    EXPECT_EQ(c.style, kPushButtonKind);
    EXPECT_EQ(c.labelX, 30);
    EXPECT_EQ(c.labelY, 22);
    EXPECT_EQ(c.minValue, -2);
    EXPECT_EQ(c.maxValue, 5);
    EXPECT_EQ(c.value, 1);
    EXPECT_EQ(c.next, &c);
    EXPECT_EQ(c.prev, &c);
}

TEST_F(ControlTest, SetValueOnlyChecksTheRange) {
    KeyCounter c;
    const struct {
        int16_t v;
        int16_t rejected;
    } cases[] = {{-3, 1}, {-2, 0}, {5, 0}, {6, 1}, {0, 0}};
    // Both ends count as inside: -2 and 5 give 0, while -3 and 6 give 1. The accepted 0 differs
    // from the current value 1, so storing it would show.
    for (const auto& k : cases) {
        EXPECT_EQ(c.Control::SetValue(k.v), k.rejected) << k.v;
        EXPECT_EQ(c.value, 1) << "the base never stores";
    }
}

TEST_F(ControlTest, OnlyAFullKeyCodeRoutesToHandleKey) {
    KeyCounter c;
    events.lastKey = 0x1C0D;
    Message key{0, MSG_KEY, nullptr};
    EXPECT_EQ(c.HandleMessage(&key), 9);
    EXPECT_EQ(c.lastSeen, 0x1C0D);

    c.lastSeen = 0;
    // The first code differs from MSG_KEY only above the low 16 bits, so a comparison cut down to
    // 16 bits would wrongly take it for a key.
    for (uint32_t code : {0x10000u | MSG_KEY, MSG_TICK, MSG_MOUSE_DOWN}) {
        Message other{0, code, nullptr};
        EXPECT_EQ(c.HandleMessage(&other), 0) << code;
    }
    EXPECT_EQ(c.lastSeen, 0);
}

TEST_F(ControlTest, RepaintErasesLaysOutDrawsThenShowsTheValue) {
    std::vector<std::string> log;
    ProbeControl p(log, "P", 0, 0);
    p.value = 1;
    p.Repaint();
    EXPECT_EQ(log, (std::vector<std::string>{"P erase", "P layout", "P draw", "P=1"}));
}

using ControlFocusTest = ControlScreenTest;

// The columns in which row y holds colour.
std::vector<int> ColumnsOf(int colour, int y) {
    // Columns are collected from left to right, so front() and back() are the outermost ones. Only
    // columns 0 to 99 are scanned; a control under test has to lie within them.
    std::vector<int> xs;
    for (int x = 0; x < 100; ++x) {
        if (getpixel(x, y) == colour) {
            xs.push_back(x);
        }
    }
    return xs;
}

TEST_F(ControlFocusTest, EmptyCaptionStillGetsAFourPixelFrame) {
    Control c(1, "", 0, kCheckBoxKind, 10, 10, 50, 20, 0, 1, 0);
    c.GainFocus();
    const int top = c.labelY + 1;
    const std::vector<int> xs = ColumnsOf(DARKGRAY, top);
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(xs.front(), c.labelX - 2);
    EXPECT_EQ(xs.back(), c.labelX + 2);
    // Losing the focus paints the frame over in light gray instead of leaving the dark dots.
    c.LoseFocus();
    EXPECT_TRUE(ColumnsOf(DARKGRAY, top).empty());
    EXPECT_FALSE(ColumnsOf(LIGHTGRAY, top).empty());
}

// The dotted frame runs from two columns left of the caption to two right of
// it and from the row under labelY to two rows under the caption's height.
TEST_F(ControlFocusTest, FocusFrameEdgesLieJustOutsideTheCaption) {
    Control c(1, "&Key", 0, kCheckBoxKind, 10, 10, 50, 20, 0, 1, 0);
    c.GainFocus();
    ExpectEdgesOf(Rect{static_cast<int16_t>(c.labelX - 2), static_cast<int16_t>(c.labelY + 1),
                       static_cast<int16_t>(c.labelX + textwidth(c.label) + 2),
                       static_cast<int16_t>(c.labelY + textheight(c.label) + 2)},
                  DARKGRAY);
}

TEST_F(ControlFocusTest, HiddenControlDrawsNoCaptionButRepaintErases) {
    Control c(1, "Caption", kViewHidden, kCheckBoxKind, 10, 10, 80, 20, 0, 1, 0);
    // On blue, both a caption in black and an erased area in white stand out.
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 120, 60);
    c.Draw();
    EXPECT_TRUE(ColumnsOf(BLACK, c.labelY + 4).empty());
    c.Repaint();
    for (int y = c.bounds.y1; y <= c.bounds.y2; ++y) {
        EXPECT_EQ(ColumnsOf(WHITE, y).size(), static_cast<size_t>(c.bounds.x2 - c.bounds.x1 + 1));
    }
    // The column just left of the bounds stays blue, so the erasing does not spill over there.
    EXPECT_EQ(getpixel(c.bounds.x1 - 1, c.bounds.y1), BLUE);
}

// Each kind draws its caption where it placed it, whatever else it paints.
TEST_F(ControlFocusTest, EveryKindDrawsItsCaption) {
    // Static storage lets the lambdas below use the array without capturing it.
    static const char* const items[] = {"one", "two", "three"};
    const struct {
        const char* kind;
        std::function<Control*()> make;
    } kinds[] = {
        {"group", [] { return new ControlGroup(1, "&Options", 20, 60, 200, 100); }},
        {"edit field", [] { return new EditField(1, "&Name", 20, 60, 200, 25, "x", 0); }},
        {"list grid", [] { return new ListGrid(1, "&Items", 20, 60, 200, 82, -1, -1, 3, items); }},
        {"scroll list", [] { return new ScrollList(1, "&Items", 20, 60, 200, 82, 3, items); }},
        {"scroll bar", [] { return new ScrollBar(1, "&Depth", 20, 60, 20, 200, 0, 9, 0); }},
        {"static text", [] { return new StaticText(1, "&Note", 20, 60, 200, 20, "text", 0); }},
        {"check box", [] { return new CheckBox(1, "&Grid", 20, 60, 120, 20); }},
        {"radio button", [] { return new RadioButton(1, "&Wire", 20, 60, 120, 20); }},
        {"push button", [] { return new PushButton(1, "&OK", 20, 60, 80, 30); }},
    };
    for (const auto& k : kinds) {
        std::unique_ptr<Control> c(k.make());
        c->Draw();
        EXPECT_GT(CaptionInk(*c), 0) << k.kind;
        // Every control sits at the same place, so the screen is wiped after each one; otherwise
        // ink left by one caption could pass for the next.
        Rect screen{0, 0, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy())};
        FillRect(screen, WHITE);
    }
}

}  // namespace
