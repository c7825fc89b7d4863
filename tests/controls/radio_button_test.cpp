/*
 * Checks radio buttons alone and then three together in a group, through pixels, values and posted
 * messages. A lone button toggles by itself. In a group, a key or press that moves the focus
 * clears the old mark at once, and the new mark appears when Pump delivers the queued message. The
 * group tests therefore read Marks() on both sides of a Pump, and call Drain where the messages
 * themselves are to be examined.
 */
#include "controls/radio_button.h"

#include <gtest/gtest.h>

#include "control_screen.h"
#include "controls/radio_group.h"
#include "events/key_codes.h"

namespace {

using RadioButtonTest = ControlScreenTest;

// The integer centre of the box (13, 33, 26, 46) is (39 / 2, 79 / 2) = (19, 39). On that row x 13
// must show the circle and x 14 the gap before the disc, while the corner (13, 33) stays white.
TEST_F(RadioButtonTest, DiscMarksAndTheCircleStays) {
    RadioButton r(6, "&Small", 10, 30, 120, 20);
    EXPECT_EQ(r.style, kRadioButtonKind);
    EXPECT_EQ(r.box, (Rect{13, 33, 26, 46}));
    r.Draw();
    r.SetValue(0);
    const int cx = (r.box.x1 + r.box.x2) / 2;
    const int cy = (r.box.y1 + r.box.y2) / 2;
    EXPECT_EQ(getpixel(cx, cy), WHITE);
    EXPECT_EQ(getpixel(r.box.x1, cy), BLACK) << "the circle";
    EXPECT_EQ(getpixel(r.box.x1, r.box.y1), WHITE) << "a circle, not a square";

    r.SetValue(1);
    EXPECT_EQ(getpixel(cx, cy), BLACK);
    EXPECT_EQ(getpixel(r.box.x1 + 1, cy), WHITE) << "the disc stays two pixels inside";

    // Unmarking has to wipe the disc and spare the circle, as no Draw follows that could restore
    // it.
    r.SetValue(0);
    EXPECT_EQ(getpixel(cx, cy), WHITE);
    EXPECT_EQ(getpixel(r.box.x1, cy), BLACK);
}

// The disc is the box two pixels in on every side: its outermost pixels
// on the middle row and column, and white just beyond them.
TEST_F(RadioButtonTest, TheDiscReachesTwoPixelsInsideTheBox) {
    RadioButton r(6, "&Small", 10, 30, 120, 20);
    r.Draw();
    r.SetValue(1);
    // For this box d is (15, 35, 24, 44). Half of 9 rounds down to a radius of 4 about (19, 39),
    // so the black ends are at 15 and 23, and 24 is already white.
    const Rect d{static_cast<int16_t>(r.box.x1 + 2), static_cast<int16_t>(r.box.y1 + 2),
                 static_cast<int16_t>(r.box.x2 - 2), static_cast<int16_t>(r.box.y2 - 2)};
    const int cx = (d.x1 + d.x2) / 2, cy = (d.y1 + d.y2) / 2;
    const int rx = (d.x2 - d.x1) / 2, ry = (d.y2 - d.y1) / 2;
    const struct {
        int x, y, colour;
    } facts[] = {
        {cx - rx, cy, BLACK},     {cx - rx - 1, cy, WHITE}, {cx + rx, cy, BLACK},
        {cx + rx + 1, cy, WHITE}, {cx, cy - ry, BLACK},     {cx, cy - ry - 1, WHITE},
        {cx, cy + ry, BLACK},     {cx, cy + ry + 1, WHITE},
    };
    for (const auto& f : facts) {
        EXPECT_EQ(getpixel(f.x, f.y), f.colour) << "at (" << f.x << ", " << f.y << ")";
    }
}

// SetValue(1) posts nothing, so the two messages at the end belong to the press and the space key.
TEST_F(RadioButtonTest, TogglesLikeACheckBoxOnItsOwn) {
    RadioButton r(6, "&Small", 10, 30, 120, 20);
    r.SetValue(1);
    EXPECT_EQ(Press(r, 15, 35), 1);
    EXPECT_EQ(r.value, 0) << "a press on a marked button unmarks it";
    EXPECT_EQ(r.HandleKey(KEY_SPACE), 1);
    EXPECT_EQ(r.value, 1);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].code, MSG_CHECK_TOGGLED);
    EXPECT_EQ(posted[0].object, &r);
}

// Three buttons top to bottom in a radio group. Added top, bottom, middle,
// the ring (and so the Tab order) runs top, middle, bottom and the focus
// starts on the middle one, which is the marked choice.
class RadioGroupMarkingTest : public ControlScreenTest {
  protected:
    void SetUp() override {
        ControlScreenTest::SetUp();
        top = new RadioButton(1, "&Small", 10, 30, 120, 20);
        middle = new RadioButton(2, "&Medium", 10, 52, 120, 20);
        bottom = new RadioButton(3, "&Large", 10, 74, 120, 20);
        // Set directly before AddChild, so the group meets a choice that was made without any
        // message.
        middle->value = 1;
        group.AddChild(top);
        group.AddChild(bottom);
        group.AddChild(middle);
        // What the window's group does when it draws the radio group.
        group.Draw();
        group.SetValue(group.value);
        // Empties the queue, so that a test's later Pump or Drain counts only what that test
        // caused.
        Pump(group);
    }

    // The values from top to bottom on the screen, not in the order of AddChild: {0, 1, 0} means
    // the middle button is the choice.
    std::vector<int16_t> Marks() const { return {top->value, middle->value, bottom->value}; }

    RadioGroup group{9, "", 10, 30, 120, 70};
    RadioButton* top = nullptr;
    RadioButton* middle = nullptr;
    RadioButton* bottom = nullptr;
};

TEST_F(RadioGroupMarkingTest, FirstDrawKeepsTheExistingMark) {
    EXPECT_EQ(group.focusedChild, middle);
    EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 1, 0}));
}

// Draw gives every button its circle; a marked button's disc, two pixels
// inside, does not draw one.
TEST_F(RadioGroupMarkingTest, EveryButtonShowsItsCircleMarkedOrNot) {
    for (const RadioButton* r : {top, middle, bottom}) {
        const int cy = (r->box.y1 + r->box.y2) / 2;
        EXPECT_EQ(getpixel(r->box.x1, cy), BLACK) << r->label;
        EXPECT_EQ(getpixel(r->box.x1 + 1, cy), WHITE) << r->label;
    }
}

// Down goes from middle to bottom, down again wraps to top, and up from there wraps back to
// bottom. Between the key and the Pump no button is marked, so code reading the choice in that gap
// finds none.
TEST_F(RadioGroupMarkingTest, AMoveUnmarksAtOnceAndMarksOneMessageLater) {
    EXPECT_EQ(group.HandleKey(KEY_DOWN), 1);
    EXPECT_EQ(group.focusedChild, bottom);
    EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 0, 0})) << "the old choice goes at once";
    EXPECT_EQ(Pump(group), 1);
    EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 0, 1}));

    EXPECT_EQ(group.HandleKey(KEY_DOWN), 1);
    Pump(group);
    EXPECT_EQ(Marks(), (std::vector<int16_t>{1, 0, 0})) << "the ring wraps";

    EXPECT_EQ(group.HandleKey(KEY_UP), 1);
    Pump(group);
    EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 0, 1}));
}

TEST_F(RadioGroupMarkingTest, SpaceDoesNothingAndAPressOnTheChoiceUnmarksIt) {
    EXPECT_EQ(group.HandleKey(KEY_SPACE), 1);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 1, 0}));

    // This point lies on the middle button, which begins at y 52 and already has the focus. The
    // focus does not move, so no focus message follows, and the button's own toggle from 1 to 0
    // stands.
    EXPECT_EQ(Press(group, 15, 60), 1);
    EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 0, 0}));
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, MSG_CHECK_TOGGLED) << "and nothing marks it again";
    EXPECT_EQ(posted[0].object, middle);
}

// Unlike a press on a lone button, this one does not mark the button under it directly: top still
// reads 0 after the press and becomes 1 once the queue is pumped.
TEST_F(RadioGroupMarkingTest, APressOnAnotherButtonMovesTheChoiceToIt) {
    EXPECT_EQ(Press(group, 15, 35), 1);
    EXPECT_EQ(group.focusedChild, top);
    EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 0, 0}));
    Pump(group);
    EXPECT_EQ(Marks(), (std::vector<int16_t>{1, 0, 0}));
}

}  // namespace
