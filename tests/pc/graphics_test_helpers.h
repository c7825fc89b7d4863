// Shared fixture of the graphics library tests: a fresh graphics mode and
// ways to read the picture back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/graphics.h"
#include "pc/vga.h"

namespace graphics_test {

inline int Px(int x, int y) {
    return pc::TheVga().Pixels()[y * pc::kScreenWidth + x];
}

inline std::vector<uint8_t> Snapshot() {
    const uint8_t* p = pc::TheVga().Pixels();
    return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
}

struct Box {
    int x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x1 << ", " << b.y1 << ", " << b.x2 << ", " << b.y2 << ")";
}

// The smallest box around every pixel of one colour; x1 > x2 when there is none.
inline Box BoundsOf(int colour) {
    Box b{pc::kScreenWidth, pc::kScreenHeight, -1, -1};
    for (int y = 0; y < pc::kScreenHeight; ++y) {
        for (int x = 0; x < pc::kScreenWidth; ++x) {
            if (Px(x, y) == colour) {
                b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
            }
        }
    }
    return b;
}

inline int CountOf(int colour) {
    int n = 0;
    for (int i = 0; i < pc::kScreenWidth * pc::kScreenHeight; ++i) {
        n += pc::TheVga().Pixels()[i] == colour;
    }
    return n;
}

// The area as rows of hexadecimal digits, one a pixel.
inline std::string Dump(int x1, int y1, int x2, int y2) {
    std::string s;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            s += "0123456789ABCDEF"[Px(x, y)];
        }
        s += '\n';
    }
    return s;
}

// Deterministic many-coloured content, so that what a primitive changed and
// what it left alone can both be seen.
inline void PaintNoise() {
    uint8_t* p = pc::TheVga().PixelsForDrawing();
    uint32_t state = 12345;
    for (int i = 0; i < pc::kScreenWidth * pc::kScreenHeight; ++i) {
        state = state * 1103515245 + 12345;
        p[i] = (state >> 16) & 15;
    }
}

class GraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    void TearDown() override { closegraph(); }
};

}  // namespace graphics_test
