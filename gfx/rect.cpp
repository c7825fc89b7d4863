/*
 * Corner arithmetic for rectangles; sums are formed as int and cut back to 16 bits, so a result
 * out of range wraps.
 */
#include "gfx/rect.h"

#include <algorithm>

void Rect::Set(int16_t ax1, int16_t ay1, int16_t ax2, int16_t ay2) {
    x1 = ax1;
    y1 = ay1;
    x2 = ax2;
    y2 = ay2;
}

void Rect::Offset(int16_t dx, int16_t dy) {
    x1 = static_cast<int16_t>(x1 + dx);
    x2 = static_cast<int16_t>(x2 + dx);
    y1 = static_cast<int16_t>(y1 + dy);
    y2 = static_cast<int16_t>(y2 + dy);
}

void Rect::Inflate(int16_t dx, int16_t dy) {
    x1 = static_cast<int16_t>(x1 - dx);
    x2 = static_cast<int16_t>(x2 + dx);
    y1 = static_cast<int16_t>(y1 - dy);
    y2 = static_cast<int16_t>(y2 + dy);
}

bool Rect::Contains(int16_t x, int16_t y) const {
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool Rect::ToLocal(int16_t& x, int16_t& y) const {
    if (!Contains(x, y)) {
        return false;
    }
    x = static_cast<int16_t>(x - x1);
    y = static_cast<int16_t>(y - y1);
    return true;
}

bool IntersectRects(const Rect& a, const Rect& b, Rect& out) {
    out.Set(std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2));
    // Strict comparisons make a shared edge empty: x ranges 0 to 10 and 10 to 20 give out.x1 =
    // out.x2 = 10, hence true. The corners in out are set in either case.
    return !(out.y1 < out.y2 && out.x1 < out.x2);
}
