/*
 * Checks the radio group's own logic with probe controls that write what happens to them into a
 * log, so no drawing is examined. Keys enter through the outer group and reach the choices by way
 * of the radio group. Messages come back through Deliver, which plays the event loop and separates
 * the immediate half of a move from the queued half.
 */
#include "controls/radio_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/control_group.h"
#include "controls/probe_control.h"
#include "events/key_codes.h"
#include "fresh_toolkit.h"

namespace {

// A window's group holding a spare control and, focused, a radio group of
// the choices X, Y, Z (ring X, Z, Y) with Z marked and focused.
class RadioGroupTest : public FreshToolkit {
  protected:
    void SetUp() override {
        outer.AddChild(new ProbeControl(log, "P", 0, 0));
        radio = new RadioGroup(9, "", 0, 30, 200, 100);
        outer.AddChild(radio);
        x = new ProbeControl(log, "X", 0, 30);
        y = new ProbeControl(log, "Y", 0, 60);
        z = new ProbeControl(log, "Z", 0, 90);
        radio->AddChild(x);
        radio->AddChild(y);
        radio->AddChild(z);
        z->value = 1;
    }

    // The event loop: every message goes to the window's group.
    void Deliver() {
        Message m;
        // Asks the queue again after each message, so messages posted while handling one are
        // delivered in the same call.
        while (events.theQueue.Get(m)) {
            outer.HandleMessage(&m);
        }
    }

    // Shared by all the probes, so the order of entries shows the sequence across controls.
    std::vector<std::string> log;
    ControlGroup outer{0, "", 0, 0, 300, 200};
    RadioGroup* radio = nullptr;
    ProbeControl* x = nullptr;
    ProbeControl* y = nullptr;
    ProbeControl* z = nullptr;
};

// firstSelect makes the first SetValue a special case: the focused choice loses its focus frame
// ("Z-") but there is no "Z=0", so the initial mark survives.
TEST_F(RadioGroupTest, FirstSetValueKeepsTheMarkAndTakesOnlyTheFrame) {
    ASSERT_EQ(outer.focusedChild, radio);
    ASSERT_EQ(radio->focusedChild, z);
    EXPECT_EQ(radio->firstSelect, 1);
    radio->SetValue(radio->value);
    EXPECT_EQ(radio->firstSelect, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Z-"}));
    EXPECT_EQ(z->value, 1);
    Deliver();
    EXPECT_EQ(z->value, 1);
}

// Spends the first, special SetValue beforehand, so the key press shows an ordinary move. In the
// ring X, Z, Y the choice after Z is Y.
TEST_F(RadioGroupTest, MoveUnmarksAtOnceAndMarksOneMessageLater) {
    radio->SetValue(radio->value);
    Deliver();
    log.clear();

    EXPECT_EQ(outer.HandleKey(KEY_DOWN), 1);
    EXPECT_EQ(radio->focusedChild, y);
    EXPECT_EQ(z->value, 0);
    EXPECT_EQ(y->value, 0) << "not yet: its MSG_FOCUS_MOVED is still queued";
    Deliver();
    EXPECT_EQ(y->value, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Z key", "Z-", "Y+", "Z=0", "Y=1"}));
}

// The empty log shows that the key stops at the radio group: Z does not even get a "Z key" entry.
TEST_F(RadioGroupTest, SpaceDoesNothing) {
    log.clear();
    EXPECT_EQ(outer.HandleKey(KEY_SPACE), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(events.theQueue.IsEmpty());
}

// The message names outer as its object, not this radio group, so it must not change the marks. It
// goes to the focused choice like any other message.
TEST_F(RadioGroupTest, AnotherGroupsFocusMessageIsPassedOn) {
    Message foreign{0, MSG_FOCUS_MOVED, &outer};
    radio->HandleMessage(&foreign);
    EXPECT_EQ(log, (std::vector<std::string>{"Z msg"}));
}

}  // namespace
