// What the graphics library draws, told as it draws it, for a picture that is
// written as vectors: each line as the run of its pixels that the clip leaves,
// each filled box and pixel, each text. Coordinates are absolute pixels of
// the picture drawn into; a line's ends are where its first and last visible
// pixels lie on the exact line between its given ends, so that the run lies
// within half a pixel, across its main direction, of every pixel it lit.
#pragma once

#include <cstdint>

namespace pc {

class DrawingLog {
  public:
    virtual ~DrawingLog() = default;

    virtual void Line(double x1, double y1, double x2, double y2, uint8_t colour) = 0;
    // Inclusive, x1 <= x2 and y1 <= y2, already clipped.
    virtual void Fill(int x1, int y1, int x2, int y2, uint8_t colour) = 0;
    // The text's top-left corner and its size in pixels, as textwidth and
    // textheight give it; its strokes are not told as lines.
    virtual void Text(int x, int y, int width, int height, const char* text, uint8_t colour) = 0;
};

}  // namespace pc
