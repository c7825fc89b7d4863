// The PC's extended real: a 64-bit significand with a 15-bit exponent, every
// result rounded to nearest, ties to even, as the x87 computes. Where long
// double is that format the type is long double and costs nothing; elsewhere
// (IEEE binary128 in wasm) it is SoftExtended, the same numbers computed in
// integers.
#pragma once

#include <cfloat>
#include <type_traits>

#include "pc/soft_extended.h"

#if LDBL_MANT_DIG == 64
#define ORB3D_NATIVE_EXTENDED 1
#endif

class Extended {
  public:
#ifdef ORB3D_NATIVE_EXTENDED
    using Value = long double;
#else
    using Value = SoftExtended;
#endif

    constexpr Extended() = default;
    // float, double and the integers up to 64 bits are exact; a wider long
    // double is rounded to 64 bits.
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    constexpr Extended(T value) : value_(static_cast<Value>(value)) {}

    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    explicit constexpr operator T() const {
        return static_cast<T>(value_);
    }
    long double value() const {
        return static_cast<long double>(value_);
    }

    Extended operator-() const {
        return Raw(-value_);
    }
    Extended operator+() const {
        return *this;
    }

    [[gnu::always_inline]] friend Extended operator+(Extended a, Extended b) {
        return Raw(a.value_ + b.value_);
    }
    [[gnu::always_inline]] friend Extended operator-(Extended a, Extended b) {
        return Raw(a.value_ - b.value_);
    }
    [[gnu::always_inline]] friend Extended operator*(Extended a, Extended b) {
        return Raw(a.value_ * b.value_);
    }
    [[gnu::always_inline]] friend Extended operator/(Extended a, Extended b) {
        return Raw(a.value_ / b.value_);
    }
    Extended& operator+=(Extended b) {
        return *this = *this + b;
    }
    Extended& operator-=(Extended b) {
        return *this = *this - b;
    }
    Extended& operator*=(Extended b) {
        return *this = *this * b;
    }
    Extended& operator/=(Extended b) {
        return *this = *this / b;
    }

    [[gnu::always_inline]] friend bool operator==(Extended a, Extended b) {
        return a.value_ == b.value_;
    }
    [[gnu::always_inline]] friend bool operator!=(Extended a, Extended b) {
        return a.value_ != b.value_;
    }
    [[gnu::always_inline]] friend bool operator<(Extended a, Extended b) {
        return a.value_ < b.value_;
    }
    [[gnu::always_inline]] friend bool operator>(Extended a, Extended b) {
        return a.value_ > b.value_;
    }
    [[gnu::always_inline]] friend bool operator<=(Extended a, Extended b) {
        return a.value_ <= b.value_;
    }
    [[gnu::always_inline]] friend bool operator>=(Extended a, Extended b) {
        return a.value_ >= b.value_;
    }

    // Correctly rounded, as the x87's square root.
    friend Extended Sqrt(Extended a);
    // These come from the C library in long double, rounded to 64 bits;
    // the last bit may differ from the x87's own library.
    friend Extended Acos(Extended a);
    friend Extended Atan2(Extended y, Extended x);
    friend Extended Hypot(Extended x, Extended y);

  private:
    static Extended Raw(Value value) {
        Extended e;
        e.value_ = value;
        return e;
    }

    Value value_{};
};
