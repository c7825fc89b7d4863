// The screen the program starts on (StartGraphics in app/), for the tests of
// the layers below app/, which link no application: graphics mode, the
// program's text style, a light grey screen and the screen and shell regions.
// tests/app/graphics_startup_test.cpp holds the two to the same result.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"

inline void StartProgramScreen() {
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    regions.screenViewport =
        ViewportRec{0, 0, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy()), 1};
    setusercharsize(10, 10, 10, 10);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    // Without the font file the default font stays, as in the program.
    graphresult();
    SetViewport(regions.screenViewport);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    {
        CursorHidden hidden;
        bar(0, 0, regions.screenViewport.x2, regions.screenViewport.y2);
    }
    regions.titleBarHeight = 20;
    regions.shellViewport = ViewportRec{5, 5, static_cast<int16_t>(regions.screenViewport.x2 - 5),
                                        static_cast<int16_t>(regions.screenViewport.y2 - 5), 1};
}
