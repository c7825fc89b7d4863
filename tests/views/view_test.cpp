/*
 * Exercises views linked into a ring of siblings: label parsing, hotkey matching, and searches
 * that start at one view and walk the links. A marker in the label fixes hotkeyIndex,
 * MatchesHotkey compares the letter there with an Alt code, and FindByHotkey looks along the ring
 * for a view that fits. Each search returns a view and leaves the signed distance to it in the
 * stepCount of the view it began at. Getting the start back with a count of 0 also means that
 * nothing was found.
 */
#include "views/view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fresh_toolkit.h"

namespace {

// The index is the position in the stored text where the character after the marker lands, and a
// later marker overwrites an earlier one: "&a&b" first gives 0, then 1 once a is stored. A marker
// at the end points at the NUL, as "ab&" does with 2.
TEST(ParseLabelTest, StripsMarkersAndReportsTheHotkey) {
    struct Case {
        const char* text;
        const char* stored;
        uint8_t index;
    } cases[] = {
        {"&Restore", "Restore", 0},
        {"Mi&nimize", "Minimize", 2},
        {"Close", "Close", 255},
        {"a&&b", "ab", 1},
        {"ab&", "ab", 2},
        {"&a&b", "ab", 1},
        {"& ", " ", 0},
        {"", "", 255},
    };
    for (const Case& c : cases) {
        char text[kLabelSize];
        std::strcpy(text, c.text);
        uint8_t index = 255;
        ParseLabel(text, index);
        EXPECT_STREQ(text, c.stored) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
    }
}

TEST(ParseLabelTest, KeepsTheCallersIndexWithoutMarker) {
    char text[] = "plain";
    uint8_t index = 7;
    ParseLabel(text, index);
    EXPECT_EQ(index, 7);
}

TEST(ViewTest, ConstructorStoresTheParsedLabelAndBounds) {
    View v(-2, "Ma&ximize", 0, 5, 10, 20, 30, 40);
    EXPECT_EQ(v.id, -2);
    EXPECT_STREQ(v.label, "Maximize");
    EXPECT_EQ(v.hotkeyIndex, 2);
    EXPECT_EQ(v.style, 5);
    EXPECT_EQ(v.bounds, (Rect{10, 20, 40, 60}));
    // A new view is a ring of one, linked to itself, so a walk meets no null link.
    EXPECT_EQ(v.next, &v);
    EXPECT_EQ(v.prev, &v);
}

TEST(ViewTest, ALongLabelIsCutToItsFirst39Characters) {
    const char* title = "                    ORB 3-D SYSTEM             1994";
    View v(0, title, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(std::string(v.label), std::string(title, 39));
}

// The low byte has to be 0, so 0x2247, with a character in it, is no match for G. Key 0 must not
// match either, although AltLetterKeyCode gives 0 for characters such as '@'; "&-" and "end&"
// cover that.
TEST(ViewTest, HotkeysMatchTheirAltLetterInEitherCase) {
    struct Case {
        const char* label;
        uint16_t key;
        bool matches;
    } cases[] = {
        {"&Restore", 0x1300, true}, {"Mi&nimize", 0x3100, true}, {"Ma&ximize", 0x2D00, true},
        {"&graph", 0x2200, true},   {"&Graph", 0x2247, false},   {"&1st", 0x0231, false},
        {"&-", 0, false},           {"Close", 0x2E00, false},    {"end&", 0, false},
    };
    for (const Case& c : cases) {
        View v(0, c.label, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(v.MatchesHotkey(c.key), c.matches) << c.label;
    }
}

// An index set past the label (a caller's own) reads nothing beyond it:
// the last character matches, the NUL after it and anything further do not.
TEST(ViewTest, HotkeyIndexIsHeldToTheLabel) {
    View v(0, "", 0, 0, 0, 0, 0, 0);
    std::memset(v.label, 'G', kLabelSize - 1);
    v.label[kLabelSize - 1] = '\0';
    const struct {
        int index;
        bool matches;
    } cases[] = {{0, true},           {kLabelSize - 2, true}, {kLabelSize - 1, false},
                 {kLabelSize, false}, {kNoHotkey - 1, false}, {kNoHotkey, false}};
    for (const auto& c : cases) {
        v.hotkeyIndex = static_cast<uint8_t>(c.index);
        EXPECT_EQ(v.MatchesHotkey(0x2200), c.matches) << c.index;  // Alt+G
    }
}

// Codes rise by 0x100 per key from Q, A and Z at the left of each row: P is the tenth key of its
// row, 0x10 + 9 = 0x19. The last two cases are the characters just outside A to Z.
TEST(ViewTest, AltLetterCodesFollowTheKeyboardRows) {
    EXPECT_EQ(AltLetterKeyCode('Q'), 0x1000);
    EXPECT_EQ(AltLetterKeyCode('p'), 0x1900);
    EXPECT_EQ(AltLetterKeyCode('A'), 0x1E00);
    EXPECT_EQ(AltLetterKeyCode('L'), 0x2600);
    EXPECT_EQ(AltLetterKeyCode('Z'), 0x2C00);
    EXPECT_EQ(AltLetterKeyCode('M'), 0x3200);
    EXPECT_EQ(AltLetterKeyCode('@'), 0);
    EXPECT_EQ(AltLetterKeyCode('['), 0);
}

// Five siblings s, a, b, c, d linked in that order; each is 10 x 10 at
// (10 i, 0), so neighbours share an edge.
class RingTest : public FreshToolkit {
  protected:
    void SetUp() override {
        const char* labels[] = {"&Start", "&Alpha", "&Beta", "&Cyan", "&Delta"};
        for (int i = 0; i < 5; ++i) {
            views.push_back(std::make_unique<View>(static_cast<int16_t>(i), labels[i], 0, 0,
                                                   static_cast<int16_t>(10 * i), 0, 10, 10));
        }
        // InsertAfter puts a view directly behind the start, so the last one goes in first:
        // inserting 4, 3, 2, 1 ends up as s, a, b, c, d.
        for (int i = 4; i >= 1; --i) {
            views[0]->InsertAfter(views[static_cast<size_t>(i)].get());
        }
    }
    View& at(int i) { return *views[static_cast<size_t>(i)]; }
    View& s() { return at(0); }

    std::vector<std::unique_ptr<View>> views;
};

TEST_F(RingTest, InsertAfterKeepsTheRingConsistent) {
    View* v = &s();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(v, &at(i));
        EXPECT_EQ(v->next->prev, v);
        EXPECT_EQ(v->prev->next, v);
        v = v->next;
    }
    EXPECT_EQ(v, &s());
}

TEST_F(RingTest, FindByHotkeySkipsUnusableViewsAndNeverTestsTheStart) {
    EXPECT_EQ(s().FindByHotkey(0x2E00, false), &at(3));  // Alt+C
    EXPECT_EQ(s().stepCount, 3);
    at(3).flags = kViewHidden;
    EXPECT_EQ(s().FindByHotkey(0x2E00, false), &s());
    EXPECT_EQ(s().stepCount, 0);
    EXPECT_EQ(s().FindByHotkey(0x1F00, false), &s());  // Alt+S: only the start has it
    EXPECT_EQ(s().stepCount, 0);
    // 0x2000 is Alt+D, yet a is returned: with stepOnce the key makes no difference.
    EXPECT_EQ(s().FindByHotkey(0x2000, true), &at(1));  // stepOnce: simply next
    EXPECT_EQ(s().stepCount, 1);
}

// 1 walks forward; 0 and -1 walk backward with a negative count. Skipped views still count: back
// from s over the disabled d to c is -2.
TEST_F(RingTest, StepSkipsDisabledAndHiddenInBothDirections) {
    at(1).flags = kViewDisabled;
    EXPECT_EQ(s().Step(1, false), &at(2));
    EXPECT_EQ(s().stepCount, 2);
    at(4).flags = kViewDisabled;
    EXPECT_EQ(s().Step(0, false), &at(3));
    EXPECT_EQ(s().stepCount, -2);
    EXPECT_EQ(s().Step(-1, true), &at(4));  // stepOnce takes a skipped view too
    EXPECT_EQ(s().stepCount, -1);
    for (int i = 1; i < 5; ++i) {
        at(i).flags = (i % 2 != 0) ? kViewDisabled : kViewHidden;
    }
    EXPECT_EQ(s().Step(1, false), &s());
    EXPECT_EQ(s().stepCount, 0);
    EXPECT_EQ(s().Step(0, false), &s());
    EXPECT_EQ(s().stepCount, 0);
}

// Edges belong to the rectangle on both sides, so (20, 10) lies in both a and b, and the one that
// comes first in the ring wins.
TEST_F(RingTest, FindAtPointTestsTheStartLast) {
    EXPECT_EQ(s().FindAtPoint(20, 10, false), &at(1));  // on x2 and y2 of a, x1 of b
    EXPECT_EQ(s().stepCount, 1);
    at(1).flags = kViewHidden;
    EXPECT_EQ(s().FindAtPoint(20, 10, false), &at(2));
    EXPECT_EQ(s().FindAtPoint(15, 5, false), &s());  // only the hidden one holds it
    EXPECT_EQ(s().stepCount, 0);
    EXPECT_EQ(s().FindAtPoint(15, 5, true), &at(1));
    EXPECT_EQ(s().FindAtPoint(5, 5, false), &s());  // the start's own area
    EXPECT_EQ(s().FindAtPoint(500, 5, false), &s());
    EXPECT_EQ(s().stepCount, 0);
}

TEST(ViewTest, ARingOfOneAlwaysAnswersItself) {
    View v(0, "&Only", 0, 0, 0, 0, 10, 10);
    EXPECT_EQ(v.FindByHotkey(0x1800, true), &v);
    EXPECT_EQ(v.stepCount, 0);
    EXPECT_EQ(v.Step(1, true), &v);
    EXPECT_EQ(v.stepCount, 0);
    EXPECT_EQ(v.FindAtPoint(5, 5, true), &v);
    EXPECT_EQ(v.stepCount, 0);
}

struct FocusProbe : View {
    explicit FocusProbe(std::string* aLog, const char* name)
        : View(0, name, 0, 0, 0, 0, 0, 0), log(aLog) {}
    void GainFocus() override { *log += std::string("+") + label; }
    void LoseFocus() override { *log += std::string("-") + label; }
    std::string* log;
};

// Only the arguments matter, not the view the call is made on, and a null one is passed over: the
// three calls add -a+b, +a and -b.
TEST(ViewTest, MoveFocusLosesBeforeItGains) {
    std::string log;
    FocusProbe a(&log, "a"), b(&log, "b");
    a.MoveFocus(&a, &b);
    a.MoveFocus(nullptr, &a);
    a.MoveFocus(&b, nullptr);
    EXPECT_EQ(log, "-a+b+a-b");
}

}  // namespace
