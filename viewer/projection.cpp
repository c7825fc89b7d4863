#include "viewer/projection.h"

#include <algorithm>
#include <cmath>

#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "gfx/viewport.h"
#include "pc/extended.h"
#include "pc/graphics.h"
#include "viewer/clip_segment.h"

namespace {

using Point2 = ClipPoint<Extended>;

// Cuts a to b down to the clip rectangle; false when it lies wholly outside.
bool ClipToRect(Point2& a, Point2& b, const Rect& clip) {
    return ClipToRect(a, b, Extended(clip.x1), Extended(clip.y1), Extended(clip.x2),
                      Extended(clip.y2));
}

Rect Inflated(const Rect& r, int16_t by) {
    Rect out = r;
    out.Inflate(by, by);
    return out;
}

// Truncates toward zero. The distance range keeps every end within 2^45
// pixels; the bound only keeps the conversion defined.
int64_t ToPixel(Extended v) {
    const Extended limit = static_cast<Extended>(kFarLineLimit);
    return static_cast<int64_t>(std::clamp(v, -limit, limit));
}

// Whether any pixel of the line between the truncated ends can fall inside
// the clip: the line's pixels lie within half a pixel of the segment between
// those ends, so the segment touches the clip widened by one pixel.
bool ReachesClip(const Segment& s, const Rect& clip) {
    Point2 a{s.x1, s.y1};
    Point2 b{s.x2, s.y2};
    return ClipToRect(a, b, Inflated(clip, 1));
}

// The part of the edge from eye point a to eye point b that lies beyond the
// near plane, projected; an end in front keeps its stored projection.
bool ProjectEdge(const Vertex3& a, const Vertex3& b, const ScreenPoint& sa, const ScreenPoint& sb,
                 Extended centreX, Extended centreY, Extended distance, Point2& p, Point2& q) {
    const bool aInFront = a.z >= kNearPlane;
    const bool bInFront = b.z >= kNearPlane;
    if (!aInFront && !bInFront) {
        return false;
    }
    auto cut = [&](const Vertex3& from, const Vertex3& to) {
        const Extended t = (kNearPlane - Extended(from.z)) / (to.z - from.z);
        const Extended x = from.x + t * (to.x - from.x);
        const Extended y = from.y + t * (to.y - from.y);
        return Point2{centreX + distance * x / kNearPlane, centreY - distance * y / kNearPlane};
    };
    p = aInFront ? Point2{sa.x, sa.y} : cut(a, b);
    q = bInFront ? Point2{sb.x, sb.y} : cut(b, a);
    return true;
}

}  // namespace

void Projection::ProjectHouse(const ViewState& view, const PictureArea& area) {
    centreX = area.centreX;
    centreY = area.centreY;
    clip = area.clip;
    statusX = area.statusX;
    statusY = area.statusY;

    const Extended st = view.sinTheta;
    const Extended ct = view.cosTheta;
    const Extended sp = view.sinPhi;
    const Extended cp = view.cosPhi;
    const Extended rho = view.rho;
    const Extended distance = view.screenDistance;
    for (int k = 0; k < kHouseVertexCount; ++k) {
        const Vertex3& v = houseVertices[k];
        Vertex3& e = eyePoints[k];
        e.x = static_cast<float>(-v.x * st + v.y * ct);
        e.y = static_cast<float>(-v.x * ct * cp - v.y * st * cp + v.z * sp);
        e.z = static_cast<float>(-v.x * sp * ct - v.y * st * sp - v.z * cp + rho);
        if (e.z >= kNearPlane) {
            screenPoints[k].x = static_cast<float>(centreX + distance * e.x / e.z);
            screenPoints[k].y = static_cast<float>(centreY - distance * e.y / e.z);
        } else {
            screenPoints[k] = {0, 0};
        }
    }

    for (int f = 0; f < kHouseFaceCount; ++f) {
        const Vertex3& a = HouseVertex(houseFaces[f][0]);
        const Vertex3& b = HouseVertex(houseFaces[f][1]);
        const Vertex3& c = HouseVertex(houseFaces[f][2]);
        const Vertex3 u{b.x - a.x, b.y - a.y, b.z - a.z};
        const Vertex3 w{c.x - a.x, c.y - a.y, c.z - a.z};
        int16_t* n = faceNormals[f];
        n[0] = static_cast<int16_t>(u.y * w.z - w.y * u.z);
        n[1] = static_cast<int16_t>(u.z * w.x - w.z * u.x);
        n[2] = static_cast<int16_t>(u.x * w.y - w.x * u.y);
        const Extended d = (Extended(view.viewX) - a.x) * n[0] +
                           (Extended(view.viewY) - a.y) * n[1] +
                           (Extended(view.viewZ) - a.z) * n[2];
        faceVisible[f] = d > 0 ? 1 : 0;
    }

    // Every end is truncated where it lies, however far off the picture, so
    // that drawing, which clips, lights exactly the pixels the truncated
    // ends give.
    int16_t count = 0;
    for (int f = 0; f < kHouseFaceCount; ++f) {
        faceSegments[f] = count;
        for (int i = 0; i + 1 < houseFaceSizes[f]; ++i) {
            Point2 p;
            Point2 q;
            const int16_t from = houseFaces[f][i] - 1;
            const int16_t to = houseFaces[f][i + 1] - 1;
            if (!ProjectEdge(eyePoints[from], eyePoints[to], screenPoints[from], screenPoints[to],
                             centreX, centreY, distance, p, q)) {
                continue;
            }
            const Segment s{ToPixel(p.x), ToPixel(p.y), ToPixel(q.x), ToPixel(q.y)};
            if (ReachesClip(s, area.clip)) {
                segments[count++] = s;
            }
        }
    }
    faceSegments[kHouseFaceCount] = count;

    view.FormatStatus(statusText, sizeof statusText);
}

void Projection::DrawHouse(int16_t colour) const {
    setcolor(colour);
    for (int16_t f = 0; f < kHouseFaceCount; ++f) {
        if (faceVisible[f] == 1) {
            DrawFace(f);
        }
    }
    CursorHidden hidden;
    outtextxy(statusX, statusY, statusText);
}

void Projection::DrawFace(int16_t face) const {
    // The picture's own viewport, inside the present one, clips the lines.
    const ViewportRec outer = GetViewport();
    ViewportRec inner;
    if (!ViewportWithin(outer, clip, inner)) {
        return;
    }
    const int dx = inner.x1 - outer.x1, dy = inner.y1 - outer.y1;
    const GraphicsStateSaver saved;
    SetViewport(inner);
    for (int16_t i = faceSegments[face]; i < faceSegments[face + 1]; ++i) {
        const Segment& s = segments[i];
        CursorHidden hidden;
        farline(s.x1 - dx, s.y1 - dy, s.x2 - dx, s.y2 - dy);
    }
}
