// The PC's extended real: a 64-bit significand with a 15-bit exponent, every
// result rounded to nearest, ties to even, as the x87 computes. Where long
// double is that format the type is long double and costs nothing; where long
// double is wider (IEEE binary128, as in wasm) each result is computed wide
// and rounded to 64 bits, which gives the x87's numbers for +, -, *, / and
// square root of normal numbers.
#pragma once

#include <cfloat>
#include <type_traits>

#if LDBL_MANT_DIG == 64
#define ORB3D_NATIVE_EXTENDED 1
#endif

// A binary128 type where this compiler has one: long double itself, or the
// wider type beside the x87's.
#if LDBL_MANT_DIG == 113
#define ORB3D_WIDE_REAL 1
using WideReal = long double;
#elif defined(__SIZEOF_FLOAT128__) && (defined(__x86_64__) || defined(__i386__))
#define ORB3D_WIDE_REAL 1
using WideReal = __float128;
#endif

#ifdef ORB3D_WIDE_REAL
// A binary128 operation rounded to a 64-bit significand as the x87 rounds.
// Operands must already hold 64-bit significands.
WideReal WideAdd(WideReal a, WideReal b);
WideReal WideSub(WideReal a, WideReal b);
WideReal WideMul(WideReal a, WideReal b);
WideReal WideDiv(WideReal a, WideReal b);
WideReal WideSqrt(WideReal a);
// Any binary128 value rounded to a 64-bit significand.
WideReal WideRound(WideReal a);
#endif

class Extended {
  public:
    constexpr Extended() = default;
    // float, double and the integers up to 64 bits are exact.
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    constexpr Extended(T value) : value_(static_cast<long double>(value)) {}
#ifndef ORB3D_NATIVE_EXTENDED
    // A wider long double is rounded to 64 bits.
    Extended(long double value) : value_(WideRound(value)) {}
#endif

    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    explicit constexpr operator T() const {
        return static_cast<T>(value_);
    }
    long double value() const {
        return value_;
    }

    Extended operator-() const {
        return Raw(-value_);
    }
    Extended operator+() const {
        return *this;
    }

#ifdef ORB3D_NATIVE_EXTENDED
    friend Extended operator+(Extended a, Extended b) {
        return Raw(a.value_ + b.value_);
    }
    friend Extended operator-(Extended a, Extended b) {
        return Raw(a.value_ - b.value_);
    }
    friend Extended operator*(Extended a, Extended b) {
        return Raw(a.value_ * b.value_);
    }
    friend Extended operator/(Extended a, Extended b) {
        return Raw(a.value_ / b.value_);
    }
#else
    friend Extended operator+(Extended a, Extended b) {
        return Raw(WideAdd(a.value_, b.value_));
    }
    friend Extended operator-(Extended a, Extended b) {
        return Raw(WideSub(a.value_, b.value_));
    }
    friend Extended operator*(Extended a, Extended b) {
        return Raw(WideMul(a.value_, b.value_));
    }
    friend Extended operator/(Extended a, Extended b) {
        return Raw(WideDiv(a.value_, b.value_));
    }
#endif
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

    friend bool operator==(Extended a, Extended b) {
        return a.value_ == b.value_;
    }
    friend bool operator!=(Extended a, Extended b) {
        return a.value_ != b.value_;
    }
    friend bool operator<(Extended a, Extended b) {
        return a.value_ < b.value_;
    }
    friend bool operator>(Extended a, Extended b) {
        return a.value_ > b.value_;
    }
    friend bool operator<=(Extended a, Extended b) {
        return a.value_ <= b.value_;
    }
    friend bool operator>=(Extended a, Extended b) {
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
    static Extended Raw(long double value) {
        Extended e;
        e.value_ = value;
        return e;
    }

    long double value_ = 0;
};
