/*
 * Checks that reading a coordinate takes the longest leading decimal number, ignores what follows,
 * and gives 0 where no such number starts, with hexadecimal, infinity and NaN spellings not
 * accepted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/graph_window.h"

namespace {

TEST(ReadCoordinate, TakesTheLeadingDecimalNumberOnly) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"40", 40.0f},    {" -12.5", -12.5f}, {"+3", 3.0f},  {".5", 0.5f},        {"7.", 7.0f},
        {"1e2", 100.0f},  {"2E-1", 0.2f},     {"1e", 1.0f},  {"1e+", 1.0f},       {"12abc", 12.0f},
        {"0x10", 0.0f},   {"0X1p4", 0.0f},    {"inf", 0.0f}, {"-infinity", 0.0f}, {"nan", 0.0f},
        {"NAN(1)", 0.0f}, {"", 0.0f},         {"-", 0.0f},   {".", 0.0f},         {"x", 0.0f},
        {"1.5.5", 1.5f},  {"--1", 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ReadCoordinate(c.text), c.value) << c.text;
    }
    // The largest float is about 3.4e38, so these overflow to infinity.
    EXPECT_EQ(ReadCoordinate("1e39"), INFINITY);
    EXPECT_EQ(ReadCoordinate("-1e39"), -INFINITY);
}

}  // namespace
