// The arrow a host draws into its picture itself where no cursor of its own
// can show it: where it was drawn last, and what a frame must convert again
// so that it moves, shows or hides without a trace.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/dirty_map.h"

namespace pc {

class DrawnArrow {
  public:
    // For a frame that draws the arrow with its tip at (x, y), or draws none:
    // adds to rects where it was and where it goes whenever either shows a
    // change, or anything is converted beneath it; whole: the frame converts
    // the whole screen anyway.
    void Place(bool draw, int16_t x, int16_t y, bool whole, std::vector<DirtyRect>& rects);
    bool drawn() const { return drawn_; }

  private:
    bool drawn_ = false;
    DirtyRect at_{};
};

}  // namespace pc
