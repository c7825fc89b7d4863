// A typed coordinate at the end of the float range: the largest float reads
// as itself, a double just beyond it as an infinity.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "viewer/graph_window.h"

namespace {

TEST(CoordinateEdges, TheLargestFloatReadsAsItselfAndADoubleJustBeyondAsAnInfinity) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"3.4028234663852886e38", FLT_MAX},
        {"-3.4028234663852886e38", -FLT_MAX},
        {"3.4028234663852890e38", INFINITY},
        {"-3.4028234663852890e38", -INFINITY},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadCoordinate(c.text), c.value) << c.text;
    }
}

}  // namespace
