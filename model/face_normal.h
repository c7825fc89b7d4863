// The normal of a polygon as Newell's method gives it: the sum of the cross
// products of its fan from the first corner, which is twice its area
// vector. Right for concave polygons and for corners that lie on one line,
// where the cross product of the first three corners is not.
#pragma once

#include <cstddef>

#include "model/mesh.h"

// corner(i) is the polygon's corner i, for i below count.
template <typename Corner>
Point3 FaceNormal(size_t count, Corner corner) {
    const auto& o = corner(0);
    Point3 n{0, 0, 0};
    double ux = corner(1).x - o.x, uy = corner(1).y - o.y, uz = corner(1).z - o.z;
    for (size_t i = 2; i < count; ++i) {
        const auto& p = corner(i);
        const double wx = p.x - o.x, wy = p.y - o.y, wz = p.z - o.z;
        n.x += uy * wz - uz * wy;
        n.y += uz * wx - ux * wz;
        n.z += ux * wy - uy * wx;
        ux = wx;
        uy = wy;
        uz = wz;
    }
    return n;
}
