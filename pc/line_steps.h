// The pixels of a line between integer ends, as the graphics library draws
// them, cut to a box: step i from 0 to du along the main direction u is the
// pixel (u0 + su * i, v0 + sv * q(i)) with q(i) = floor((2 i dv + du) / 2 du),
// from the first end. Both ends may lie anywhere within kFarLineLimit
// (graphics.h) of the origin; the box's range of steps is found in exact
// integers.
#pragma once

#include <cstdint>

#include "pc/raster.h"

namespace pc {

struct LineSteps {
    bool xMajor = true;
    int64_t u0 = 0, v0 = 0;  // the first end, along and across the main direction
    int64_t du = 0, dv = 0;  // the lengths either way, not negative
    int su = 1, sv = 1;      // the directions of the steps
    // The steps inside the box, first to last (none when first > last), and
    // the offset across (q) and the error term of the first of them; at each
    // step on, err grows by 2 dv and, where it reaches 2 du, the line takes a
    // step across and err falls by 2 du.
    int64_t first = 0, last = -1;
    int64_t q = 0, err = 0;
};

// The steps of the line from (x0, y0) to (x1, y1) inside the box; a line of
// one point has one step when the point is inside.
LineSteps ClipLineSteps(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const ClipBox& box);

// The same for a line whose ends both lie inside the box: every step.
inline LineSteps InsideLineSteps(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    LineSteps s;
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    s.xMajor = adx >= ady;
    s.u0 = s.xMajor ? x0 : y0;
    s.v0 = s.xMajor ? y0 : x0;
    s.du = s.xMajor ? adx : ady;
    s.dv = s.xMajor ? ady : adx;
    s.su = (s.xMajor ? dx : dy) < 0 ? -1 : 1;
    s.sv = (s.xMajor ? dy : dx) < 0 ? -1 : 1;
    s.first = 0;
    s.last = s.du;
    s.q = 0;
    s.err = s.du;
    return s;
}

}  // namespace pc
