// Turning the palette-index screen into the host's 32-bit pixels, and the
// mouse driver's arrow drawn above them or made into a cursor image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/dirty_map.h"

namespace pc {

// The 16 colours as 32-bit pixels of the output, singly and as every pair
// (the left pixel in the low half), so that one look-up converts two.
struct PaletteTable {
    uint32_t single[16];
    uint64_t pairs[256];
};

// colours are already in the output's pixel format.
void MakePaletteTable(const uint32_t colours[16], PaletteTable* table);

// count palette indices to ARGB8888 (alpha 0xFF) through a 0xRRGGBB palette.
void ConvertFrame(const uint8_t* pixels, uint32_t* out, size_t count, const uint32_t palette[16]);
void ConvertFrame(const uint8_t* pixels, uint32_t* out, size_t count, const PaletteTable& table);

// The screen pixels of r, each as a scale x scale block, into an output
// whose rows are pitch bytes apart; out is where the block of (r.x1, r.y1)
// goes.
void ConvertRect(const uint8_t* pixels, const DirtyRect& r, int scale, const PaletteTable& table,
                 uint8_t* out, ptrdiff_t pitch);

// Within the tiles of changed, the boxes around the pixels that differ from
// shown (both whole screens), one box at most a run of tiles, appended to
// out; shown takes the new pixels.
void TakeChanges(const uint8_t* pixels, uint8_t* shown, const DirtyMap& changed,
                 std::vector<DirtyRect>* out);

constexpr int kArrowWidth = 12;
constexpr int kArrowHeight = 19;

// The arrow with its tip at (x, y), clipped to the width x height picture.
void DrawPointer(uint32_t* out, int width, int height, int x, int y);
// The same arrow at scale as ARGB8888 with clear pixels transparent, for a
// cursor of the host: (kArrowWidth * scale) x (kArrowHeight * scale) pixels.
void ArrowImage(int scale, uint32_t* out);

}  // namespace pc
