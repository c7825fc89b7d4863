#include "viewer/model_projection.h"

#include <algorithm>
#include <cmath>

#include "gfx/draw.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"
#include "viewer/clip_segment.h"

namespace {

using Point2 = ClipPoint<double>;

// The part of the eye-space depth below which an edge is cut off, as for
// the house.
constexpr double kNear = kNearPlane;
// How far beyond the picture an edge's ends may lie before they are cut.
constexpr int16_t kReach = 8192;

int16_t ToPixel(double v, int16_t low, int16_t high) {
    return static_cast<int16_t>(std::clamp(static_cast<long>(v), long(low), long(high)));
}

}  // namespace

void ModelProjection::Project(const Model& model, const ViewState& view, const PictureArea& area) {
    clip = area.clip;
    statusX = area.statusX;
    statusY = area.statusY;

    const double theta = view.theta, phi = view.phi;
    const double st = std::sin(theta), ct = std::cos(theta);
    const double sp = std::sin(phi), cp = std::cos(phi);
    const double rho = view.rho;
    const double distance = view.screenDistance;
    const double cx = area.centreX, cy = area.centreY;
    const double eyeX = rho * sp * ct, eyeY = rho * sp * st, eyeZ = rho * cp;

    const std::vector<Point3>& v = model.vertices;
    eye_.resize(v.size());
    for (size_t k = 0; k < v.size(); ++k) {
        const Point3& p = v[k];
        EyePoint& e = eye_[k];
        e.x = -p.x * st + p.y * ct;
        e.y = -p.x * ct * cp - p.y * st * cp + p.z * sp;
        e.z = -p.x * sp * ct - p.y * st * sp - p.z * cp + rho;
        if (e.z >= kNear) {
            e.sx = cx + distance * e.x / e.z;
            e.sy = cy - distance * e.y / e.z;
        }
    }

    edgeDrawn_.assign(model.edges.size(), model.drawAllEdges ? 1 : 0);
    if (!model.drawAllEdges) {
        for (size_t f = 0; f < model.FaceCount(); ++f) {
            const uint32_t first = model.faceStarts[f];
            const Point3& a = v[model.corners[first]];
            const Point3& b = v[model.corners[first + 1]];
            const Point3& c = v[model.corners[first + 2]];
            const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const double wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
            const double nx = uy * wz - wy * uz, ny = uz * wx - wz * ux, nz = ux * wy - wx * uy;
            const double d = (eyeX - a.x) * nx + (eyeY - a.y) * ny + (eyeZ - a.z) * nz;
            if (d > 0) {
                for (uint32_t i = first; i < model.faceStarts[f + 1]; ++i) {
                    edgeDrawn_[model.edgeOfCorner[i]] = 1;
                }
            }
        }
    }

    // Ends near the picture stay as they are, so that the line lights the
    // pixels its truncated ends give; drawing clips it.
    Rect reach = area.clip;
    reach.Inflate(kReach, kReach);
    const double rx1 = reach.x1, ry1 = reach.y1, rx2 = reach.x2, ry2 = reach.y2;
    // A truncated end reaches the clip from one pixel outside it.
    const double kx1 = area.clip.x1 - 1, ky1 = area.clip.y1 - 1;
    const double kx2 = area.clip.x2 + 1, ky2 = area.clip.y2 + 1;
    auto cut = [&](const EyePoint& from, const EyePoint& to) {
        const double t = (kNear - from.z) / (to.z - from.z);
        const double x = from.x + t * (to.x - from.x), y = from.y + t * (to.y - from.y);
        return Point2{cx + distance * x / kNear, cy - distance * y / kNear};
    };
    // Inside the clip both ends stay as they are and nothing is cut.
    const double ix1 = area.clip.x1, iy1 = area.clip.y1;
    const double ix2 = area.clip.x2 + 1, iy2 = area.clip.y2 + 1;
    auto inside = [&](const Point2& p) {
        return p.x >= ix1 && p.x < ix2 && p.y >= iy1 && p.y < iy2;
    };
    segments.clear();
    const ModelEdge* edges = model.edges.data();
    const EyePoint* eye = eye_.data();
    for (size_t i = 0; i < model.edges.size(); ++i) {
        if (edgeDrawn_[i] == 0) {
            continue;
        }
        const EyePoint& a = eye[edges[i].a];
        const EyePoint& b = eye[edges[i].b];
        const bool aInFront = a.z >= kNear, bInFront = b.z >= kNear;
        if (!aInFront && !bInFront) {
            continue;
        }
        Point2 p = aInFront ? Point2{a.sx, a.sy} : cut(a, b);
        Point2 q = bInFront ? Point2{b.sx, b.sy} : cut(b, a);
        Segment s;
        if (inside(p) && inside(q)) {
            s = {static_cast<int16_t>(p.x), static_cast<int16_t>(p.y), static_cast<int16_t>(q.x),
                 static_cast<int16_t>(q.y)};
        } else {
            Point2 pc = p, qc = q;
            if (!ClipToRect(pc, qc, kx1, ky1, kx2, ky2) || !ClipToRect(p, q, rx1, ry1, rx2, ry2)) {
                continue;
            }
            s = {ToPixel(p.x, reach.x1, reach.x2), ToPixel(p.y, reach.y1, reach.y2),
                 ToPixel(q.x, reach.x1, reach.x2), ToPixel(q.y, reach.y1, reach.y2)};
        }
        // A line and its reverse need not light the same pixels: each is
        // drawn from its left (or upper) end, so that the picture does not
        // depend on how a file numbers its vertices.
        if (s.x2 < s.x1 || (s.x2 == s.x1 && s.y2 < s.y1)) {
            s = {s.x2, s.y2, s.x1, s.y1};
        }
        segments.push_back(s);
    }

    view.FormatStatus(statusText, sizeof statusText);
}

void ModelProjection::Draw(int16_t colour) const {
    setcolor(colour);
    const ViewportRec outer = GetViewport();
    ViewportRec inner;
    if (ViewportWithin(outer, clip, inner)) {
        const int dx = inner.x1 - outer.x1, dy = inner.y1 - outer.y1;
        const GraphicsStateSaver saved;
        SetViewport(inner);
        CursorHidden hidden;
        // Every end was clipped into the projection's reach, well inside int.
        for (const Segment& s : segments) {
            line(static_cast<int>(s.x1 - dx), static_cast<int>(s.y1 - dy),
                 static_cast<int>(s.x2 - dx), static_cast<int>(s.y2 - dy));
        }
    }
    CursorHidden hidden;
    outtextxy(statusX, statusY, statusText);
}

void ModelProjection::Erase() const {
    FillRect(clip, BLACK);
    // The status line may reach beyond a narrow picture area.
    setcolor(BLACK);
    CursorHidden hidden;
    outtextxy(statusX, statusY, statusText);
}
