// Turning the palette-index screen into the host's 32-bit pixels, and the
// mouse driver's arrow drawn above them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// count palette indices to ARGB8888 (alpha 0xFF) through a 0xRRGGBB palette.
void ConvertFrame(const uint8_t* pixels, uint32_t* out, size_t count, const uint32_t palette[16]);

// The arrow with its tip at (x, y), clipped to the width x height picture.
void DrawPointer(uint32_t* out, int width, int height, int x, int y);

}  // namespace pc
