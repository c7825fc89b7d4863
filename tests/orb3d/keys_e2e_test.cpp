// The keys of the README's table in the real program: each gives the screen
// that another way to the same thing gives, a menu command, a press or the
// same change made in smaller steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_run.h"

namespace {

using scripted::Script;

// Alt+G opens the Graph menu, N chooses New, and Enter answers the message box that New puts up,
// so whatever is appended to these steps meets the new window and not the box.
const std::vector<std::string> kNewGraph = {"key Alt+G", "key N", "key Enter"};
// The X value's dialog with "10" typed over the field's text.
const std::vector<std::string> kXTyped = {"key Alt+R", "key I", "key Down",
                                          "key Enter", "key 1", "key 0"};

// Joined into a script, the copies become n separate presses of one key. n must not be negative:
// the cast to size_t would make it a huge count.
std::vector<std::string> Repeat(const std::string& line, int n) {
    return std::vector<std::string>(static_cast<size_t>(n), line);
}

// Each call is a run of its own that ends with a dump of the whole screen, so two calls share
// nothing but the steps they were given.
scripted::Screen Final(const std::vector<std::string>& script) {
    const scripted::Result r = scripted::Run(Script({script, {"dump end.dump"}}));
    const auto screen = r.Dump("end.dump");
    // A missing dump is recorded as a failure here, so the test fails even if the default screens
    // returned for two such runs compare equal. The ASSERT form cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(screen.has_value()) << r.err;
    return screen.value_or(scripted::Screen{});
}

}  // namespace

// Every row runs the program twice and compares the whole screens. Equality alone would also hold
// if neither script had any effect, which is why the next test checks that some of these keys do
// change the picture.
TEST(KeysE2eTest, EachKeyGivesTheScreenOfAnotherWayToTheSameThing) {
    const struct {
        const char* what;
        std::vector<std::string> byKeys;
        // An empty list leaves only the dump, so the row expects the screen as it is at the start;
        // kNewGraph alone expects the new window untouched.
        std::vector<std::string> otherWay;
    } cases[] = {
        {"Right turns as Rotate, Right", Script({kNewGraph, {"key Right"}}),
         Script({kNewGraph, {"key Alt+R", "key R"}})},
        {"Down turns as Rotate, Down", Script({kNewGraph, {"key Down"}}),
         Script({kNewGraph, {"key Alt+R", "key D"}})},
        {"Alt+keypad 5 5 then 5 6 is back where it was",
         Script({kNewGraph, {"key AltKP:55", "key AltKP:56"}}), Script({kNewGraph, {"key a"}})},
        {"Ctrl+F4 closes as Graph, Close", Script({kNewGraph, kNewGraph, {"key Ctrl+F4"}}),
         Script({kNewGraph, kNewGraph, {"key Alt+G", "key C"}})},
        {"a press on the system box closes", Script({kNewGraph, {scripted::Click(21, 60)}}),
         Script({kNewGraph, {"key Ctrl+F4"}})},
        {"Ctrl+F6 activates the first window", Script({kNewGraph, kNewGraph, {"key Ctrl+F6"}}),
         Script({kNewGraph, kNewGraph, {scripted::Click(20, 300)}})},
        {"Ctrl+F5 and PgDn move by 10 right and down",
         Script({kNewGraph, {"key Ctrl+F5", "key PgDn", "key Enter"}}),
         Script({kNewGraph,
                 {"key Ctrl+F5"},
                 Repeat("key Right", 10),
                 Repeat("key Down", 10),
                 {"key Enter"}})},
        {"Ctrl+F5 and keypad 3 size by 10",
         Script({kNewGraph, {"key Ctrl+F5", "key KP3", "key Enter"}}),
         Script({kNewGraph,
                 {"key Ctrl+F5"},
                 Repeat("key KP6", 10),
                 Repeat("key KP2", 10),
                 {"key Enter"}})},
        {"Esc cancels a keyboard move", Script({kNewGraph, {"key Ctrl+F5", "key PgDn", "key Esc"}}),
         Script({kNewGraph, {"key Ctrl+F5", "key Esc"}})},
        {"F4 in a graph window opens Rotate, Viewpoint", Script({kNewGraph, {"key F4"}}),
         Script({kNewGraph, {"key Alt+R", "key I"}})},
        {"F4 from another open menu as well", Script({kNewGraph, {"key Alt+G", "key F4"}}),
         Script({kNewGraph, {"key Alt+R", "key I"}})},
        {"F4 typed ahead of an opening menu", Script({kNewGraph, {"key Alt+G F4"}}),
         Script({kNewGraph, {"key Alt+R", "key I"}})},
        {"F4 without a graph window does nothing", {"key F4"}, {}},
        {"Right in an open menu opens the next", {"key Alt+G", "key Right"}, {"key Alt+R"}},
        {"Left in an open menu opens the one before", {"key Alt+R", "key Left"}, {"key Alt+G"}},
        {"two Esc close the menu", {"key Alt+G", "key Esc", "key Esc"}, {}},
        {"an underlined letter chooses as the arrows and Enter",
         {"key Alt+R", "key I"},
         Script({{"key Alt+R"}, Repeat("key Down", 7), {"key Enter"}})},
        {"Esc closes a message box as Space does",
         {"key Alt+G", "key N", "key Esc"},
         {"key Alt+G", "key N", "key Space"}},
        {"Enter in the value's field moves to OK, a second applies",
         Script({kNewGraph, kXTyped, {"key Enter", "key Enter"}}),
         Script({kNewGraph, kXTyped, {"key Tab", "key Enter"}})},
        {"Esc cancels the value", Script({kNewGraph, kXTyped, {"key Enter", "key Esc"}}),
         kNewGraph},
        {"Shift+Tab from the field is Cancel",
         Script({kNewGraph, kXTyped, {"key Shift+Tab", "key Enter"}}), kNewGraph},
    };
    for (const auto& c : cases) {
        // The comparison below reports only true or false, so this text is what tells which row
        // failed; the rows after it still run.
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Final(c.byKeys) == Final(c.otherWay));
    }
}

// These are the counterparts of rows above that two dead keys could satisfy: 5 5 then 5 6 gives
// the first picture back, for instance, but 5 5 alone must not.
TEST(KeysE2eTest, TheKeysThatChangeTheScreenChangeIt) {
    const scripted::Screen one = Final(kNewGraph);
    // The dialog is still open here with 10 in its field and no Enter pressed yet.
    const scripted::Screen typed = Final(Script({kNewGraph, kXTyped}));
    EXPECT_FALSE(Final(Script({kNewGraph, {"key AltKP:55"}})) == one);
    EXPECT_FALSE(Final(Script({kNewGraph, {"key Ctrl+F5", "key PgDn", "key Enter"}})) == one);
    EXPECT_FALSE(Final(Script({kNewGraph, kXTyped, {"key Enter", "key Enter"}})) == one);
    // The first Enter leaves the dialog on the screen; only the focus moves.
    const scripted::Screen entered = Final(Script({kNewGraph, kXTyped, {"key Enter"}}));
    // Two wrong outcomes are told apart: an Enter that closed the dialog without applying would
    // give the plain window, and an ignored Enter would give the typed screen.
    EXPECT_FALSE(entered == one);
    EXPECT_FALSE(entered == typed);
}

TEST(KeysE2eTest, AltXAndTheDesktopMenusCloseEndTheProgram) {
    // The first list spells out its type because the loop deduces the element type from it; the
    // bare braces after it have none of their own.
    for (const std::vector<std::string>& keys :
         {std::vector<std::string>{"key Alt+X"},
          {"key Alt+G", "key Alt+X"},
          {"key Alt+Space", "key Up", "key Down", "key Enter"}}) {
        // The dump comes after the keys that quit, so a program still running would write it and
        // its absence shows that the program ended.
        const scripted::Result r = scripted::Run(Script({keys, {"dump after.dump"}}));
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.Dump("after.dump").has_value()) << keys.front() << " did not end it";
        // Together with status 0, this text shows an orderly exit, where a crash would also leave
        // no dump.
        EXPECT_NE(r.out.find("OK, Exited"), std::string::npos);
    }
}
