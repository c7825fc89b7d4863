/*
 * Turns 4-bit palette indices into opaque 32-bit pixels and paints an arrow over the result. The
 * two steps share only the output buffer, so the arrow has to be drawn after the conversion, which
 * would overwrite it.
 */
#include "platform/host/frame_convert.h"

#include <cstring>

namespace pc {

namespace {

// 'X' outline, 'O' fill, '.' clear; the tip is the top-left corner.
const char* const kArrow[] = {
    "X...........", "XX..........", "XOX.........", "XOOX........", "XOOOX.......",
    "XOOOOX......", "XOOOOOX.....", "XOOOOOOX....", "XOOOOOOOX...", "XOOOOOOOOX..",
    "XOOOOOOOOOX.", "XOOOOOOXXXXX", "XOOOXOOX....", "XOOXXOOX....", "XOX..XOOX...",
    "XX...XOOX...", "X.....XOOX..", "......XOOX..", ".......XX...",
};

}  // namespace

void ConvertFrame(const uint8_t* pixels, uint32_t* out, size_t count, const uint32_t palette[16]) {
    // Two pixels a look-up: the table holds every pair of colours.
    uint64_t pairs[256];
    // The low nibble is the left pixel: entry 0x21 holds colour 1 in its low half and colour 2 in
    // its high half, which little-endian memory stores in that order.
    for (int i = 0; i < 256; ++i) {
        const uint64_t left = 0xFF000000u | palette[i & 0x0F];
        const uint64_t right = 0xFF000000u | palette[i >> 4];
        pairs[i] = left | right << 32;
    }
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const uint64_t two = pairs[(pixels[i] & 0x0F) | (pixels[i + 1] & 0x0F) << 4];
        std::memcpy(out + i, &two, sizeof two);
    }
    // An odd count leaves one pixel that a pair write would carry past the end.
    if (i < count) {
        out[i] = 0xFF000000u | palette[pixels[i] & 0x0F];
    }
}

void DrawPointer(uint32_t* out, int width, int height, int x, int y) {
    int row = 0;
    for (const char* line : kArrow) {
        // The row advances before the clip test, so skipped rows still count.
        const int py = y + row++;
        if (py < 0 || py >= height) {
            continue;
        }
        for (int col = 0; line[col] != '\0'; ++col) {
            const int px = x + col;
            if (px < 0 || px >= width || line[col] == '.') {
                continue;
            }
            out[py * width + px] = line[col] == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
}

}  // namespace pc
