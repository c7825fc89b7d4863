// Extended on the x87 is long double itself.
#include "pc/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#ifdef ORB3D_NATIVE_EXTENDED

namespace {

// Checks Extended against long double, bit for bit where SameBits is used: it compares the ten
// bytes of an x87 value and skips the padding after them.
bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

TEST(Extended, CalculatesAsLongDoubleOnTheX87) {
    const Extended third = Extended(1) / Extended(3);
    EXPECT_TRUE(SameBits(third.value(), 1.0L / 3.0L));
    EXPECT_TRUE(SameBits(Sqrt(Extended(2.0f)).value(), std::sqrt(2.0L)));
    EXPECT_EQ(static_cast<float>(Extended(0.5f) * 3), 1.5f);
    // Conversion cuts toward zero; rounding down would give -3.
    EXPECT_EQ(static_cast<long>(Extended(-2.75)), -2);
    EXPECT_TRUE(Extended(1) < Extended(2.0));
}

}  // namespace

#endif
