// The extended real in integers, checked bit for bit against the x87 itself:
// random operands, near-ties, the denormal and overflow ranges, the special
// values and every conversion the viewer uses.
#include "pc/soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#if LDBL_MANT_DIG == 64

namespace {

long double X87(SoftExtended s) {
    return static_cast<long double>(s);
}

// The x87's 80 bits; any two NaNs count as the same.
bool SameBits(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::memcmp(&a, &b, 10) == 0;
}

long double Make(bool negative, int exponent, uint64_t significand) {
    significand |= uint64_t(1) << 63;
    long double v = 0;
    unsigned char bytes[sizeof v] = {};
    std::memcpy(bytes, &significand, 8);
    const auto top = static_cast<uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383));
    std::memcpy(bytes + 8, &top, 2);
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

class Operands {
  public:
    explicit Operands(uint32_t seed) : random_(seed) {}

    // Exponents centre - range ... centre + range; below the smallest normal
    // the x87 itself rounds the value onto its denormal grid.
    long double Next(int range, int centre = 0) {
        std::uniform_int_distribution<int> exponent(centre - range, centre + range);
        return std::ldexp(Make((random_() & 1) != 0, 0, random_()), exponent(random_));
    }
    uint64_t Bits() { return random_(); }

  private:
    std::mt19937_64 random_;
};

enum class Op { Add, Sub, Mul, Div };

// The x87's own results, a division by zero among them (an infinity or a
// NaN, as its exceptions are masked), which the sanitizers leave alone here.
__attribute__((no_sanitize("float-divide-by-zero"))) long double Native(Op op, long double a,
                                                                        long double b) {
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

long double Soft(Op op, long double a, long double b) {
    const SoftExtended x = a;
    const SoftExtended y = b;
    switch (op) {
        case Op::Add:
            return X87(x + y);
        case Op::Sub:
            return X87(x - y);
        case Op::Mul:
            return X87(x * y);
        case Op::Div:
            break;
    }
    return X87(x / y);
}

TEST(SoftExtended, RandomOperationsMatchTheX87) {
    struct Case {
        Op op;
        int range;   // small ranges cancel in sums, large ones do not
        int centre;  // near +-8191 products and quotients leave the normal range
        int count;
    };
    const Case cases[] = {
        {Op::Add, 4, 0, 1'000'000},    {Op::Add, 80, 0, 1'000'000},
        {Op::Sub, 2, 0, 1'000'000},    {Op::Sub, 70, 0, 1'000'000},
        {Op::Mul, 60, 0, 1'000'000},   {Op::Div, 60, 0, 1'000'000},
        {Op::Mul, 40, -8191, 200'000}, {Op::Mul, 40, 8191, 100'000},
        {Op::Div, 40, -8191, 100'000}, {Op::Add, 70, -16400, 200'000},
        {Op::Sub, 3, -16382, 200'000},
    };
    for (const Case& c : cases) {
        Operands operands(static_cast<uint32_t>(int(c.op) * 100 + c.range));
        int wrong = 0;
        for (int i = 0; i < c.count; ++i) {
            const long double a = operands.Next(c.range, c.centre);
            // A quotient leaves the range when its operands' exponents part.
            const long double b = operands.Next(c.range, c.op == Op::Div ? -c.centre : c.centre);
            if (!SameBits(Native(c.op, a, b), Soft(c.op, a, b)) && ++wrong <= 3) {
                ADD_FAILURE() << "op " << int(c.op) << ": " << a << ", " << b;
            }
        }
        EXPECT_EQ(wrong, 0) << "op " << int(c.op) << " centre " << c.centre;
    }
}

TEST(SoftExtended, SquareRootsMatchTheX87) {
    Operands operands(7);
    int wrong = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        // Every tenth operand among the denormals.
        const long double a =
            std::fabs(i % 10 == 0 ? operands.Next(40, -16400) : operands.Next(200));
        if (!SameBits(std::sqrt(a), X87(Sqrt(SoftExtended(a)))) && ++wrong <= 3) {
            ADD_FAILURE() << a;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Sums and products that fall on a midpoint of 64-bit neighbours, or just
// beside one: ties go to even, near-ties to their side.
TEST(SoftExtended, TiesAndNearTiesRoundOnce) {
    Operands operands(11);
    int wrong = 0;
    for (int i = 0; i < 200'000; ++i) {
        const long double a = operands.Next(3);
        int exponent = 0;
        std::frexp(a, &exponent);
        const long double half = std::ldexp(1.0L, exponent - 65);
        const long double nudge = std::ldexp(1.0L, exponent - 65 - 62);
        const long double sums[] = {half,         -half,         half + nudge,
                                    half - nudge, -half + nudge, -half - nudge};
        for (const long double b : sums) {
            wrong += SameBits(Native(Op::Add, a, b), Soft(Op::Add, a, b)) ? 0 : 1;
        }
        // An odd significand times 1.5 ends in exactly half a unit.
        const long double odd = Make((operands.Bits() & 1) != 0, 0, operands.Bits() | 1);
        wrong += SameBits(Native(Op::Mul, odd, 1.5L), Soft(Op::Mul, odd, 1.5L)) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
}

// Zeros, infinities, NaN, the ends of the range and the denormals, in every
// operation and comparison with each other.
TEST(SoftExtended, SpecialValuesMatchTheX87) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double values[] = {
        0.0L,     -0.0L,     inf,           -inf,           NAN,
        1.0L,     -1.5L,     3.0L,          LDBL_MAX,       -LDBL_MAX,
        LDBL_MIN, -LDBL_MIN, LDBL_TRUE_MIN, -LDBL_TRUE_MIN, LDBL_MIN * 0.75L};
    for (const long double a : values) {
        EXPECT_TRUE(SameBits(std::sqrt(a), X87(Sqrt(SoftExtended(a))))) << a;
        EXPECT_TRUE(SameBits(-a, X87(-SoftExtended(a)))) << a;
        for (const long double b : values) {
            for (const Op op : {Op::Add, Op::Sub, Op::Mul, Op::Div}) {
                EXPECT_TRUE(SameBits(Native(op, a, b), Soft(op, a, b)))
                    << "op " << int(op) << ": " << a << ", " << b;
            }
            const SoftExtended x = a;
            const SoftExtended y = b;
            const bool native[] = {a == b, a != b, a<b, a> b, a <= b, a >= b};
            const bool soft[] = {x == y, x != y, x<y, x> y, x <= y, x >= y};
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(native[i], soft[i]) << "comparison " << i << ": " << a << ", " << b;
            }
        }
    }
}

// Results that round by what lies far below their last place: a difference
// from a power of two just beyond a half unit, and a product just beyond
// half the smallest denormal, and a quotient just above it.
TEST(SoftExtended, FarBitsDecideTheRounding) {
    const long double justAbove = 1 + 0x1p-63L;
    struct Case {
        Op op;
        long double a, b;
    };
    const Case cases[] = {
        {Op::Sub, 1.0L, std::ldexp(justAbove, -65)},
        {Op::Add, -2.0L, std::ldexp(justAbove, -64)},
        {Op::Mul, std::ldexp(justAbove, -8223), std::ldexp(1 - 0x1p-64L, -8223)},
        {Op::Div, std::ldexp(1 - 0x1p-64L, -8223), std::ldexp(1 - 0x1p-63L, 8223)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameBits(Native(c.op, c.a, c.b), Soft(c.op, c.a, c.b))) << "op " << int(c.op);
    }
}

TEST(SoftExtended, ConversionsFromOtherTypesAreExact) {
    std::mt19937_64 random(3);
    int wrong = 0;
    for (int i = 0; i < 300'000; ++i) {
        // Random bits: every class of float and double, subnormals and NaNs too.
        const auto f = __builtin_bit_cast(float, static_cast<uint32_t>(random()));
        const auto d = __builtin_bit_cast(double, random());
        const auto n = static_cast<int64_t>(random());
        const uint64_t u = random();
        wrong += SameBits(static_cast<long double>(f), X87(f)) ? 0 : 1;
        wrong += SameBits(static_cast<long double>(d), X87(d)) ? 0 : 1;
        wrong += SameBits(static_cast<long double>(n), X87(n)) ? 0 : 1;
        wrong += SameBits(static_cast<long double>(u), X87(u)) ? 0 : 1;
        wrong += SameBits(static_cast<long double>(static_cast<int16_t>(n)),
                          X87(static_cast<int16_t>(n)))
                     ? 0
                     : 1;
    }
    EXPECT_EQ(wrong, 0);
    for (const int64_t n : {INT64_MIN, INT64_MAX, int64_t(0), int64_t(-1)}) {
        EXPECT_TRUE(SameBits(static_cast<long double>(n), X87(n))) << n;
    }
    EXPECT_TRUE(SameBits(1.0L, X87(true)));
    EXPECT_TRUE(SameBits(-0.0L, X87(-0.0f)));
}

TEST(SoftExtended, ConversionsToFloatDoubleAndIntegersMatchTheX87) {
    struct Case {
        int range;
        int centre;
        uint64_t tieMask;  // bits forced to a midpoint of the narrower type
        uint64_t tie;
    };
    // Around one, float's and double's subnormals and their overflow; exact
    // midpoints of float (40 bits dropped) and of double (11 dropped).
    const Case cases[] = {{40, 0, 0, 0},
                          {20, -140, 0, 0},
                          {20, -1060, 0, 0},
                          {10, 128, 0, 0},
                          {10, 1024, 0, 0},
                          {30, 0, (uint64_t(1) << 40) - 1, uint64_t(1) << 39},
                          {30, 0, (uint64_t(1) << 11) - 1, uint64_t(1) << 10},
                          {5, -149, (uint64_t(1) << 40) - 1, uint64_t(1) << 39}};
    Operands operands(5);
    int wrong = 0;
    for (const Case& c : cases) {
        for (int i = 0; i < 200'000; ++i) {
            long double v = operands.Next(c.range, c.centre);
            if (c.tieMask != 0) {
                int exponent = 0;
                const long double fraction = std::frexp(v, &exponent);
                auto significand = static_cast<uint64_t>(std::ldexp(std::fabs(fraction), 64));
                significand = (significand & ~c.tieMask) | c.tie;
                v = std::ldexp(static_cast<long double>(significand), exponent - 64);
                v = fraction < 0 ? -v : v;
            }
            const SoftExtended s = v;
            const float f = static_cast<float>(v);
            const double d = static_cast<double>(v);
            wrong += __builtin_bit_cast(uint32_t, f) ==
                             __builtin_bit_cast(uint32_t, static_cast<float>(s))
                         ? 0
                         : 1;
            wrong += __builtin_bit_cast(uint64_t, d) ==
                             __builtin_bit_cast(uint64_t, static_cast<double>(s))
                         ? 0
                         : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Truncation toward zero, through the whole 64-bit range.
    for (int i = 0; i < 200'000; ++i) {
        const long double v = operands.Next(31, 31);
        if (std::fabs(v) < 0x1p63L) {
            wrong += static_cast<int64_t>(v) == static_cast<int64_t>(SoftExtended(v)) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    for (const long double v : {0.0L, -0.75L, 0.75L, -2.75L, 1.0L, -0x1p63L}) {
        EXPECT_EQ(static_cast<int64_t>(v), static_cast<int64_t>(SoftExtended(v))) << v;
        EXPECT_EQ(static_cast<int16_t>(static_cast<long>(v)),
                  static_cast<int16_t>(SoftExtended(v)));
    }
    // Out of range and NaN give the x87's integer indefinite.
    EXPECT_EQ(static_cast<int64_t>(SoftExtended(0x1p63L)), INT64_MIN);
    EXPECT_EQ(static_cast<int64_t>(SoftExtended(NAN)), INT64_MIN);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(static_cast<float>(SoftExtended(LDBL_MAX)), inf);
    EXPECT_TRUE(std::isnan(static_cast<float>(SoftExtended(NAN))));
    EXPECT_FALSE(static_cast<bool>(SoftExtended(-0.0)));
    EXPECT_TRUE(static_cast<bool>(SoftExtended(0.25)));
}

#ifdef __SIZEOF_FLOAT128__

struct Words {
    uint64_t lo;
    uint64_t hi;
};

// The long double of wasm: binary128 rounded to 64 bits once, and back
// without loss.
TEST(SoftExtended, Binary128RoundsOnceAndReturnsExactly) {
    std::mt19937_64 random(13);
    Operands operands(17);
    int wrong = 0;
    for (int i = 0; i < 300'000; ++i) {
        // Exponents across the whole range; a quarter among the subnormals,
        // which are the x87's denormals, and a quarter just above them.
        Words w{random(), random()};
        const uint64_t field = w.hi >> 48 & 0x7FFF;
        const uint64_t chosen = i % 4 == 0 ? 0 : (i % 4 == 2 ? 1 + field % 80 : field);
        w.hi = (w.hi & ~(uint64_t(0x7FFF) << 48)) | chosen << 48;
        const auto q = __builtin_bit_cast(__float128, w);
        wrong += SameBits(static_cast<long double>(q), X87(SoftExtended::FromBinary128(w.hi, w.lo)))
                     ? 0
                     : 1;
        const long double v = i % 4 == 1 ? operands.Next(40, -16400) : operands.Next(2000);
        Words back{};
        SoftExtended(v).ToBinary128(back.hi, back.lo);
        const auto exact = __builtin_bit_cast(Words, static_cast<__float128>(v));
        wrong += back.hi == exact.hi && back.lo == exact.lo ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    // The literals of the viewer's code, as wasm's compiler makes them.
    for (const int divisor : {10, 1000000}) {
        const auto w = __builtin_bit_cast(Words, static_cast<__float128>(1) / divisor);
        EXPECT_TRUE(SameBits(1.0L / divisor, X87(SoftExtended::FromBinary128(w.hi, w.lo))));
    }
}

#endif

}  // namespace

#endif
