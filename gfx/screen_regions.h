// The screen regions every part draws into.
#pragma once

#include <cstdint>

#include "gfx/rect.h"
#include "gfx/viewport.h"

// The whole screen (0, 0, 639, 479).
extern ViewportRec screenViewport;
// The screen inset by 5: menu bar, status line and the window area.
extern ViewportRec shellViewport;
// shellViewport less the menu bar rows above and the status line below; the
// area windows live in. Set by the application's LayoutDesktop.
extern ViewportRec desktopViewport;
// Its width and height, Dw and Dh.
inline int16_t DesktopWidth() {
    return static_cast<int16_t>(desktopViewport.x2 - desktopViewport.x1);
}
inline int16_t DesktopHeight() {
    return static_cast<int16_t>(desktopViewport.y2 - desktopViewport.y1);
}
// Height of a text line, the menu bar, title bars and status fields: 20.
extern int16_t titleBarHeight;
// Text area of the hint field, shellViewport-relative; set by the desktop.
extern Rect hintRect;
