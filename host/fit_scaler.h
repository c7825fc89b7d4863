// The screen as a picture larger than it at 4:3 with crisp pixels: blown up
// by a whole scale, then smoothed down to the picture's size (a bilinear
// look at the blown-up screen). Inside a screen pixel's block the picture
// is its colour; only the output pixels across block edges mix two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/letterbox.h"
#include "pc/dirty_map.h"

namespace pc {

class FitScaler {
  public:
    // The tables for box's picture; nothing is done when they are already made.
    void Prepare(const Letterbox& box);

    // The picture pixels that the screen rectangle r shows in, relative to
    // the picture's top-left corner, inclusive.
    DirtyRect Reach(const DirtyRect& r) const;

    // The picture pixels of o (as Reach gives) from the screen, in the
    // output's 32-bit colours, into an output whose rows are pitch bytes
    // apart; out is where the pixel (o.x1, o.y1) goes.
    void Convert(const uint8_t* pixels, const DirtyRect& o, const uint32_t colours[16],
                 uint8_t* out, ptrdiff_t pitch) const;

  private:
    // An output row or column between two screen ones: weight 256ths of b.
    struct Tap {
        uint16_t a, b, weight;
    };
    static void MakeTaps(int size, int screen, int scale, std::vector<Tap>* taps,
                         std::vector<int16_t>* first, std::vector<int16_t>* last);

    int width_ = 0, height_ = 0, scale_ = 0;
    std::vector<Tap> columns_, rows_;
    // Per screen column and row, the first and last output ones it reaches.
    std::vector<int16_t> firstColumn_, lastColumn_, firstRow_, lastRow_;
};

}  // namespace pc
