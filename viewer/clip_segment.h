// Liang-Barsky clipping of a segment to a rectangle, in the house's extended
// reals and in the models' doubles alike.
#pragma once

#include <algorithm>

template <typename Real>
struct ClipPoint {
    Real x, y;
};

// Narrows [t0, t1] to the part of p + t * d on the inner side of one clip
// edge; false when nothing is left.
template <typename Real>
bool ClipAgainst(Real denominator, Real distance, Real& t0, Real& t1) {
    if (denominator == 0) {
        return distance >= 0;
    }
    const Real t = distance / denominator;
    if (denominator < 0) {
        if (t > t1) {
            return false;
        }
        t0 = std::max(t0, t);
    } else {
        if (t < t0) {
            return false;
        }
        t1 = std::min(t1, t);
    }
    return true;
}

// Cuts a to b down to x1..x2 by y1..y2; false when it lies wholly outside.
// An end inside the rectangle keeps its exact value.
template <typename Real>
bool ClipToRect(ClipPoint<Real>& a, ClipPoint<Real>& b, Real x1, Real y1, Real x2, Real y2) {
    const Real dx = b.x - a.x;
    const Real dy = b.y - a.y;
    Real t0 = 0;
    Real t1 = 1;
    if (!ClipAgainst(-dx, a.x - x1, t0, t1) || !ClipAgainst(dx, x2 - a.x, t0, t1) ||
        !ClipAgainst(-dy, a.y - y1, t0, t1) || !ClipAgainst(dy, y2 - a.y, t0, t1)) {
        return false;
    }
    const ClipPoint<Real> start = a;
    if (t0 > 0) {
        a = {start.x + t0 * dx, start.y + t0 * dy};
    }
    if (t1 < 1) {
        b = {start.x + t1 * dx, start.y + t1 * dy};
    }
    return true;
}
