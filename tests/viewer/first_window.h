// The picture area of a new 540 x 340 graph window at (5, 5) on a desktop
// whose top-left corner is (5, 45), with a 20-row title bar: its client
// viewport starts 3 pixels inside the frame and reaches 20 rows below the
// window.
#pragma once

#include <utility>
#include <vector>

#include "gfx/mouse_cursor.h"
#include "gfx/rect.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

constexpr int kTitle = 20;
constexpr int kLeft = 5 + 5 + 3;
constexpr int kTop = 5 + 45 + kTitle + 3;
constexpr int kRight = 545 + 5 - 3;
constexpr int kBottom = 345 + 45 + kTitle - 3;
// What the picture may cover, client-relative.
constexpr int kClipRight = kRight - kLeft;
constexpr int kClipBottom = kBottom - kTop - kTitle;

inline PictureArea FirstWindowArea() {
    PictureArea area;
    area.centreX = (540 - 25) / 2;
    area.centreY = (340 - 25) / 2;
    area.clip = Rect{0, 0, kClipRight, kClipBottom};
    area.statusX = 15;
    area.statusY = 340 - 45;
    return area;
}

inline ViewState Placed(float rho, float theta, float phi, float screenDistance) {
    ViewState v;
    v.rho = rho;
    v.theta = theta;
    v.phi = phi;
    v.screenDistance = screenDistance;
    v.UpdateEye();
    return v;
}

// A pixel of the first window's client area, client-relative.
inline int ClientPixel(int x, int y) {
    return pc::TheVga().Pixels()[(y + kTop) * pc::kScreenWidth + x + kLeft];
}

// Client pixels of one colour, as (x, y) pairs in row order.
inline std::vector<std::pair<int, int>> ClientPixelsOf(int colour) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y <= kBottom - kTop; ++y) {
        for (int x = 0; x <= kRight - kLeft; ++x) {
            if (ClientPixel(x, y) == colour) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

// A black screen in graphics mode, no mouse, the first window's client
// viewport selected; false when graphics cannot start.
inline bool StartFirstWindowScreen() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        return false;
    }
    input.theMouse = nullptr;
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, getmaxx(), getmaxy());
    setviewport(kLeft, kTop, kRight, kBottom, 1);
    setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
    setwritemode(COPY_PUT);
    return true;
}
