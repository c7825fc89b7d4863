/*
 * Compares where the arrow was last with where it goes next and adds the places to convert again
 * to the frame's list.
 */
#include "host/drawn_arrow.h"

#include <algorithm>

#include "host/frame_convert.h"
#include "pc/vga.h"

namespace pc {

void DrawnArrow::Place(bool draw, int16_t x, int16_t y, bool whole, std::vector<DirtyRect>& rects) {
    const DirtyRect next{x, y, int16_t(std::min(x + kArrowWidth - 1, kScreenWidth - 1)),
                         int16_t(std::min(y + kArrowHeight - 1, kScreenHeight - 1))};
    const bool same = draw == drawn_ && (!draw || next == at_);
    if (!whole && !same && drawn_) {
        rects.push_back(at_);
    }
    // Converting anything may wipe the arrow, so one that stands still is listed too.
    if (draw && (!rects.empty() || !same)) {
        rects.push_back(next);
    }
    drawn_ = draw;
    at_ = next;
}

}  // namespace pc
