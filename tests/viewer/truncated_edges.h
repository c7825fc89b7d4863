// The pixels a projection's lines should light inside a picture, worked out
// from its eye points apart from the viewer's clipping: each visible edge
// between its truncated ends, an end behind the near plane replaced by the
// point where the edge crosses that plane.
#pragma once

#include <cstdint>

#include "gfx/rect.h"
#include "truncated_line.h"
#include "viewer/house_model.h"
#include "viewer/projection.h"

namespace reference {

struct End {
    long double x, y;
};

inline End EndOf(const Projection& p, float distance, int from, int to) {
    const Vertex3& a = p.eyePoints[from];
    if (a.z >= kNearPlane) {
        return {p.screenPoints[from].x, p.screenPoints[from].y};
    }
    const Vertex3& b = p.eyePoints[to];
    const long double t = (kNearPlane - static_cast<long double>(a.z)) / (b.z - a.z);
    const long double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
    return {p.centreX + distance * x / kNearPlane, p.centreY - distance * y / kNearPlane};
}

// Calls lit(x, y) for every pixel of every visible edge inside clip; a
// pixel that two edges share comes twice.
template <typename Lit>
void TruncatedEdges(const Projection& p, float distance, const Rect& clip, Lit lit) {
    const Box box{clip.x1, clip.y1, clip.x2, clip.y2};
    for (int f = 0; f < kHouseFaceCount; ++f) {
        for (int i = 0; p.faceVisible[f] == 1 && i + 1 < houseFaceSizes[f]; ++i) {
            const int from = houseFaces[f][i] - 1, to = houseFaces[f][i + 1] - 1;
            if (p.eyePoints[from].z < kNearPlane && p.eyePoints[to].z < kNearPlane) {
                continue;
            }
            const End a = EndOf(p, distance, from, to), b = EndOf(p, distance, to, from);
            TruncatedLine(static_cast<int64_t>(a.x), static_cast<int64_t>(a.y),
                          static_cast<int64_t>(b.x), static_cast<int64_t>(b.y), box, lit);
        }
    }
}

}  // namespace reference
