// The graphics library's drawing state as one value that can be selected,
// read back and compared, for tests of code that must give it back.
#pragma once

#include <ostream>

#include "pc/graphics.h"

struct DrawingState {
    viewporttype viewport;
    int colour;
    int lineStyle;
    unsigned userPattern;
    int thickness;
    int writeMode;
    int fillPattern;
    int fillColour;

    static DrawingState Current() {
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
        return s;
    }

    void Select() const {
        const viewporttype& v = viewport;
        setviewport(v.left, v.top, v.right, v.bottom, v.clip);
        setcolor(colour);
        setlinestyle(USERBIT_LINE, userPattern, thickness);
        setlinestyle(lineStyle, userPattern, thickness);
        setwritemode(writeMode);
        setfillstyle(fillPattern, fillColour);
    }

    bool operator==(const DrawingState& o) const {
        const viewporttype& v = viewport;
        const viewporttype& w = o.viewport;
        return v.left == w.left && v.top == w.top && v.right == w.right && v.bottom == w.bottom &&
               v.clip == w.clip && colour == o.colour && lineStyle == o.lineStyle &&
               userPattern == o.userPattern && thickness == o.thickness &&
               writeMode == o.writeMode && fillPattern == o.fillPattern &&
               fillColour == o.fillColour;
    }
};

inline std::ostream& operator<<(std::ostream& os, const DrawingState& s) {
    const viewporttype& v = s.viewport;
    return os << "viewport (" << v.left << ", " << v.top << ", " << v.right << ", " << v.bottom
              << ") clip " << v.clip << ", colour " << s.colour << ", line " << s.lineStyle
              << " pattern 0x" << std::hex << s.userPattern << std::dec << " thickness "
              << s.thickness << ", write mode " << s.writeMode << ", fill " << s.fillPattern
              << " colour " << s.fillColour;
}
