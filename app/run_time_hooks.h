// The run-time library's error hooks: the floating-point exception signal and
// the math-error callback of the library's math functions.
#pragma once

#include <cstdint>

// Installs FloatingPointError for SIGFPE. The emulated PC keeps floating-point
// traps off, so what raises the signal here is an integer division by zero
// or an explicit raise(SIGFPE).
void InstallFloatingPointHandler();
void FloatingPointError(int signalNumber);

// The error record a math function hands to MathError.
struct MathErrorRecord {
    int type;  // kMathDomain, or another kind of error
    const char* name;
    double arg1;
    double arg2;
    double result;  // what the failing function returns
};
constexpr int kMathDomain = 1;

// Called by the viewer's wrappers of arccos and sqrt on an argument out of
// range. A domain error prints the function's name and a bell, sets the
// result to 1.0 and returns 1 (handled); any other error returns 0, leaving
// the wrapper's default handling.
int MathError(MathErrorRecord* record);
