// The one geometry record of the system: a rectangle whose right and bottom
// edges are inclusive. Nothing keeps x1 <= x2 or y1 <= y2.
#pragma once

#include <cstdint>

struct Rect {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    void Set(int16_t ax1, int16_t ay1, int16_t ax2, int16_t ay2);
    void Offset(int16_t dx, int16_t dy);
    void Inflate(int16_t dx, int16_t dy);  // negative values shrink
    bool Contains(int16_t x, int16_t y) const;
    // Makes a point inside the rectangle relative to its top-left corner;
    // a point outside is left alone and false is returned.
    bool ToLocal(int16_t& x, int16_t& y) const;

    bool operator==(const Rect&) const = default;
};

// out = the overlap of a and b; true when that overlap is empty. Rectangles
// that only share an edge count as disjoint.
bool IntersectRects(const Rect& a, const Rect& b, Rect& out);
