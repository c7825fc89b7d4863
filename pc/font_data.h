// The fonts built into the graphics library, generated at build time by the
// font tools from system font packages.
#pragma once

#include <cstddef>

namespace pc::fonts {

// The small stroked font, as the bytes of a stroke font file (stroke_font.h).
extern const unsigned char kSmallFont[];
extern const size_t kSmallFontSize;

// The default 8 x 8 font for the printable characters from kBitmapFirst on,
// one byte a row, the most significant bit leftmost.
constexpr int kBitmapFirst = 32;
constexpr int kBitmapCount = 95;
extern const unsigned char kBitmapFont[kBitmapCount][8];

}  // namespace pc::fonts
