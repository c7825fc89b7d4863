// The binary128 road to the extended real, checked bit for bit against the
// x87 itself on random operands and on the near-ties where rounding a
// binary128 result a second time would go wrong.
#include "platform/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#if defined(ORB3D_NATIVE_EXTENDED) && defined(ORB3D_WIDE_REAL)

namespace {

// The x87's 80 bits of a long double.
bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

long double Make(bool negative, int exponent, uint64_t significand) {
    significand |= uint64_t(1) << 63;
    long double v = 0;
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &significand, 8);
    const uint16_t top = uint16_t((negative ? 0x8000 : 0) | (exponent + 16383));
    std::memcpy(bytes + 8, &top, 2);
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

class Operands {
  public:
    explicit Operands(uint32_t seed) : random_(seed) {}

    long double Next(int exponentRange) {
        std::uniform_int_distribution<int> exponent(-exponentRange, exponentRange);
        return Make(random_() & 1, exponent(random_), random_());
    }
    uint64_t Bits() { return random_(); }

  private:
    std::mt19937_64 random_;
};

enum class Op { Add, Sub, Mul, Div };

long double Native(Op op, long double a, long double b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Sub:
            return a - b;
        case Op::Mul:
            return a * b;
        case Op::Div:
            break;
    }
    return a / b;
}

long double Wide(Op op, long double a, long double b) {
    const WideReal x = a;
    const WideReal y = b;
    switch (op) {
        case Op::Add:
            return static_cast<long double>(WideAdd(x, y));
        case Op::Sub:
            return static_cast<long double>(WideSub(x, y));
        case Op::Mul:
            return static_cast<long double>(WideMul(x, y));
        case Op::Div:
            break;
    }
    return static_cast<long double>(WideDiv(x, y));
}

// The result as a plain second rounding of binary128 would give it.
long double Twice(Op op, long double a, long double b) {
    const WideReal x = a;
    const WideReal y = b;
    WideReal r = 0;
    switch (op) {
        case Op::Add:
            r = x + y;
            break;
        case Op::Sub:
            r = x - y;
            break;
        case Op::Mul:
            r = x * y;
            break;
        case Op::Div:
            r = x / y;
            break;
    }
    return static_cast<long double>(WideRound(r));
}

constexpr int kRandomCount = 1'000'000;

TEST(ExtendedWide, RandomOperationsMatchTheX87) {
    struct Case {
        Op op;
        int exponentRange;  // small ranges cancel in sums, large ones do not
    };
    const Case cases[] = {{Op::Add, 4},  {Op::Add, 80}, {Op::Sub, 2},
                          {Op::Sub, 70}, {Op::Mul, 60}, {Op::Div, 60}};
    for (const Case& c : cases) {
        Operands operands(uint32_t(int(c.op) * 100 + c.exponentRange));
        int wrong = 0;
        for (int i = 0; i < kRandomCount; ++i) {
            const long double a = operands.Next(c.exponentRange);
            const long double b = operands.Next(c.exponentRange);
            const long double x87 = Native(c.op, a, b);
            const long double wide = Wide(c.op, a, b);
            if (!SameBits(x87, wide) && ++wrong <= 3) {
                ADD_FAILURE() << "op " << int(c.op) << ": " << double(a) << ", " << double(b);
            }
        }
        EXPECT_EQ(wrong, 0) << "op " << int(c.op);
    }
}

TEST(ExtendedWide, SquareRootsMatchTheX87) {
    Operands operands(7);
    int wrong = 0;
    for (int i = 0; i < kRandomCount; ++i) {
        const long double a = std::fabs(operands.Next(200));
        const long double x87 = std::sqrt(a);
        const long double wide = static_cast<long double>(WideSqrt(WideReal(a)));
        if (!SameBits(x87, wide) && ++wrong <= 3) {
            ADD_FAILURE() << double(a);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Sums and products that fall on a midpoint of 64-bit neighbours, or within
// a binary128 rounding of one: ties go to even, near-ties to their side, and
// the plain second rounding is shown to miss some of them.
TEST(ExtendedWide, TiesAndNearTiesRoundOnce) {
    Operands operands(11);
    int wrong = 0;
    int twiceWrong = 0;
    for (int i = 0; i < 200'000; ++i) {
        const long double a = operands.Next(3);
        int exponent = 0;
        std::frexp(a, &exponent);
        // Half a unit of a's last place, nudged by a bit far below binary128's.
        const long double half = std::ldexp(1.0L, exponent - 65);
        const long double nudge = std::ldexp(1.0L, exponent - 65 - 62);
        const long double sums[] = {half,         -half,         half + nudge,
                                    half - nudge, -half + nudge, -half - nudge};
        for (const long double b : sums) {
            wrong += SameBits(Native(Op::Add, a, b), Wide(Op::Add, a, b)) ? 0 : 1;
            twiceWrong += SameBits(Native(Op::Add, a, b), Twice(Op::Add, a, b)) ? 0 : 1;
        }
        // An odd significand times 1.5 ends in exactly half a unit.
        const long double odd = Make(operands.Bits() & 1, 0, operands.Bits() | 1);
        wrong += SameBits(Native(Op::Mul, odd, 1.5L), Wide(Op::Mul, odd, 1.5L)) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(twiceWrong, 0);
}

TEST(ExtendedWide, ConversionsAndLiteralsRoundOnce) {
    const long double literal = 1e-6L;
    EXPECT_TRUE(SameBits(literal, static_cast<long double>(WideRound(WideReal(1) / 1000000))));
    EXPECT_TRUE(SameBits(0.1L, static_cast<long double>(WideRound(WideReal(1) / 10))));
    // Exact values stay; zero, infinity and NaN pass through.
    EXPECT_TRUE(SameBits(1.5L, static_cast<long double>(WideRound(WideReal(1.5)))));
    EXPECT_EQ(static_cast<long double>(WideAdd(0, 0)), 0.0L);
    EXPECT_TRUE(std::isinf(static_cast<long double>(WideMul(WideReal(LDBL_MAX), 2))));
    EXPECT_TRUE(std::isnan(static_cast<long double>(WideSqrt(-1))));
}

TEST(Extended, CalculatesAsLongDoubleOnTheX87) {
    const Extended third = Extended(1) / Extended(3);
    EXPECT_TRUE(SameBits(third.value(), 1.0L / 3.0L));
    EXPECT_TRUE(SameBits(Sqrt(Extended(2.0f)).value(), std::sqrt(2.0L)));
    EXPECT_EQ(static_cast<float>(Extended(0.5f) * 3), 1.5f);
    EXPECT_EQ(static_cast<long>(Extended(-2.75)), -2);
    EXPECT_TRUE(Extended(1) < Extended(2.0));
}

}  // namespace

#endif
