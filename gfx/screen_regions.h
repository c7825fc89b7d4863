// The screen regions every part draws into.
#pragma once

#include <cstdint>

#include "gfx/rect.h"
#include "gfx/viewport.h"

struct ScreenRegions {
    // The whole screen (0, 0, 639, 479).
    ViewportRec screenViewport;
    // The screen inset by 5: menu bar, status line and the window area.
    ViewportRec shellViewport;
    // shellViewport less the menu bar rows above and the status line below;
    // the area windows live in. Set by the application's LayoutDesktop.
    ViewportRec desktopViewport;
    // Height of a text line, the menu bar, title bars and status fields: 20.
    int16_t titleBarHeight = 20;
    // Text area of the hint field, shellViewport-relative; set by the desktop.
    Rect hintRect;

    // Empty regions, titleBarHeight 20.
    void Reset();
};
extern ScreenRegions regions;

// Its width and height, Dw and Dh.
inline int16_t DesktopWidth() {
    return static_cast<int16_t>(regions.desktopViewport.x2 - regions.desktopViewport.x1);
}
inline int16_t DesktopHeight() {
    return static_cast<int16_t>(regions.desktopViewport.y2 - regions.desktopViewport.y1);
}
