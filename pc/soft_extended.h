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

    SoftExtended operator-() const {
        SoftExtended r = *this;
        r.bits_ ^= Wide(1) << kSignBit;
        return r;
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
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
    // The value (hi + rest / 2^64) * 2^(exponent - 63), hi's top bit set,
    // rounded; rest's top bit is the half, and any lower bit stands for all
    // that lies below.
    static SoftExtended Round(bool negative, int32_t exponent, uint64_t hi, uint64_t rest);
    static SoftExtended FromInteger(bool negative, uint64_t magnitude);
    static SoftExtended FromFloatBits(uint32_t bits);
    static SoftExtended FromDoubleBits(uint64_t bits);
    uint32_t FloatBits() const;
    uint64_t DoubleBits() const;
    // An IEEE interchange format of at most 64 bits, with kFraction stored
    // fraction bits and kExponentBits exponent bits.
    template <int kFraction, int kExponentBits>
    static SoftExtended FromNarrow(uint64_t bits);
    template <int kFraction, int kExponentBits>
    uint64_t NarrowBits() const;
    static SoftExtended FromLongDouble(long double value);
    long double ToLongDouble() const;
    int64_t Truncated() const;
    static Order Compare(SoftExtended a, SoftExtended b);

    // One 128-bit word, so that the value is passed in registers: the
    // significand in the low half, then the exponent, the sign and the kind.
    Wide bits_ = Wide(kZero) << kKindBit;
};
