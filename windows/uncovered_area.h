// What is left of a rectangle once other rectangles are taken out of it, as
// rectangles that share no pixel. Edges are inclusive, as Rect's are, so a
// rectangle that only touches the area takes its shared row or column.
#pragma once

#include <vector>

#include "gfx/rect.h"

// The smallest rectangle around a and b.
Rect Around(const Rect& a, const Rect& b);

class UncoveredArea {
  public:
    explicit UncoveredArea(const Rect& whole) : parts_{whole} {}

    bool Empty() const { return parts_.empty(); }
    // The smallest rectangle around what is left inside r; false when
    // nothing is.
    bool BoundsWithin(const Rect& r, Rect& out) const;
    // What is left inside r, in parts.
    std::vector<Rect> PartsWithin(const Rect& r) const;
    void Remove(const Rect& r);
    const std::vector<Rect>& Parts() const { return parts_; }

  private:
    std::vector<Rect> parts_;
};
