// The graphics library's drawing state as one value: viewport, colour, line
// style with its pattern and thickness, write mode, fill and the draw limit
// (the whole screen but while the window manager repaints). It can be read,
// selected again, compared and described; the current position is not part
// of it (selecting the viewport puts it at (0, 0)).
#pragma once

#include <cstddef>

#include "pc/graphics.h"
#include "pc/vga.h"

struct DrawingState {
    viewporttype viewport;
    int colour;
    int lineStyle;
    unsigned userPattern;
    int thickness;
    int writeMode;
    int fillPattern;
    int fillColour;
    int limitLeft = 0, limitTop = 0;
    int limitRight = pc::kScreenWidth - 1, limitBottom = pc::kScreenHeight - 1;

    static DrawingState Current();
    void Select() const;
    bool operator==(const DrawingState& other) const;

    // "viewport (l, t, r, b) clip c, colour n, ..." into out, cut to size.
    void Describe(char* out, size_t size) const;
};
