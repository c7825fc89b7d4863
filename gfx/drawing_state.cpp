/*
 * Carries the library's settings between its global state and a plain value. Current reads them
 * through the library's getters and Select writes them back through the matching setters, so a
 * state that is read and selected again leaves those settings as they were. The four methods name
 * the fields one by one, so a new field has to be added to each of them.
 */
#include "gfx/drawing_state.h"

#include <cstdio>

DrawingState DrawingState::Current() {
    DrawingState s{};
    getviewsettings(&s.viewport);
    s.colour = getcolor();
    linesettingstype line;
    getlinesettings(&line);
    s.lineStyle = line.linestyle;
    s.userPattern = line.upattern;
    s.thickness = line.thickness;
    s.writeMode = getwritemode();
    fillsettingstype fill;
    getfillsettings(&fill);
    s.fillPattern = fill.pattern;
    s.fillColour = fill.color;
    getdrawlimit(&s.limitLeft, &s.limitTop, &s.limitRight, &s.limitBottom);
    return s;
}

void DrawingState::Select() const {
    const viewporttype& v = viewport;
    setviewport(v.left, v.top, v.right, v.bottom, v.clip);
    setcolor(colour);
    // The user pattern first, so that it comes back under any style.
    setlinestyle(USERBIT_LINE, userPattern, thickness);
    // A built-in style needs this second call; USERBIT_LINE is already in force from the first.
    if (lineStyle != USERBIT_LINE) {
        setlinestyle(lineStyle, userPattern, thickness);
    }
    setwritemode(writeMode);
    setfillstyle(fillPattern, fillColour);
    setdrawlimit(limitLeft, limitTop, limitRight, limitBottom);
}

bool DrawingState::operator==(const DrawingState& o) const {
    const viewporttype& v = viewport;
    const viewporttype& w = o.viewport;
    return v.left == w.left && v.top == w.top && v.right == w.right && v.bottom == w.bottom &&
           v.clip == w.clip && colour == o.colour && lineStyle == o.lineStyle &&
           userPattern == o.userPattern && thickness == o.thickness && writeMode == o.writeMode &&
           fillPattern == o.fillPattern && fillColour == o.fillColour && limitLeft == o.limitLeft &&
           limitTop == o.limitTop && limitRight == o.limitRight && limitBottom == o.limitBottom;
}

void DrawingState::Describe(char* out, size_t size) const {
    const viewporttype& v = viewport;
    // snprintf ends the text with a NUL within size, so a short buffer gets a cut line; with size
    // 0 nothing is written.
    std::snprintf(out, size,
                  "viewport (%d, %d, %d, %d) clip %d, colour %d, line %d pattern 0x%x thickness "
                  "%d, write mode %d, fill %d colour %d, limit (%d, %d, %d, %d)",
                  v.left, v.top, v.right, v.bottom, v.clip, colour, lineStyle, userPattern,
                  thickness, writeMode, fillPattern, fillColour, limitLeft, limitTop, limitRight,
                  limitBottom);
}
