// The rasterizer of the graphics library: draws on the chunky picture of the
// VGA (one palette index a pixel, kScreenWidth a row), clipped to a box. All
// coordinates here are absolute screen pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

struct ClipBox {
    int x1, y1, x2, y2;  // inclusive
};

struct Pen {
    uint8_t colour = 15;
    uint16_t pattern = 0xFFFF;  // bit 15 first, repeating every 16 pixels along a line
    int thickness = 1;          // 1 or 3
    bool exclusiveOr = false;
};

class Raster {
  public:
    Raster(uint8_t* pixels, const ClipBox& clip) : pixels_(pixels), clip_(clip) {}

    void Plot(int x, int y, uint8_t colour);
    // Row y from x1 to x2 (x1 <= x2) in copy mode.
    void Span(int y, int x1, int x2, uint8_t colour);
    // Every pixel of the line once, also where it is clipped: the pixels
    // inside the box are those the whole line would have there.
    void Line(int x0, int y0, int x1, int y1, const Pen& pen);
    // The outline, each pixel once, with square corners also when thick.
    void Rectangle(int x1, int y1, int x2, int y2, const Pen& pen);
    void Bar(int x1, int y1, int x2, int y2, uint8_t colour);

    // Angles in degrees, counter-clockwise from +x; an arc of 360 or more
    // degrees is the whole ellipse. Outlines are one pixel, in copy mode.
    void Arc(int cx, int cy, int start, int end, int rx, int ry, uint8_t colour);
    void FilledEllipse(int cx, int cy, int rx, int ry, uint8_t fill, uint8_t outline);
    void Sector(int cx, int cy, int start, int end, int rx, int ry, uint8_t fill, uint8_t outline);
    // xy holds count (x, y) pairs. Filled by the even-odd rule, then outlined;
    // a polygon without area draws nothing.
    void FilledPolygon(const int* xy, int count, uint8_t fill, uint8_t outline);

  private:
    // Row y from x1 to x2 with the pen; the pattern bit is phase + (x - x1)
    // along the row, or phase for every pixel of it.
    void PatternSpan(int y, int x1, int x2, int phase, bool alongRow, const Pen& pen);
    void ThinLine(int x0, int y0, int x1, int y1, const Pen& pen);
    void EllipsePart(int cx, int cy, int start, int end, int rx, int ry, const uint8_t* fill,
                     uint8_t outline, bool radii);

    uint8_t* pixels_;
    ClipBox clip_;
};

}  // namespace pc
