#include "host/present_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kInterval = 16'667;  // 60 a second

// Frames asked for at the given times, each shown when the budget is ready
// ('S') and held back otherwise ('h'), as the window does.
std::string Shown(int burst, const std::vector<uint64_t>& times) {
    uint64_t now = 0;
    pc::PresentBudget budget([&now] { return now; }, burst, kInterval);
    std::string out;
    for (const uint64_t t : times) {
        now = t;
        const bool ready = budget.Ready();
        out += ready ? 'S' : 'h';
        if (ready) {
            budget.Spend();
        }
    }
    return out;
}

struct Case {
    const char* what;
    int burst;
    std::vector<uint64_t> times;
    const char* shown;
};

TEST(PresentBudget, ShowsABurstAtOnceThenOneAnInterval) {
    const Case cases[] = {
        // One frame an interval, start to start: the rule with no budget.
        {"burst 1", 1, {0, 1, 16'666, 16'667, 33'333, 33'334}, "ShhShS"},
        {"burst 0 counts as 1", 0, {0, 16'666, 16'667}, "ShS"},
        // Three at once after a quiet spell, the fourth an interval after the first.
        {"burst 3", 3, {0, 1'000, 2'000, 3'000, 16'666, 16'667, 16'668}, "SSShhSh"},
        // Each interval of quiet gives one frame back, up to the burst.
        {"refill one", 3, {0, 0, 0, 16'667, 16'667}, "SSSSh"},
        {"refill two", 3, {0, 0, 0, 33'334, 33'334, 33'334}, "SSSSSh"},
        {"refill all", 3, {0, 0, 0, 1'000'000, 1'000'000, 1'000'000, 1'000'000}, "SSSSSSh"},
        // A key after each frame, long after the last: every one at once.
        {"keys 40 ms apart", 3, {100'000, 140'000, 180'000, 220'000, 260'000}, "SSSSS"},
        // Keys 10 ms apart: the budget runs out, then one an interval.
        {"keys 10 ms apart",
         3,
         {0, 10'000, 20'000, 30'000, 40'000, 50'000, 60'000, 70'000},
         "SSSSShSS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(c.burst, c.times), c.shown) << c.what;
    }
}

TEST(PresentBudget, NextTimeIsWhenTheBudgetHoldsAFrameAgain) {
    uint64_t now = 5'000;
    pc::PresentBudget budget([&now] { return now; }, 2, kInterval);
    EXPECT_LE(budget.NextTime(), now);
    budget.Spend();
    budget.Spend();
    EXPECT_FALSE(budget.Ready());
    EXPECT_EQ(budget.NextTime(), 5'000 + kInterval);
    now = budget.NextTime() - 1;
    EXPECT_FALSE(budget.Ready());
    now = budget.NextTime();
    EXPECT_TRUE(budget.Ready());
}

// Under sustained drawing, with the window waking when NextTime says, no
// second holds more than a frame an interval and the burst, and over time
// there is one an interval.
TEST(PresentBudget, SustainedFramesStayAtOneAnInterval) {
    for (const int burst : {1, 3}) {
        uint64_t now = 0;
        pc::PresentBudget budget([&now] { return now; }, burst, kInterval);
        std::vector<uint64_t> at;
        for (;;) {
            now = std::max(now, budget.NextTime());
            if (now >= 3'000'000) {
                break;
            }
            ASSERT_TRUE(budget.Ready());
            budget.Spend();
            at.push_back(now);
            now += 300;  // converting and sending the frame
        }
        size_t most = 0;
        for (size_t i = 0, j = 0; i < at.size(); ++i) {
            while (at[i] - at[j] >= 1'000'000) {
                ++j;
            }
            most = std::max(most, i - j + 1);
        }
        EXPECT_LE(most, size_t(60 + burst)) << "burst " << burst;
        EXPECT_GE(at.size(), size_t(3 * 60)) << "burst " << burst;
        EXPECT_LE(at.size(), size_t(3 * 60 + burst)) << "burst " << burst;
    }
}

}  // namespace
