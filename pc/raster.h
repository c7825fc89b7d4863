// The rasterizer of the graphics library: draws on a chunky picture (one
// palette index a pixel), the VGA's or one of any other size, clipped to a
// box. All coordinates here are absolute pixels of that picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/dirty_map.h"
#include "pc/drawing_log.h"
#include "pc/vga.h"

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
    // Every pixel drawn is also marked in changes, when there is one, and told
    // to log, when there is one; a row is stride pixels long.
    Raster(uint8_t* pixels, const ClipBox& clip, DirtyMap* changes = nullptr,
           DrawingLog* log = nullptr, int stride = kScreenWidth)
        : pixels_(pixels), clip_(clip), changes_(changes), log_(log), stride_(stride) {}

    void Plot(int x, int y, uint8_t colour);
    // Row y from x1 to x2 (x1 <= x2) in copy mode.
    void Span(int y, int x1, int x2, uint8_t colour);
    // Every pixel of the line once, also where it is clipped: the pixels
    // inside the box are those the whole line would have there.
    void Line(int x0, int y0, int x1, int y1, const Pen& pen) {
        if (pen.thickness != 3) {
            ThinLine(x0, y0, x1, y1, pen);
        } else {
            ThickLine(x0, y0, x1, y1, pen);
        }
    }
    // Line for ends that may lie far off the screen, within kFarLineLimit
    // (graphics.h) of the origin: the same pixels inside the box as the
    // whole line has there.
    void FarLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen);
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
    // The part of ThinLine for lines that reach out of the clip box.
    [[gnu::noinline]] void ClippedLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                                       const Pen& pen);
    void ThickLine(int x0, int y0, int x1, int y1, const Pen& pen);
    void Mark(int x1, int y1, int x2, int y2) {
        if (changes_ != nullptr) {
            changes_->Mark(x1, y1, x2, y2);
        }
    }
    // Marks steps first to last of a line (see ThinLine), tile by tile along
    // its main direction.
    void MarkSteps(bool xMajor, int64_t u0, int64_t v0, int su, int sv, int64_t du, int64_t dv,
                   int64_t first, int64_t last);
    void EllipsePart(int cx, int cy, int start, int end, int rx, int ry, const uint8_t* fill,
                     uint8_t outline, bool radii);

    // Steps first to last of the line from (x0, y0) to (x1, y1), du steps
    // long, told to the log.
    void LogRun(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t du, int64_t first,
                int64_t last, uint8_t colour) const;

    uint8_t* pixels_;
    ClipBox clip_;
    DirtyMap* changes_;
    DrawingLog* log_;
    ptrdiff_t stride_;
};

}  // namespace pc
