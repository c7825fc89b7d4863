#include "platform/extended.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef ORB3D_WIDE_REAL

#if LDBL_MANT_DIG != 113
// The C library's binary128 functions beside the x87's long double.
extern "C" __float128 fmaf128(__float128 x, __float128 y, __float128 z);
extern "C" __float128 sqrtf128(__float128 x);
#endif

namespace {

#if LDBL_MANT_DIG == 113
WideReal Fma(WideReal x, WideReal y, WideReal z) {
    return std::fma(x, y, z);
}
WideReal RoughSqrt(WideReal x) {
    return std::sqrt(x);
}
#else
WideReal Fma(WideReal x, WideReal y, WideReal z) {
    return fmaf128(x, y, z);
}
WideReal RoughSqrt(WideReal x) {
    return sqrtf128(x);
}
#endif

// binary128 as two little-endian words: sign, 15 exponent bits and the top
// 48 fraction bits in hi, the other 64 fraction bits in lo. A 64-bit
// significand keeps 63 fraction bits, so the lowest 49 go.
struct Words {
    uint64_t lo;
    uint64_t hi;
};
static_assert(sizeof(WideReal) == sizeof(Words));

constexpr uint64_t kDropped = (uint64_t(1) << 49) - 1;
constexpr uint64_t kHalf = uint64_t(1) << 48;
constexpr uint64_t kLastKept = uint64_t(1) << 49;

Words WordsOf(WideReal v) {
    Words w;
    std::memcpy(&w, &v, sizeof w);
    return w;
}

WideReal RealOf(Words w) {
    WideReal v;
    std::memcpy(&v, &w, sizeof v);
    return v;
}

// Zero, subnormal, infinite or not a number: left as it is.
bool Special(WideReal v) {
    const uint64_t exponent = WordsOf(v).hi >> 48 & 0x7FFF;
    return exponent == 0 || exponent == 0x7FFF;
}

int Sign(WideReal v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Rounds the exact result x of an operation, given its binary128 rounding r
// (within a few units of r's last place) and a function that tells the sign
// of x - m for a 65-bit m. Only the two 64-bit neighbours of r can be the
// answer; the midpoint between them decides, exactly, where a rounding of r
// alone would round twice.
template <class SignAgainst>
WideReal Rounded(WideReal r, SignAgainst signAgainst) {
    if (Special(r)) {
        return r;
    }
    Words t = WordsOf(r);
    if ((t.lo & kDropped) == 0) {
        return r;
    }
    t.lo &= ~kDropped;
    Words m = t;
    m.lo |= kHalf;
    // Above the midpoint in magnitude: the larger neighbour.
    const int side = signAgainst(RealOf(m)) * Sign(r);
    const bool up = side > 0 || (side == 0 && (t.lo & kLastKept) != 0);
    if (up) {
        const uint64_t lo = t.lo + kLastKept;
        t.hi += lo < t.lo ? 1 : 0;
        t.lo = lo;
    }
    return RealOf(t);
}

}  // namespace

WideReal WideRound(WideReal a) {
    return Rounded(a, [a](WideReal m) { return Sign(a - m); });
}

WideReal WideAdd(WideReal a, WideReal b) {
    const WideReal s = a + b;
    // The exact error of the sum (Knuth's two-sum).
    const WideReal bb = s - a;
    const WideReal e = (a - (s - bb)) + (b - bb);
    return Rounded(s, [s, e](WideReal m) { return Sign((s - m) + e); });
}

WideReal WideSub(WideReal a, WideReal b) {
    return WideAdd(a, -b);
}

WideReal WideMul(WideReal a, WideReal b) {
    return Rounded(a * b, [a, b](WideReal m) { return Sign(Fma(a, b, -m)); });
}

WideReal WideDiv(WideReal a, WideReal b) {
    return Rounded(a / b, [a, b](WideReal m) { return Sign(Fma(-m, b, a)) * Sign(b); });
}

WideReal WideSqrt(WideReal a) {
    if (Special(a) || a < 0) {
        return RoughSqrt(a);
    }
    // One Newton step, in case the library's root is only a double's.
    WideReal r = RoughSqrt(a);
    r += Fma(-r, r, a) / (2 * r);
    return Rounded(r, [a](WideReal m) { return Sign(Fma(-m, m, a)); });
}

#endif

#ifdef ORB3D_NATIVE_EXTENDED

Extended Sqrt(Extended a) {
    return Extended::Raw(std::sqrt(a.value_));
}

Extended Acos(Extended a) {
    return Extended::Raw(std::acos(a.value_));
}

Extended Atan2(Extended y, Extended x) {
    return Extended::Raw(std::atan2(y.value_, x.value_));
}

Extended Hypot(Extended x, Extended y) {
    return Extended::Raw(std::hypot(x.value_, y.value_));
}

#else

Extended Sqrt(Extended a) {
    return Extended::Raw(WideSqrt(a.value_));
}

Extended Acos(Extended a) {
    return Extended::Raw(WideRound(std::acos(a.value_)));
}

Extended Atan2(Extended y, Extended x) {
    return Extended::Raw(WideRound(std::atan2(y.value_, x.value_)));
}

Extended Hypot(Extended x, Extended y) {
    return Extended::Raw(WideRound(std::hypot(x.value_, y.value_)));
}

#endif
