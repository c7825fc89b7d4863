/*
 * Turns one-byte palette indices into 32-bit pixels, finds which of them differ from what was last
 * shown, and paints the arrow. TakeChanges narrows changed tiles to tight boxes and brings the
 * shown copy up to date; ConvertRect writes a box to the output at a whole scale, through the
 * look-ups that MakePaletteTable fills. DrawPointer and ArrowImage read one shared bitmap, the
 * first onto a picture, the second into an image of its own.
 */
#include "host/frame_convert.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "pc/vga.h"

namespace pc {

namespace {

// 'X' outline, 'O' fill, '.' clear; the tip is the top-left corner.
const char* const kArrow[] = {
    "X...........", "XX..........", "XOX.........", "XOOX........", "XOOOX.......",
    "XOOOOX......", "XOOOOOX.....", "XOOOOOOX....", "XOOOOOOOX...", "XOOOOOOOOX..",
    "XOOOOOOOOOX.", "XOOOOOOXXXXX", "XOOOXOOX....", "XOOXXOOX....", "XOX..XOOX...",
    "XX...XOOX...", "X.....XOOX..", "......XOOX..", ".......XX...",
};
// This checks the number of rows alone; each row must also have kArrowWidth characters, as
// ArrowImage indexes by that width.
static_assert(std::size(kArrow) == kArrowHeight);

}  // namespace

void MakePaletteTable(const uint32_t colours[16], PaletteTable* table) {
    for (int i = 0; i < 16; ++i) {
        table->single[i] = colours[i];
    }
    for (int i = 0; i < 256; ++i) {
        // Entry 0x21 has colour 1 in the low half and colour 2 in the high, which a little-endian
        // store writes in that order.
        table->pairs[i] = uint64_t(colours[i & 0x0F]) | uint64_t(colours[i >> 4]) << 32;
    }
}

void ConvertFrame(const uint8_t* pixels, uint32_t* out, size_t count, const uint32_t palette[16]) {
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i] = 0xFF000000u | palette[i];
    }
    PaletteTable table;
    MakePaletteTable(colours, &table);
    ConvertFrame(pixels, out, count, table);
}

void ConvertFrame(const uint8_t* pixels, uint32_t* out, size_t count, const PaletteTable& table) {
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        // Pixels 3 and 5 look up entry 0x53; the masks keep the index below 256 whatever the upper
        // bits hold.
        const uint64_t two = table.pairs[(pixels[i] & 0x0F) | (pixels[i + 1] & 0x0F) << 4];
        // Copied by memcpy because out + i need not be aligned for 8 bytes.
        std::memcpy(out + i, &two, sizeof two);
    }
    if (i < count) {
        out[i] = table.single[pixels[i] & 0x0F];
    }
}

void ConvertRect(const uint8_t* pixels, const DirtyRect& r, int scale, const PaletteTable& table,
                 uint8_t* out, ptrdiff_t pitch) {
    const size_t width = size_t(r.x2 - r.x1 + 1);
    const size_t rowBytes = width * 4 * size_t(scale);
    for (int y = r.y1; y <= r.y2; ++y, out += pitch * scale) {
        const uint8_t* src = pixels + size_t(y) * kScreenWidth + r.x1;
        auto* dst = reinterpret_cast<uint32_t*>(out);
        if (scale == 1) {
            ConvertFrame(src, dst, width, table);
        } else if (scale == 2) {
            // A pixel doubled is the pair of its colour with itself.
            for (size_t x = 0; x < width; ++x) {
                // Times 0x11 repeats the digit: index 7 becomes 0x77.
                const uint64_t two = table.pairs[(src[x] & 0x0F) * 0x11];
                std::memcpy(dst + 2 * x, &two, sizeof two);
            }
        } else {
            for (size_t x = 0; x < width; ++x) {
                const uint32_t c = table.single[src[x] & 0x0F];
                for (int k = 0; k < scale; ++k) {
                    *dst++ = c;
                }
            }
        }
        // The first output row is ready, so the block's other rows are copies of it; rowBytes
        // leaves what lies beside the rectangle untouched.
        for (int k = 1; k < scale; ++k) {
            std::memcpy(out + pitch * k, out, rowBytes);
        }
    }
}

void TakeChanges(const uint8_t* pixels, uint8_t* shown, const DirtyMap& changed,
                 std::vector<DirtyRect>* out) {
    std::vector<DirtyRect> tiles;
    changed.Rects(&tiles);
    for (const DirtyRect& t : tiles) {
        // left and right start crossed, so the first row that differs sets both.
        int top = -1, bottom = -1, left = t.x2 + 1, right = t.x1 - 1;
        const size_t width = size_t(t.x2 - t.x1 + 1);
        for (int y = t.y1; y <= t.y2; ++y) {
            const uint8_t* now = pixels + size_t(y) * kScreenWidth;
            uint8_t* was = shown + size_t(y) * kScreenWidth;
            // Besides saving time, this ensures a difference exists, which is what stops the two
            // searches below inside the tile.
            if (std::memcmp(now + t.x1, was + t.x1, width) == 0) {
                continue;
            }
            int l = t.x1, r = t.x2;
            while (now[l] == was[l]) {
                ++l;
            }
            while (now[r] == was[r]) {
                --r;
            }
            // Outside l to r the row is already equal, so this makes it match fully.
            std::memcpy(was + l, now + l, size_t(r - l + 1));
            left = std::min(left, l);
            right = std::max(right, r);
            if (top < 0) {
                top = y;
            }
            bottom = y;
        }
        if (top >= 0) {
            out->push_back(DirtyRect{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)});
        }
    }
}

void DrawPointer(uint32_t* out, int width, int height, int x, int y) {
    int row = 0;
    for (const char* line : kArrow) {
        // row advances here, before the clipping test, so rows above the picture still count.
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

void ArrowImage(int scale, uint32_t* out) {
    const int width = kArrowWidth * scale;
    for (int row = 0; row < kArrowHeight * scale; ++row) {
        const char* line = kArrow[row / scale];
        for (int col = 0; col < width; ++col) {
            const char c = line[col / scale];
            out[row * width + col] = c == 'X' ? 0xFF000000u : c == 'O' ? 0xFFFFFFFFu : 0;
        }
    }
}

}  // namespace pc
