// The drawing state as gtest prints it.
#pragma once

#include <ostream>

#include "gfx/drawing_state.h"

inline std::ostream& operator<<(std::ostream& os, const DrawingState& s) {
    char text[200];
    s.Describe(text, sizeof text);
    return os << text;
}
