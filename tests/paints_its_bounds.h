// Whether a window's Draw paints every pixel of its bounds and none outside
// them, as the window manager's repaint relies on: drawn over two different
// backgrounds, the pixels inside agree and those outside keep the background.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "windows/window.h"

inline ::testing::AssertionResult PaintsItsBounds(Window& w) {
    std::vector<uint8_t> drawn[2];
    const int backgrounds[2] = {MAGENTA, LIGHTCYAN};
    for (int i = 0; i < 2; ++i) {
        SetViewport(regions.screenViewport);
        setfillstyle(SOLID_FILL, backgrounds[i]);
        bar(0, 0, getmaxx(), getmaxy());
        w.Draw();
        const uint8_t* p = pc::TheVga().Pixels();
        drawn[i].assign(p, p + pc::kScreenWidth * pc::kScreenHeight);
    }
    const Rect& b = w.bounds;
    const int dx = regions.desktopViewport.x1, dy = regions.desktopViewport.y1;
    int unpainted = 0, outside = 0;
    for (int y = 0; y < pc::kScreenHeight; ++y) {
        for (int x = 0; x < pc::kScreenWidth; ++x) {
            const size_t i = size_t(y * pc::kScreenWidth + x);
            if (x >= b.x1 + dx && x <= b.x2 + dx && y >= b.y1 + dy && y <= b.y2 + dy) {
                unpainted += drawn[0][i] != drawn[1][i];
            } else {
                outside += drawn[0][i] != backgrounds[0] || drawn[1][i] != backgrounds[1];
            }
        }
    }
    if (unpainted == 0 && outside == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << unpainted << " pixels of the bounds left unpainted, "
                                         << outside << " painted outside them";
}
