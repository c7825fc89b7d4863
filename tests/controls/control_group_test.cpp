/*
 * Exercises a group that keeps its children in a ring and moves the focus among them by Tab,
 * arrows, hotkeys and mouse presses. A focus move takes the frame from the old child, gives it to
 * the new one, adds the ring steps to the group's value and posts MSG_FOCUS_MOVED. The probe
 * children write what is done to them into one shared log, so the tests can check the order of
 * calls as well as the outcome. In the log "C-" means that Charlie lost the focus frame, "B+" that
 * Bravo gained it, and "C key" or "A msg" that the child was handed a key or a message.
 */
#include "controls/control_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/probe_control.h"
#include "events/key_codes.h"
#include "fresh_toolkit.h"

namespace {

// The high byte is the scan code of the letter and the low byte is zero, as Alt leaves no
// character.
constexpr uint16_t kAltA = 0x1E00;
constexpr uint16_t kAltB = 0x3000;
constexpr uint16_t kAltC = 0x2E00;

// A group of probes "&Alpha", "&Bravo", "&Charlie" side by side, added in
// that order; flags for each.
class GroupTest : public FreshToolkit {
  protected:
    // The group owns the probes and deletes them; a, b and c only point at them.
    void Fill(uint8_t flagsA = 0, uint8_t flagsB = 0, uint8_t flagsC = 0) {
        a = new ProbeControl(log, "&Alpha", 0, 0, 40, 20, flagsA);
        b = new ProbeControl(log, "&Bravo", 50, 0, 40, 20, flagsB);
        c = new ProbeControl(log, "&Charlie", 100, 0, 40, 20, flagsC);
        group.AddChild(a);
        group.AddChild(b);
        group.AddChild(c);
    }

    // Empties the queue while counting, so a second call counts only the moves made since.
    int PostedFocusMoves() {
        int count = 0;
        Message m;
        while (events.theQueue.Get(m)) {
            EXPECT_EQ(m.code, MSG_FOCUS_MOVED);
            EXPECT_EQ(m.id, 4);
            EXPECT_EQ(m.object, &group);
            ++count;
        }
        return count;
    }

    int16_t Press(int16_t x, int16_t y) {
        // The message has no coordinates, so the group reads the place of the press from the
        // shared input record.
        input.clickX = x;
        input.clickY = y;
        Message m{0, MSG_MOUSE_DOWN, nullptr};
        return group.HandleMessage(&m);
    }

    // Must stay declared before the group. The probes write to the log when they are destroyed,
    // and members are destroyed in reverse order.
    std::vector<std::string> log;
    ControlGroup group{4, "", 0, 0, 300, 100};
    ProbeControl* a = nullptr;
    ProbeControl* b = nullptr;
    ProbeControl* c = nullptr;
};

TEST_F(GroupTest, RingIsFirstChildThenNewestFirst) {
    Fill();
    auto* d = new ProbeControl(log, "D", 150, 0);
    group.AddChild(d);
    std::vector<View*> ring;
    View* v = group.firstChild;
    // Counted by childCount, because a ring has no null at its end.
    for (int i = 0; i < group.childCount; ++i, v = v->next) {
        ring.push_back(v);
    }
    // Each new child is linked in right behind the first, so Alpha stays in front and the latest
    // comes next.
    EXPECT_EQ(ring, (std::vector<View*>{a, d, c, b}));
    EXPECT_EQ(group.childCount, 4);
    EXPECT_EQ(group.maxValue, 4);
    EXPECT_EQ(group.focusedChild, d);
}

TEST_F(GroupTest, AddChildFocusesTheLastEnabledChildQuietly) {
    Fill();
    EXPECT_EQ(group.focusedChild, c);
    EXPECT_EQ(group.value, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(events.theQueue.IsEmpty());
}

TEST_F(GroupTest, TabAndShiftTabWalkTheRingCountingModuloTheChildren) {
    Fill();
    std::vector<Control*> seen;
    std::vector<int16_t> values;
    auto walk = [&](uint16_t key) {
        seen.clear();
        values.clear();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(group.HandleKey(key), 1);
            seen.push_back(group.focusedChild);
            values.push_back(group.value);
        }
    };
    walk(KEY_TAB);
    // Charlie has the focus after Fill, and the ring goes on from it to Bravo, Alpha and Charlie
    // again. The third step makes the value 3, which wraps to 0.
    EXPECT_EQ(seen, (std::vector<Control*>{b, a, c}));
    EXPECT_EQ(values, (std::vector<int16_t>{1, 2, 0}));
    EXPECT_EQ(PostedFocusMoves(), 3);

    // These two leave Alpha focused and the value at 2. The steps back then give 1 and 0, and the
    // third wraps below zero to 2.
    group.HandleKey(KEY_TAB);
    group.HandleKey(KEY_TAB);
    walk(KEY_SHIFT_TAB);
    EXPECT_EQ(seen, (std::vector<Control*>{b, c, a}));
    EXPECT_EQ(values, (std::vector<int16_t>{1, 0, 2}));
}

TEST_F(GroupTest, EachFocusMoveHandsOverTheFrameAndPostsTheIndex) {
    Fill();
    group.HandleKey(KEY_TAB);
    // The old child gives up the frame before the new one shows its own.
    EXPECT_EQ(log, (std::vector<std::string>{"C-", "B+"}));
    Message m;
    ASSERT_TRUE(events.theQueue.Get(m));
    EXPECT_EQ(m.code, MSG_FOCUS_MOVED);
    EXPECT_EQ(m.id, 4);
    EXPECT_EQ(m.object, &group);
    // The message names only the group, so a receiver has to read the index from the group's
    // value.
    EXPECT_EQ(group.value, 1);
}

TEST_F(GroupTest, OneChildIsFocusedOnlyByTheFirstTab) {
    a = new ProbeControl(log, "&Alpha", 0, 0);
    group.AddChild(a);
    // A group with a single child has no focused child until the first Tab, so code that uses
    // focusedChild must allow for null.
    EXPECT_EQ(group.focusedChild, nullptr);
    EXPECT_EQ(group.HandleKey(KEY_TAB), 1);
    EXPECT_EQ(group.focusedChild, a);
    EXPECT_EQ(log.back(), "A+");
}

TEST_F(GroupTest, DisabledChildIsSkippedByTabArrowsHotkeysAndPresses) {
    Fill(0, kViewDisabled, 0);
    // Tab from Charlie meets Bravo first, passes over it and stops at Alpha, two steps along.
    group.HandleKey(KEY_TAB);
    EXPECT_EQ(group.focusedChild, a);
    EXPECT_EQ(group.value, 2) << "the skipped step still counts";
    group.HandleKey(KEY_UP);
    EXPECT_EQ(group.focusedChild, c);

    log.clear();
    EXPECT_EQ(group.HandleKey(kAltB), 0);
    EXPECT_EQ(group.focusedChild, c);
    // The point lies inside Bravo, which spans 50 to 90. The press is left unhandled and is not
    // passed to Charlie either, as the log shows.
    EXPECT_EQ(Press(60, 10), 0);
    EXPECT_EQ(group.focusedChild, c);
    EXPECT_EQ(log, (std::vector<std::string>{"C key"}));
}

TEST_F(GroupTest, HiddenChildTakesTheFocusWithoutShowingIt) {
    Fill(0, kViewHidden, 0);
    EXPECT_EQ(group.focusedChild, c) << "AddChild passes over a hidden child";
    group.HandleKey(KEY_TAB);
    EXPECT_EQ(group.focusedChild, b);
    // Charlie loses its frame, but there is no "B+", since a hidden child must not draw one.
    EXPECT_EQ(log, (std::vector<std::string>{"C-"}));

    log.clear();
    group.GainFocus();
    group.LoseFocus();
    EXPECT_TRUE(log.empty());
    group.HandleKey(kAltC);
    EXPECT_EQ(group.focusedChild, c);
    // Nor is there a "B-" when the focus leaves the hidden child.
    EXPECT_EQ(log, (std::vector<std::string>{"C+"}));
}

TEST_F(GroupTest, HotkeysOnlyMoveTheFocus) {
    Fill();
    EXPECT_EQ(group.HandleKey(kAltC), 0) << "the focused child's own hotkey";
    EXPECT_EQ(log, (std::vector<std::string>{"C key"}));

    log.clear();
    EXPECT_EQ(group.HandleKey(kAltA), 1);
    EXPECT_EQ(group.focusedChild, a);
    // There is no "C key" here: another child's hotkey is acted on before the focused child is
    // offered the key.
    EXPECT_EQ(log, (std::vector<std::string>{"C-", "A+"}));
    EXPECT_EQ(group.value, 2) << "C to A is two steps along the ring";
}

TEST_F(GroupTest, ArrowsGoToTheFocusedChildFirst) {
    Fill();
    // A child that uses an arrow itself keeps the focus; the group moves it only when the child
    // refuses the key.
    c->usedKey = KEY_DOWN;
    EXPECT_EQ(group.HandleKey(KEY_DOWN), 1);
    EXPECT_EQ(group.focusedChild, c);

    const struct {
        uint16_t key;
        // The same scan code comes once with a zero low byte and once with a digit, as 0x4800 and
        // 0x4838, and both must move the focus.
        bool forward;
    } arrows[] = {{0x4800, false}, {0x4838, false}, {0x4B00, false}, {0x4B34, false},
                  {0x6400, false}, {0x4D00, true},  {0x4D36, true},  {0x5000, true},
                  {0x5032, true},  {0x6500, true}};
    for (const auto& k : arrows) {
        ProbeControl* from = static_cast<ProbeControl*>(group.focusedChild);
        // Charlie still takes KEY_DOWN from above, which would hold the focus there when the loop
        // reaches 0x5000.
        from->usedKey = 0;
        EXPECT_EQ(group.HandleKey(k.key), 1) << k.key;
        EXPECT_EQ(group.focusedChild, k.forward ? from->next : from->prev) << k.key;
    }
    EXPECT_EQ(group.HandleKey(0x1E41), 0) << "a plain letter is nobody's";
}

TEST_F(GroupTest, FirstPressFocusesSecondPressReachesTheChild) {
    Fill();
    EXPECT_EQ(Press(10, 10), 1);
    EXPECT_EQ(group.focusedChild, a);
    // The press that moves the focus is used up by the move, so Alpha gets no "A msg" until the
    // second one.
    EXPECT_EQ(log, (std::vector<std::string>{"C-", "A+"}));
    EXPECT_EQ(group.value, 2);

    log.clear();
    Press(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"A msg"}));

    // Inside the group but on no child, so nothing handles it and the focus stays.
    EXPECT_EQ(Press(200, 90), 0);
    EXPECT_EQ(group.focusedChild, a);
}

// A press counts the ring steps from the focused child into value, wrapping
// at the child count exactly as Tab does: from Charlie, Alpha is two steps on.
TEST_F(GroupTest, APressCountsItsStepsModuloTheChildren) {
    // Two steps are added each time: 0 becomes 2, 1 becomes 3 and wraps to 0, 2 becomes 4 and
    // wraps to 1.
    const struct { int16_t from, to; } cases[] = {{0, 2}, {1, 0}, {2, 1}};
    Fill();
    for (const auto& k : cases) {
        // Set directly, so going back to Charlie adds no steps and posts no message.
        group.focusedChild = c;
        group.value = k.from;
        EXPECT_EQ(Press(10, 10), 1);
        EXPECT_EQ(group.focusedChild, a);
        EXPECT_EQ(group.value, k.to) << "from " << k.from;
        EXPECT_EQ(PostedFocusMoves(), 1);
    }
}

TEST_F(GroupTest, OtherMessagesGoToTheFocusedChild) {
    Fill();
    Message tick{0, MSG_TICK, nullptr};
    group.HandleMessage(&tick);
    EXPECT_EQ(log, (std::vector<std::string>{"C msg"}));
}

TEST_F(GroupTest, EmptyGroupHandlesNothing) {
    EXPECT_EQ(group.HandleKey(KEY_TAB), 0);
    EXPECT_EQ(group.HandleKey(kAltA), 0);
    // Called directly as well, since with no children there is no ring to step through.
    EXPECT_EQ(group.CycleFocus(KEY_SHIFT_TAB), 0);
    EXPECT_EQ(Press(0, 0), 0);
}

TEST_F(GroupTest, SetValueAcceptsZeroToTheChildCount) {
    Fill();
    // The child count itself is accepted, although Tab wraps before reaching it and yields only 0
    // to 2. Refused values post nothing, hence the single message below.
    group.SetValue(3);
    EXPECT_EQ(group.value, 3);
    group.SetValue(4);
    group.SetValue(-1);
    EXPECT_EQ(group.value, 3);
    EXPECT_EQ(PostedFocusMoves(), 1);
}

TEST_F(GroupTest, RepaintAndLayoutVisitTheChildrenInRingOrder) {
    Fill();
    group.Layout();
    EXPECT_EQ(log, (std::vector<std::string>{"A layout", "C layout", "B layout"}));
    log.clear();
    group.Repaint();
    EXPECT_EQ(log.size(), 13u);
    EXPECT_EQ(log.front(), "A erase");
    // Bravo comes after Charlie in the ring, so "C+" at the very end shows that the frame is drawn
    // once all children are painted.
    EXPECT_EQ(log.back(), "C+");
    log.clear();
    group.flags = kViewHidden;
    group.Repaint();
    EXPECT_TRUE(log.empty());
}

TEST_F(GroupTest, DestroysItsChildrenAndRefusesThe256th) {
    // Declared outside the block, because the probes still write to it while the group is being
    // destroyed.
    std::vector<std::string> own;
    {
        ControlGroup big(1, "", 0, 0, 10, 10);
        for (int i = 0; i < kMaxGroupChildren + 1; ++i) {
            // AddChild takes ownership even of a child it refuses, so the caller must not use or
            // delete it afterwards.
            big.AddChild(new ProbeControl(own, "X", 0, 0));
        }
        EXPECT_EQ(big.childCount, kMaxGroupChildren);
        EXPECT_EQ(own.size(), 1u) << "the extra child is destroyed at once";
    }
    EXPECT_EQ(own.size(), static_cast<size_t>(kMaxGroupChildren + 1));
}

// A group whose own focus operations say so in the log.
class LoggingGroup : public ControlGroup {
  public:
    explicit LoggingGroup(std::vector<std::string>& log)
        : ControlGroup(6, "", 0, 0, 300, 100), log_(log) {}
    void GainFocus() override {
        log_.push_back("group+");
        ControlGroup::GainFocus();
    }

  private:
    std::vector<std::string>& log_;
};

TEST_F(GroupTest, DrawShowsTheFocusOfTheFocusedChildOnly) {
    LoggingGroup own(log);
    ProbeControl* x = new ProbeControl(log, "&X", 0, 0);
    ProbeControl* y = new ProbeControl(log, "&Y", 50, 0);
    own.AddChild(x);
    own.AddChild(y);
    own.Draw();
    // No "group+" appears: Draw shows the focus on the child itself and does not go through the
    // group's own GainFocus, which would mark the group as focused.
    EXPECT_EQ(log, (std::vector<std::string>{"X draw", "X=0", "Y draw", "Y=0", "Y+"}));
}

TEST_F(GroupTest, ANestedGroupShowsItsFocusOnlyWhileItHasTheFocus) {
    ControlGroup* inner = new ControlGroup(5, "", 0, 50, 100, 40);
    ProbeControl* x = new ProbeControl(log, "&X", 0, 50);
    inner->AddChild(new ProbeControl(log, "&W", 50, 50));
    // Added last, so X is the focused child of the inner group, and Alpha in the same way that of
    // the outer one.
    inner->AddChild(x);
    group.AddChild(inner);
    group.AddChild(new ProbeControl(log, "&Alpha", 0, 0));
    group.Draw();
    // The inner group's Draw showed its child's focus; the outer group took
    // it down again, since its focus is on Alpha.
    EXPECT_EQ(log, (std::vector<std::string>{"W draw", "W=0", "X draw", "X=0", "X+", "X-", "A draw",
                                             "A=0", "A+"}));
    log.clear();
    EXPECT_EQ(group.HandleKey(KEY_TAB), 1);
    // The inner group passes the focus it gains on to X, the child it already had focused.
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "X+"}));
    events.theQueue.Clear();
}

}  // namespace
