// The real program against input that once crashed or stalled it: keys
// typed ahead of a close, many windows at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_run.h"
#include "viewer/graph_window.h"

namespace {

const std::vector<std::string> kNewGraph = {"key Alt+G", "key N", "tick 1", "key Enter", "tick 1"};

std::vector<std::string> NewGraphs(int n) {
    std::vector<std::string> script;
    for (int i = 0; i < n; ++i) {
        script.insert(script.end(), kNewGraph.begin(), kNewGraph.end());
    }
    return script;
}

std::vector<std::string> Then(std::vector<std::string> script,
                              const std::vector<std::string>& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

TEST(TypeAhead, KeysAheadOfACloseCloseTheWindowOnce) {
    // Both key messages read the last key: two close requests for one window.
    const scripted::Result alone = scripted::Run(Then(NewGraphs(1), {"dump one.dump"}));
    const scripted::Result twice =
        scripted::Run(Then(NewGraphs(2), {"key A Ctrl+F4", "tick 1", "dump one.dump"}));
    EXPECT_EQ(twice.status, 0) << twice.err;
    ASSERT_TRUE(alone.Dump("one.dump").has_value());
    ASSERT_TRUE(twice.Dump("one.dump").has_value());
    EXPECT_TRUE(*twice.Dump("one.dump") == *alone.Dump("one.dump"))
        << "only the second window is gone";

    // The last window, closed twice over, and commands that would act on it.
    const scripted::Result empty = scripted::Run({"dump empty.dump"});
    const scripted::Result gone = scripted::Run(Then(
        NewGraphs(1), {"key A Ctrl+F4", "key Ctrl+F4 B", "tick 1", "key Alt+R", "key L", "tick 1",
                       "key Alt+G", "key C", "tick 1", "key F1 F2", "dump empty.dump"}));
    EXPECT_EQ(gone.status, 0) << gone.err;
    ASSERT_TRUE(gone.Dump("empty.dump").has_value());
    EXPECT_TRUE(*gone.Dump("empty.dump") == *empty.Dump("empty.dump"));
}

TEST(ManyWindows, FiftyOverlappingWindowsOpenActivateAndClose) {
    // Every window overlaps every other. Without a bound on the walks over
    // the covering lists this run would outlast the scripted run's alarm.
    std::vector<std::string> script = NewGraphs(50);
    // The first window's left edge shows below all the others.
    script = Then(script, {"click 12 300", "tick 1", "dump first.dump"});
    for (int i = 0; i < 50; ++i) {
        script = Then(script, {"key Ctrl+F4", "tick 1"});
    }
    const scripted::Result many = scripted::Run(Then(script, {"dump empty.dump"}));
    ASSERT_EQ(many.status, 0) << many.err;

    const scripted::Result one = scripted::Run(Then(NewGraphs(1), {"dump first.dump"}));
    const scripted::Result none = scripted::Run({"dump empty.dump"});
    ASSERT_TRUE(many.Dump("first.dump").has_value());
    ASSERT_TRUE(many.Dump("empty.dump").has_value());
    const scripted::Screen first = *many.Dump("first.dump");
    const scripted::Screen alone = *one.Dump("first.dump");
    // The activated first window is on top: below its title bar (whose gaps
    // between the boxes show what lies under the window) it is as when it
    // was alone.
    int differing = 0;
    for (int y = 45 + 5 + 3 + 20; y <= 45 + 5 + kGraphWindowHeight; ++y) {
        for (int x = 5 + 5; x <= 5 + 5 + kGraphWindowWidth; ++x) {
            differing += first.At(x, y) != alone.At(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(*many.Dump("empty.dump") == *none.Dump("empty.dump"));
}

}  // namespace
