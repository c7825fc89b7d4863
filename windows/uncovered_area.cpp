/*
 * Keeps a region as a list of disjoint rectangles and cuts further rectangles out of it. A removal
 * replaces each part it hits with up to four smaller ones, and the queries clip the parts to a
 * given rectangle.
 */
#include "windows/uncovered_area.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The pixels a and b share, edges included; false when they share none.
bool Common(const Rect& a, const Rect& b, Rect& out) {
    out.Set(std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2));
    // Edges are inclusive, so x1 == x2 is still one shared column.
    return out.x1 <= out.x2 && out.y1 <= out.y2;
}

Rect Box(int x1, int y1, int x2, int y2) {
    Rect r;
    r.Set(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
          static_cast<int16_t>(y2));
    return r;
}

}  // namespace

Rect Around(const Rect& a, const Rect& b) {
    Rect r;
    r.Set(std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2));
    return r;
}

bool UncoveredArea::BoundsWithin(const Rect& r, Rect& out) const {
    bool any = false;
    for (const Rect& part : parts_) {
        Rect common;
        if (!Common(part, r, common)) {
            continue;
        }
        // On the first hit out holds nothing usable yet, so it is assigned rather than widened;
        // with no hit it stays untouched.
        out = any ? Around(out, common) : common;
        any = true;
    }
    return any;
}

std::vector<Rect> UncoveredArea::PartsWithin(const Rect& r) const {
    std::vector<Rect> within;
    for (const Rect& part : parts_) {
        Rect common;
        if (Common(part, r, common)) {
            within.push_back(common);
        }
    }
    return within;
}

// Taking 3,3..5,5 out of 0,0..9,9 leaves rows 0..2 and 6..9 at full width, then columns 0..2 and
// 6..9 on rows 3..5. The side pieces use the common part's rows, which is what keeps the pieces
// from overlapping.
void UncoveredArea::Remove(const Rect& r) {
    std::vector<Rect> left;
    for (const Rect& p : parts_) {
        Rect c;
        if (!Common(p, r, c)) {
            left.push_back(p);
            continue;
        }
        // The rows above and below the common part whole, the columns beside
        // it on its own rows.
        if (p.y1 < c.y1) {
            left.push_back(Box(p.x1, p.y1, p.x2, c.y1 - 1));
        }
        if (c.y2 < p.y2) {
            left.push_back(Box(p.x1, c.y2 + 1, p.x2, p.y2));
        }
        if (p.x1 < c.x1) {
            left.push_back(Box(p.x1, c.y1, c.x1 - 1, c.y2));
        }
        if (c.x2 < p.x2) {
            left.push_back(Box(c.x2 + 1, c.y1, p.x2, c.y2));
        }
    }
    parts_ = std::move(left);
}
