#include "viewer/projection.h"

#include <algorithm>
#include <cfloat>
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

// The same for a float, which the extended real holds exactly: the same
// clamp, the same truncation, and NaN as the extended conversion gives it.
int64_t ToPixel(float v) {
    constexpr auto limit = static_cast<float>(kFarLineLimit);
    static_assert(static_cast<int64_t>(limit) == kFarLineLimit);
    if (v != v) {
        return static_cast<int64_t>(Extended(v));
    }
    return static_cast<int64_t>(std::clamp(v, -limit, limit));
}

// Whether any pixel of the line between the truncated ends can fall inside
// the clip: the line's pixels lie within half a pixel of the segment between
// those ends, so the segment touches the clip widened by one pixel.
bool ReachesClip(const Segment& s, const Rect& clip) {
    const Rect r = Inflated(clip, 1);
    // Both ends inside, or both beyond one side, is what the clipping finds
    // for them too: every difference of the ends is exact, and a quotient
    // beyond 0 or 1 stays beyond it when rounded. Only the rest needs it.
    auto inside = [&r](int64_t x, int64_t y) {
        return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
    };
    if (inside(s.x1, s.y1) && inside(s.x2, s.y2)) {
        return true;
    }
    if ((s.x1 < r.x1 && s.x2 < r.x1) || (s.x1 > r.x2 && s.x2 > r.x2) ||
        (s.y1 < r.y1 && s.y2 < r.y1) || (s.y1 > r.y2 && s.y2 > r.y2)) {
        return false;
    }
    Point2 a{s.x1, s.y1};
    Point2 b{s.x2, s.y2};
    return ClipToRect(a, b, r);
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

    // A house coordinate times one or two floats is exact in a double, as
    // it is in the extended real: a double multiplication gives the same
    // product, and only the sums are rounded as the extended real rounds.
    static_assert(kHouseCoordinateBits + 2 * FLT_MANT_DIG <= DBL_MANT_DIG);
    const double st = view.sinTheta;
    const double ct = view.cosTheta;
    const double sp = view.sinPhi;
    const double cp = view.cosPhi;
    const Extended rho = view.rho;
    const double distance = view.screenDistance;
    const Extended cx = centreX;
    const Extended cy = centreY;
    for (int k = 0; k < kHouseVertexCount; ++k) {
        const double x = houseVertices[k].x;
        const double y = houseVertices[k].y;
        const double z = houseVertices[k].z;
        Vertex3& e = eyePoints[k];
        e.x = static_cast<float>(Extended(-x * st) + Extended(y * ct));
        e.y = static_cast<float>(Extended(-x * ct * cp) - Extended(y * st * cp) + Extended(z * sp));
        e.z = static_cast<float>(Extended(-x * sp * ct) - Extended(y * st * sp) - Extended(z * cp) +
                                 rho);
        if (e.z >= kNearPlane) {
            // Two floats' product is exact in a double too.
            const Extended ez = e.z;
            screenPoints[k].x = static_cast<float>(cx + Extended(distance * e.x) / ez);
            screenPoints[k].y = static_cast<float>(cy - Extended(distance * e.y) / ez);
        } else {
            screenPoints[k] = {0, 0};
        }
    }

    const Extended viewX = view.viewX;
    const Extended viewY = view.viewY;
    const Extended viewZ = view.viewZ;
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
        const Extended d = (viewX - a.x) * n[0] + (viewY - a.y) * n[1] + (viewZ - a.z) * n[2];
        faceVisible[f] = d > 0 ? 1 : 0;
    }

    // Every end is truncated where it lies, however far off the picture, so
    // that drawing, which clips, lights exactly the pixels the truncated
    // ends give.
    int16_t count = 0;
    for (int f = 0; f < kHouseFaceCount; ++f) {
        faceSegments[f] = count;
        for (int i = 0; i + 1 < houseFaceSizes[f]; ++i) {
            const int16_t from = houseFaces[f][i] - 1;
            const int16_t to = houseFaces[f][i + 1] - 1;
            Segment s;
            const ScreenPoint& sa = screenPoints[from];
            const ScreenPoint& sb = screenPoints[to];
            if (eyePoints[from].z >= kNearPlane && eyePoints[to].z >= kNearPlane) {
                s = {ToPixel(sa.x), ToPixel(sa.y), ToPixel(sb.x), ToPixel(sb.y)};
            } else {
                Point2 p;
                Point2 q;
                if (!ProjectEdge(eyePoints[from], eyePoints[to], sa, sb, cx, cy, distance, p, q)) {
                    continue;
                }
                s = {ToPixel(p.x), ToPixel(p.y), ToPixel(q.x), ToPixel(q.y)};
            }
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
