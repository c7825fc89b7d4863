// The PC's extended real in integers: a sign, a 64-bit significand with its
// leading bit explicit, and a wide exponent. Every result is the x87's: the
// exact value rounded to 64 bits, to nearest, ties to even, onto the x87's
// denormal grid below its smallest normal, and to infinity above its range.
// For machines whose long double is not the x87's; binary128 arithmetic in
// software costs several times as much.
#pragma once

#include <cstdint>
#include <type_traits>

class SoftExtended {
  public:
    constexpr SoftExtended() = default;
    // float, double and the integers up to 64 bits are exact; a long double
    // wider than the x87's is rounded to 64 bits.
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    SoftExtended(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            *this = FromInteger(false, value ? 1 : 0);
        } else if constexpr (std::is_signed_v<T> && std::is_integral_v<T>) {
            const bool negative = value < 0;
            const auto bits = static_cast<uint64_t>(static_cast<int64_t>(value));
            *this = FromInteger(negative, negative ? uint64_t(0) - bits : bits);
        } else if constexpr (std::is_integral_v<T>) {
            *this = FromInteger(false, static_cast<uint64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            *this = FromFloatBits(__builtin_bit_cast(uint32_t, value));
        } else if constexpr (std::is_same_v<T, double>) {
            *this = FromDoubleBits(__builtin_bit_cast(uint64_t, value));
        } else {
            *this = FromLongDouble(value);
        }
    }

    // Floating types round to nearest, ties to even; integers truncate
    // toward zero through 64 signed bits, where a value out of range or NaN
    // gives the x87's "integer indefinite", the smallest 64-bit integer.
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    explicit operator T() const {
        if constexpr (std::is_same_v<T, bool>) {
            return Unpack().kind != kZero;
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(Truncated());
        } else if constexpr (std::is_same_v<T, float>) {
            return __builtin_bit_cast(float, FloatBits());
        } else if constexpr (std::is_same_v<T, double>) {
            return __builtin_bit_cast(double, DoubleBits());
        } else {
            return ToLongDouble();
        }
    }

    // The binary128 form, as two words: sign, exponent and the top 48
    // fraction bits in hi, the other 64 in lo.
    static SoftExtended FromBinary128(uint64_t hi, uint64_t lo);
    void ToBinary128(uint64_t& hi, uint64_t& lo) const;

    [[gnu::always_inline]] SoftExtended operator-() const {
        SoftExtended r = *this;
        r.bits_ ^= Wide(1) << kSignBit;
        return r;
    }

    // Sums, products and comparisons of finite values, and conversions of
    // normal ones, are worked out where they are used: out of line, each
    // would be a call that returns through memory, which in wasm costs as
    // much as the arithmetic. What is left goes to the functions below.
    [[gnu::always_inline]] friend SoftExtended operator+(SoftExtended a, SoftExtended b) {
        const Parts x = a.Unpack();
        const Parts y = b.Unpack();
        if ((x.kind | y.kind) != kFinite) {
            return AddSpecial(a, b);
        }
        return AddFinite(x, y);
    }
    [[gnu::always_inline]] friend SoftExtended operator-(SoftExtended a, SoftExtended b) {
        return a + -b;
    }
    [[gnu::always_inline]] friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
        const Parts x = a.Unpack();
        const Parts y = b.Unpack();
        if ((x.kind | y.kind) != kFinite) {
            return MultiplySpecial(a, b);
        }
        uint64_t hi = 0;
        uint64_t lo = 0;
        Multiply(x.significand, y.significand, hi, lo);
        int32_t exponent = x.exponent + y.exponent + 1;
        if ((hi & kHalf) == 0) {
            hi = hi << 1 | lo >> 63;
            lo <<= 1;
            --exponent;
        }
        return RoundNear(x.negative != y.negative, exponent, hi, lo);
    }
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    // Correctly rounded, as the x87's square root.
    friend SoftExtended Sqrt(SoftExtended a);

    friend bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == kEqual; }
    friend bool operator!=(SoftExtended a, SoftExtended b) { return Compare(a, b) != kEqual; }
    friend bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == kLess; }
    friend bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == kGreater; }
    friend bool operator<=(SoftExtended a, SoftExtended b) {
        const Order o = Compare(a, b);
        return o == kLess || o == kEqual;
    }
    friend bool operator>=(SoftExtended a, SoftExtended b) {
        const Order o = Compare(a, b);
        return o == kGreater || o == kEqual;
    }

  private:
    using Wide = unsigned __int128;

    // kFinite is 0, so that one test of two kinds or'ed finds the usual case.
    enum Kind : uint8_t { kFinite = 0, kZero = 1, kInfinite = 2, kNaN = 4 };
    enum Order : uint8_t { kLess, kEqual, kGreater, kUnordered };

    // The x87's exponents of normal numbers; smaller ones are its denormals.
    static constexpr int32_t kMinExponent = -16382;
    static constexpr int32_t kMaxExponent = 16383;

    struct Parts {
        // A finite value is significand * 2^(exponent - 63) with the
        // significand's top bit set, denormals of the x87 included.
        uint64_t significand;
        int32_t exponent;
        bool negative;
        Kind kind;
    };
    static constexpr int kSignBit = 96;
    static constexpr int kKindBit = 104;

    static SoftExtended Pack(const Parts& p) {
        SoftExtended r;
        const uint64_t head = uint64_t(static_cast<uint32_t>(p.exponent)) |
                              uint64_t(p.negative ? 1 : 0) << (kSignBit - 64) |
                              uint64_t(p.kind) << (kKindBit - 64);
        r.bits_ = Wide(head) << 64 | p.significand;
        return r;
    }
    Parts Unpack() const {
        const auto head = static_cast<uint64_t>(bits_ >> 64);
        return {static_cast<uint64_t>(bits_), static_cast<int32_t>(static_cast<uint32_t>(head)),
                (head >> (kSignBit - 64) & 1) != 0, static_cast<Kind>(head >> (kKindBit - 64))};
    }
    static SoftExtended Special(bool negative, Kind kind) { return Pack({0, 0, negative, kind}); }
    static constexpr uint64_t kHalf = uint64_t(1) << 63;
    // The value (hi + rest / 2^64) * 2^(exponent - 63), hi's top bit set,
    // rounded; rest's top bit is the half, and any lower bit stands for all
    // that lies below.
    static SoftExtended Round(bool negative, int32_t exponent, uint64_t hi, uint64_t rest);
    // The same, where the result stays a normal number without leaving Round.
    [[gnu::always_inline]] static SoftExtended RoundNear(bool negative, int32_t exponent,
                                                         uint64_t hi, uint64_t rest) {
        if (exponent < kMinExponent || exponent >= kMaxExponent) {
            return Round(negative, exponent, hi, rest);
        }
        if (rest > kHalf || (rest == kHalf && (hi & 1) != 0)) {
            ++hi;
            if (hi == 0) {
                hi = kHalf;
                ++exponent;
            }
        }
        return Pack({hi, exponent, negative, kFinite});
    }
    // Shifts hi:lo left until hi's top bit is set; returns by how much.
    [[gnu::always_inline]] static int Normalize(uint64_t& hi, uint64_t& lo) {
        int shift = 0;
        if (hi == 0) {
            hi = lo;
            lo = 0;
            shift = 64;
        }
        const int lead = __builtin_clzll(hi);
        if (lead != 0) {
            hi = hi << lead | lo >> (64 - lead);
            lo <<= lead;
        }
        return shift + lead;
    }
    // The 128-bit product in 32-bit pieces: wasm has no wide multiply, and a
    // 128-bit one by library call costs more.
    [[gnu::always_inline]] static void Multiply(uint64_t a, uint64_t b, uint64_t& hi,
                                                uint64_t& lo) {
        const uint64_t a0 = a & 0xFFFFFFFFu;
        const uint64_t a1 = a >> 32;
        const uint64_t b0 = b & 0xFFFFFFFFu;
        const uint64_t b1 = b >> 32;
        const uint64_t p00 = a0 * b0;
        const uint64_t p01 = a0 * b1;
        const uint64_t p10 = a1 * b0;
        const uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        lo = middle << 32 | (p00 & 0xFFFFFFFFu);
        hi = a1 * b1 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    }
    [[gnu::always_inline]] static SoftExtended AddFinite(Parts a, Parts b) {
        if (a.exponent < b.exponent ||
            (a.exponent == b.exponent && a.significand < b.significand)) {
            const Parts t = a;
            a = b;
            b = t;
        }
        // b aligned to a in two words below a's significand; what it loses
        // beyond them is kept as one bit at the bottom, far below where the
        // result rounds.
        const auto distance = static_cast<uint32_t>(a.exponent - b.exponent);
        uint64_t yHi = 0;
        uint64_t yLo = 1;
        if (distance == 0) {
            yHi = b.significand;
            yLo = 0;
        } else if (distance < 64) {
            yHi = b.significand >> distance;
            yLo = b.significand << (64 - distance);
        } else if (distance == 64) {
            yLo = b.significand;
        } else if (distance < 128) {
            yLo = b.significand >> (distance - 64);
            if (b.significand << (128 - distance) != 0) {
                yLo |= 1;
            }
        }
        int32_t exponent = a.exponent;
        uint64_t hi = 0;
        uint64_t lo = 0;
        if (a.negative == b.negative) {
            lo = yLo;
            hi = a.significand + yHi;
            if (hi < yHi) {
                lo = lo >> 1 | (lo & 1) | hi << 63;
                hi = hi >> 1 | kHalf;
                ++exponent;
            }
        } else {
            lo = 0 - yLo;
            hi = a.significand - yHi - (yLo != 0 ? 1 : 0);
            if ((hi | lo) == 0) {
                return Special(false, kZero);
            }
            exponent -= Normalize(hi, lo);
        }
        return RoundNear(a.negative, exponent, hi, lo);
    }
    // The sum, product or order of two values one of which is not finite.
    static SoftExtended AddSpecial(SoftExtended a, SoftExtended b);
    static SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b);
    static Order CompareSpecial(const Parts& x, const Parts& y);

    static SoftExtended FromInteger(bool negative, uint64_t magnitude) {
        if (magnitude == 0) {
            return Special(false, kZero);
        }
        const int lead = __builtin_clzll(magnitude);
        return Pack({magnitude << lead, 63 - lead, negative, kFinite});
    }
    static SoftExtended FromFloatBits(uint32_t bits) { return FromNarrow<23, 8>(bits); }
    static SoftExtended FromDoubleBits(uint64_t bits) { return FromNarrow<52, 11>(bits); }
    uint32_t FloatBits() const { return static_cast<uint32_t>(NarrowBits<23, 8>()); }
    uint64_t DoubleBits() const { return NarrowBits<52, 11>(); }
    // An IEEE interchange format of at most 64 bits, with kFraction stored
    // fraction bits and kExponentBits exponent bits; its normal numbers here,
    // the rest by FromNarrowRest.
    template <int kFraction, int kExponentBits>
    [[gnu::always_inline]] static SoftExtended FromNarrow(uint64_t bits) {
        constexpr int32_t kBias = (1 << (kExponentBits - 1)) - 1;
        constexpr int32_t kTop = (1 << kExponentBits) - 1;
        const auto field = static_cast<int32_t>(bits >> kFraction & kTop);
        if (field == 0 || field == kTop) {
            return FromNarrowRest<kFraction, kExponentBits>(bits);
        }
        const bool negative = (bits >> (kFraction + kExponentBits) & 1) != 0;
        const uint64_t fraction = bits & ((uint64_t(1) << kFraction) - 1);
        return Pack({(fraction | uint64_t(1) << kFraction) << (63 - kFraction), field - kBias,
                     negative, kFinite});
    }
    template <int kFraction, int kExponentBits>
    static SoftExtended FromNarrowRest(uint64_t bits);
    // Into that format; a finite value that stays a normal number there
    // here, the rest by NarrowBitsRest.
    template <int kFraction, int kExponentBits>
    [[gnu::always_inline]] uint64_t NarrowBits() const {
        constexpr int32_t kBias = (1 << (kExponentBits - 1)) - 1;
        constexpr int32_t kTop = (1 << kExponentBits) - 1;
        constexpr int kDropped = 63 - kFraction;
        const Parts p = Unpack();
        const int32_t field = p.exponent + kBias;
        if (p.kind != kFinite || field < 1 || field >= kTop) {
            return NarrowBitsRest<kFraction, kExponentBits>();
        }
        // The kept significand carries its leading bit into the exponent
        // field, and a carry out of rounding moves on to the next exponent.
        const uint64_t top = p.significand >> kDropped;
        const uint64_t rest = p.significand << (64 - kDropped);
        const bool up = rest > kHalf || (rest == kHalf && (top & 1) != 0);
        const uint64_t result = top + (up ? 1 : 0) + (uint64_t(field - 1) << kFraction);
        const uint64_t sign = uint64_t(p.negative ? 1 : 0) << (kFraction + kExponentBits);
        return (result >> kFraction) >= uint64_t(kTop) ? sign | uint64_t(kTop) << kFraction
                                                       : sign | result;
    }
    template <int kFraction, int kExponentBits>
    uint64_t NarrowBitsRest() const;
    static SoftExtended FromLongDouble(long double value);
    long double ToLongDouble() const;
    [[gnu::always_inline]] int64_t Truncated() const {
        constexpr int64_t kIndefinite = INT64_MIN;
        const Parts p = Unpack();
        switch (p.kind) {
            case kZero:
                return 0;
            case kInfinite:
            case kNaN:
                return kIndefinite;
            case kFinite:
                break;
        }
        if (p.exponent < 0) {
            return 0;
        }
        if (p.exponent >= 63) {
            return kIndefinite;
        }
        const uint64_t magnitude = p.significand >> (63 - p.exponent);
        return p.negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    }
    [[gnu::always_inline]] static Order Compare(SoftExtended a, SoftExtended b) {
        const Parts x = a.Unpack();
        const Parts y = b.Unpack();
        if ((x.kind | y.kind) != kFinite) {
            return CompareSpecial(x, y);
        }
        // Normalised, so that the exponent orders first and the
        // significand next; a negative pair orders the other way.
        if (x.negative != y.negative) {
            return x.negative ? kLess : kGreater;
        }
        if (x.exponent == y.exponent && x.significand == y.significand) {
            return kEqual;
        }
        const bool below =
            x.exponent != y.exponent ? x.exponent < y.exponent : x.significand < y.significand;
        return below != x.negative ? kLess : kGreater;
    }

    // One 128-bit word, so that the value is passed in registers: the
    // significand in the low half, then the exponent, the sign and the kind.
    Wide bits_ = Wide(kZero) << kKindBit;
};
