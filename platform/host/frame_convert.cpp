#include "platform/host/frame_convert.h"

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
    uint32_t lut[16];
    for (int i = 0; i < 16; ++i) {
        lut[i] = 0xFF000000u | palette[i];
    }
    for (size_t i = 0; i < count; ++i) {
        out[i] = lut[pixels[i] & 0x0F];
    }
}

void DrawPointer(uint32_t* out, int width, int height, int x, int y) {
    int row = 0;
    for (const char* line : kArrow) {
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
