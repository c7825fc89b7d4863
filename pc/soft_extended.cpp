#include "pc/soft_extended.h"

#include <bit>
#include <cfloat>
#include <cstring>
#include <utility>

// Only 64-bit words are shifted by a variable count: wasm shifts 128 bits by
// library call.

namespace {

using Wide = unsigned __int128;

constexpr uint64_t kHalf = uint64_t(1) << 63;

// (hi * 2^64 + lo) / d for d >= 2^63 and hi < d, in two 32-bit quotient
// digits, each estimated from d's top half and corrected (Knuth's
// algorithm D); the remainder goes to rem.
uint64_t Divide(uint64_t hi, uint64_t lo, uint64_t d, uint64_t& rem) {
    constexpr uint64_t kBase = uint64_t(1) << 32;
    const uint64_t d1 = d >> 32;
    const uint64_t d0 = d & 0xFFFFFFFFu;
    auto digit = [&](uint64_t top, uint64_t next) {
        uint64_t q = top / d1;
        uint64_t r = top - q * d1;
        while (q >= kBase || q * d0 > (r << 32 | next)) {
            --q;
            r += d1;
            if (r >= kBase) {
                break;
            }
        }
        return q;
    };
    const uint64_t l1 = lo >> 32;
    const uint64_t l0 = lo & 0xFFFFFFFFu;
    const uint64_t q1 = digit(hi, l1);
    // Exact modulo 2^64: the true difference is below d.
    const uint64_t middle = (hi << 32 | l1) - q1 * d;
    const uint64_t q0 = digit(middle, l0);
    rem = (middle << 32 | l0) - q0 * d;
    return q1 << 32 | q0;
}

// The rest word for a remainder r of a divisor d (r < d): above or below
// the half. A quotient of two 64-bit significands never lies on it.
uint64_t RestOf(uint64_t r, uint64_t d) {
    if (r == 0) {
        return 0;
    }
    return r < d - r ? 1 : kHalf | 1;
}

// Rounds the top bits of a significand whose lowest `dropped` bits go,
// to nearest, ties to even; the result may carry into one more bit.
uint64_t RoundAway(uint64_t significand, int dropped) {
    if (dropped <= 0) {
        return significand;
    }
    if (dropped > 64) {
        return 0;
    }
    const uint64_t top = dropped == 64 ? 0 : significand >> dropped;
    const uint64_t rest = dropped == 64 ? significand : significand << (64 - dropped);
    const bool up = rest > kHalf || (rest == kHalf && (top & 1) != 0);
    return top + (up ? 1 : 0);
}

}  // namespace

SoftExtended SoftExtended::Round(bool negative, int32_t exponent, uint64_t hi, uint64_t rest) {
    if (exponent < kMinExponent) {
        // The x87's denormals keep fewer bits: shift onto their grid first.
        const int32_t shift = kMinExponent - exponent;
        const uint64_t below = rest != 0 ? 1 : 0;
        if (shift < 64) {
            rest = hi << (64 - shift) | below;
            hi >>= shift;
        } else {
            rest = shift == 64 ? hi | below : 1;
            hi = 0;
        }
        exponent = kMinExponent;
    }
    if (rest > kHalf || (rest == kHalf && (hi & 1) != 0)) {
        ++hi;
        if (hi == 0) {
            hi = kHalf;
            ++exponent;
        }
    }
    if (hi == 0) {
        return Special(negative, kZero);
    }
    if (exponent > kMaxExponent) {
        return Special(negative, kInfinite);
    }
    const int lead = std::countl_zero(hi);
    return Pack({hi << lead, exponent - lead, negative, kFinite});
}

template <int kFraction, int kExponentBits>
SoftExtended SoftExtended::FromNarrowRest(uint64_t bits) {
    constexpr int32_t kBias = (1 << (kExponentBits - 1)) - 1;
    constexpr int32_t kTop = (1 << kExponentBits) - 1;
    const bool negative = (bits >> (kFraction + kExponentBits) & 1) != 0;
    const auto field = static_cast<int32_t>(bits >> kFraction & kTop);
    const uint64_t fraction = bits & ((uint64_t(1) << kFraction) - 1);
    if (field == kTop) {
        return Special(negative, fraction != 0 ? kNaN : kInfinite);
    }
    if (fraction == 0) {
        return Special(negative, kZero);
    }
    // A subnormal: fraction * 2^(1 - kBias - kFraction); every one fits.
    const int lead = std::countl_zero(fraction);
    return Pack({fraction << lead, 1 - kBias - kFraction - lead + 63, negative, kFinite});
}

template <int kFraction, int kExponentBits>
uint64_t SoftExtended::NarrowBitsRest() const {
    constexpr int32_t kBias = (1 << (kExponentBits - 1)) - 1;
    constexpr int32_t kTop = (1 << kExponentBits) - 1;
    const Parts p = Unpack();
    const uint64_t sign = uint64_t(p.negative ? 1 : 0) << (kFraction + kExponentBits);
    const uint64_t infinity = sign | uint64_t(kTop) << kFraction;
    switch (p.kind) {
        case kZero:
            return sign;
        case kInfinite:
            return infinity;
        case kNaN:
            return infinity | uint64_t(1) << (kFraction - 1);
        case kFinite:
            break;
    }
    int32_t field = p.exponent + kBias;
    if (field >= kTop) {
        return infinity;
    }
    // Below the format's smallest normal its subnormals keep fewer bits.
    int32_t kept = kFraction + 1;
    if (field < 1) {
        kept -= 1 - field;
        field = 0;
    }
    // The kept significand carries its leading bit into the exponent field,
    // and a carry out of rounding moves on to the next exponent.
    uint64_t result = RoundAway(p.significand, 64 - kept);
    result += field == 0 ? 0 : uint64_t(field - 1) << kFraction;
    return (result >> kFraction) >= uint64_t(kTop) ? infinity : sign | result;
}

template SoftExtended SoftExtended::FromNarrowRest<23, 8>(uint64_t bits);
template SoftExtended SoftExtended::FromNarrowRest<52, 11>(uint64_t bits);
template uint64_t SoftExtended::NarrowBitsRest<23, 8>() const;
template uint64_t SoftExtended::NarrowBitsRest<52, 11>() const;

// binary128 has the x87's exponent range and 112 fraction bits: 48 in hi
// below sign and exponent, 64 in lo.
SoftExtended SoftExtended::FromBinary128(uint64_t hi, uint64_t lo) {
    constexpr uint64_t kFractionHi = (uint64_t(1) << 48) - 1;
    const bool negative = (hi >> 63) != 0;
    const auto field = static_cast<int32_t>(hi >> 48 & 0x7FFF);
    uint64_t top = hi & kFractionHi;
    if (field == 0x7FFF) {
        return Special(negative, (top | lo) != 0 ? kNaN : kInfinite);
    }
    if (field == 0 && (top | lo) == 0) {
        return Special(negative, kZero);
    }
    int32_t exponent = kMinExponent;
    if (field != 0) {
        exponent = field - 16383;
        top |= uint64_t(1) << 48;
    }
    // The 113-bit significand, its leading bit at bit 48 of top when normal.
    const int shift = Normalize(top, lo);
    return Round(negative, exponent + 15 - shift, top, lo);
}

void SoftExtended::ToBinary128(uint64_t& hi, uint64_t& lo) const {
    const Parts p = Unpack();
    hi = p.negative ? kHalf : 0;
    lo = 0;
    switch (p.kind) {
        case kZero:
            return;
        case kInfinite:
            hi |= uint64_t(0x7FFF) << 48;
            return;
        case kNaN:
            hi |= uint64_t(0xFFFF) << 47;
            return;
        case kFinite:
            break;
    }
    int32_t field = p.exponent + 16383;
    uint64_t top = p.significand >> 15;
    uint64_t bottom = p.significand << 49;
    if (field < 1) {
        // The x87's denormals are binary128 subnormals: at most 63 places.
        const int shift = 1 - field;
        bottom = bottom >> shift | top << (64 - shift);
        top >>= shift;
        field = 0;
    }
    hi |= uint64_t(field) << 48 | (top & ((uint64_t(1) << 48) - 1));
    lo = bottom;
}

#if LDBL_MANT_DIG == 64

// The x87's own 80 bits: the significand with its leading bit, then sign
// and exponent.
SoftExtended SoftExtended::FromLongDouble(long double value) {
    uint64_t significand = 0;
    uint16_t top = 0;
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&top, bytes + 8, 2);
    const bool negative = (top & 0x8000) != 0;
    const int32_t field = top & 0x7FFF;
    if (field == 0x7FFF) {
        return Special(negative, significand << 1 != 0 ? kNaN : kInfinite);
    }
    if (significand == 0) {
        return Special(negative, kZero);
    }
    const int lead = std::countl_zero(significand);
    return Pack({significand << lead, (field == 0 ? kMinExponent : field - 16383) - lead, negative,
                 kFinite});
}

long double SoftExtended::ToLongDouble() const {
    const Parts p = Unpack();
    uint64_t significand = 0;
    int32_t field = 0;
    switch (p.kind) {
        case kZero:
            break;
        case kInfinite:
            significand = kHalf;
            field = 0x7FFF;
            break;
        case kNaN:
            significand = kHalf | kHalf >> 1;
            field = 0x7FFF;
            break;
        case kFinite:
            significand = p.significand;
            field = p.exponent + 16383;
            if (field < 1) {
                significand >>= 1 - field;
                field = 0;
            }
            break;
    }
    const auto top = static_cast<uint16_t>((p.negative ? 0x8000 : 0) | field);
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &top, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

#elif LDBL_MANT_DIG == 113

// binary128 as two little-endian words.
struct LongDoubleWords {
    uint64_t lo;
    uint64_t hi;
};
static_assert(sizeof(long double) == sizeof(LongDoubleWords));

SoftExtended SoftExtended::FromLongDouble(long double value) {
    const auto w = __builtin_bit_cast(LongDoubleWords, value);
    return FromBinary128(w.hi, w.lo);
}

long double SoftExtended::ToLongDouble() const {
    LongDoubleWords w{};
    ToBinary128(w.hi, w.lo);
    return __builtin_bit_cast(long double, w);
}

#else
#error "long double is neither the x87's nor binary128"
#endif

SoftExtended::Order SoftExtended::CompareSpecial(const Parts& x, const Parts& y) {
    if (((x.kind | y.kind) & kNaN) != 0) {
        return kUnordered;
    }
    auto signOf = [](const Parts& v) { return v.kind == kZero ? 0 : (v.negative ? -1 : 1); };
    const int sx = signOf(x);
    const int sy = signOf(y);
    if (sx != sy) {
        return sx < sy ? kLess : kGreater;
    }
    if (sx == 0) {
        return kEqual;
    }
    int magnitude = 0;
    if (x.kind == kInfinite || y.kind == kInfinite) {
        magnitude = (x.kind == kInfinite ? 1 : 0) - (y.kind == kInfinite ? 1 : 0);
    } else if (x.exponent != y.exponent) {
        magnitude = x.exponent < y.exponent ? -1 : 1;
    } else if (x.significand != y.significand) {
        magnitude = x.significand < y.significand ? -1 : 1;
    }
    magnitude *= sx;
    return magnitude < 0 ? kLess : (magnitude > 0 ? kGreater : kEqual);
}

SoftExtended SoftExtended::AddSpecial(SoftExtended left, SoftExtended right) {
    const Parts a = left.Unpack();
    const Parts b = right.Unpack();
    if (a.kind == kNaN || b.kind == kNaN) {
        return a.kind == kNaN ? left : right;
    }
    if (a.kind == kInfinite) {
        const bool opposite = b.kind == kInfinite && a.negative != b.negative;
        return opposite ? Special(true, kNaN) : left;
    }
    if (b.kind == kInfinite) {
        return right;
    }
    if (a.kind == kZero && b.kind == kZero) {
        return Special(a.negative && b.negative, kZero);
    }
    return a.kind == kZero ? right : left;
}

SoftExtended SoftExtended::MultiplySpecial(SoftExtended left, SoftExtended right) {
    const Parts a = left.Unpack();
    const Parts b = right.Unpack();
    if (a.kind == kNaN || b.kind == kNaN) {
        return a.kind == kNaN ? left : right;
    }
    if ((a.kind | b.kind) == (kInfinite | kZero)) {
        return Special(true, kNaN);
    }
    return Special(a.negative != b.negative,
                   ((a.kind | b.kind) & kInfinite) != 0 ? kInfinite : kZero);
}

SoftExtended operator/(SoftExtended left, SoftExtended right) {
    using S = SoftExtended;
    const S::Parts a = left.Unpack();
    const S::Parts b = right.Unpack();
    const bool negative = a.negative != b.negative;
    if ((a.kind | b.kind) != S::kFinite) {
        if (a.kind == S::kNaN || b.kind == S::kNaN) {
            return a.kind == S::kNaN ? left : right;
        }
        if (a.kind == b.kind) {
            return S::Special(true, S::kNaN);
        }
        const bool infinite = a.kind == S::kInfinite || b.kind == S::kZero;
        return S::Special(negative, infinite ? S::kInfinite : S::kZero);
    }
    int32_t exponent = a.exponent - b.exponent;
    uint64_t hi = a.significand;
    uint64_t lo = 0;
    if (a.significand >= b.significand) {
        hi = a.significand >> 1;
        lo = a.significand << 63;
    } else {
        --exponent;
    }
    uint64_t rem = 0;
    const uint64_t q = Divide(hi, lo, b.significand, rem);
    return S::Round(negative, exponent, q, RestOf(rem, b.significand));
}

SoftExtended Sqrt(SoftExtended value) {
    using S = SoftExtended;
    const S::Parts a = value.Unpack();
    if (a.kind == S::kNaN || a.kind == S::kZero) {
        return value;
    }
    if (a.negative) {
        return S::Special(true, S::kNaN);
    }
    if (a.kind == S::kInfinite) {
        return value;
    }
    // The root of significand * 2^(exponent - 63) is that of a 128-bit n
    // with its exponent halved: n is the significand shifted by 63 or 64.
    const bool odd = (a.exponent & 1) != 0;
    Wide n = odd ? Wide(a.significand) << 64 : Wide(a.significand) << 63;
    // Digit by digit: root ends as the floor of the root of n, and n as
    // what is left of it.
    Wide root = 0;
    for (Wide bit = Wide(1) << 126; bit != 0; bit >>= 2) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    const auto r = static_cast<uint64_t>(root);
    // Rounds up when n exceeds r * r + r + 1/4; it never lies on the half.
    const uint64_t rest = n == 0 ? 0 : (n > r ? kHalf | 1 : 1);
    return S::Round(false, a.exponent >> 1, r, rest);
}
