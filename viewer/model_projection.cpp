#include "viewer/model_projection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "model/face_normal.h"
#include "pc/graphics.h"
#include "pc/line_steps.h"
#include "pc/vga.h"
#include "viewer/clip_segment.h"

namespace {

using Point2 = ClipPoint<double>;

constexpr double kNear = kNearPlane;

// The file's coordinates turned so that its up axis becomes +z and, seen
// from an eye on +x, its front faces the eye: a rotation (no mirror) for
// every choice. With +y up the file's +z comes towards the eye and its +x
// runs to the right, as OBJ and glTF exporters mean them; with +z up its -y
// comes towards the eye. A negative axis is the positive one turned upside
// down about the line of sight.
Point3 Upright(const Point3& p, UpAxis up) {
    Point3 w{p.z, p.x, p.y};  // y up, or none
    switch (up) {
        case UpAxis::kPlusX:
        case UpAxis::kMinusX:
            w = {p.y, p.z, p.x};
            break;
        case UpAxis::kPlusZ:
        case UpAxis::kMinusZ:
            w = {-p.y, p.x, p.z};
            break;
        case UpAxis::kNone:
        case UpAxis::kPlusY:
        case UpAxis::kMinusY:
            break;
    }
    if (up == UpAxis::kMinusX || up == UpAxis::kMinusY || up == UpAxis::kMinusZ) {
        w = {w.x, -w.y, -w.z};
    }
    return w;
}

// Truncates toward zero. The distance range keeps every end within 2^45
// pixels; the bound only keeps the conversion defined.
int64_t ToPixel(double v) {
    const double limit = static_cast<double>(kFarLineLimit);
    return static_cast<int64_t>(std::clamp(v, -limit, limit));
}

// Whether any pixel of the line between the truncated ends can fall inside
// the clip: the line's pixels lie within half a pixel of the segment between
// those ends, so the segment touches the clip widened by one pixel.
bool ReachesClip(const Segment& s, const Rect& clip) {
    Point2 a{static_cast<double>(s.x1), static_cast<double>(s.y1)};
    Point2 b{static_cast<double>(s.x2), static_cast<double>(s.y2)};
    return ClipToRect(a, b, clip.x1 - 1.0, clip.y1 - 1.0, clip.x2 + 1.0, clip.y2 + 1.0);
}

// The palette index nearest a colour 0xRRGGBB, black left out so that no
// line vanishes into the background.
uint8_t NearestColour(uint32_t rgb) {
    auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
    uint8_t best = GREEN;
    long bestDistance = -1;
    for (uint8_t i = 1; i < 16; ++i) {
        const uint32_t p = pc::kDefaultPalette[i];
        const long dr = channel(rgb, 16) - channel(p, 16);
        const long dg = channel(rgb, 8) - channel(p, 8);
        const long db = channel(rgb, 0) - channel(p, 0);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Rows of a getimage image of this width that stay below its size limit.
int BandRows(int width) {
    const unsigned rowBytes = static_cast<unsigned>(width + 1) / 2;
    return static_cast<int>((kImageTooBig - 1 - 4) / rowBytes);
}

}  // namespace

void ModelProjection::Project(const Model& model, const ViewState& view, const PictureArea& area,
                              const ModelLook& look) {
    ++projections;
    clip = area.clip;
    statusX = area.statusX;
    statusY = area.statusY;
    width_ = std::max(0, clip.x2 - clip.x1 + 1);
    height_ = std::max(0, clip.y2 - clip.y1 + 1);
    pixels_.assign(size_t(width_) * size_t(height_), BLACK);

    // The eye where its coordinates say, so that a typed coordinate puts it
    // exactly there; straight above or below the origin, the azimuth theta
    // turns the picture.
    const double ex = view.viewX, ey = view.viewY, ez = view.viewZ;
    const double rho = std::sqrt(ex * ex + ey * ey + ez * ez);
    const double across = std::hypot(ex, ey);
    double st = std::sin(double(view.theta)), ct = std::cos(double(view.theta));
    if (across > 0) {
        st = ey / across;
        ct = ex / across;
    }
    const double sp = across / rho, cp = ez / rho;
    const double distance = view.screenDistance;
    const double cx = area.centreX, cy = area.centreY;
    distance_ = distance;
    centreX_ = cx;
    centreY_ = cy;
    inverseDistance_ = 1 / distance;
    cornerX_ = (clip.x1 - cx) / distance;
    cornerY_ = (clip.y1 - cy) / distance;
    // The rows of the eye transformation applied to the upright model,
    // folded into one matrix on the file's coordinates.
    const Point3 rows[3] = {{-st, ct, 0}, {-ct * cp, -st * cp, sp}, {-sp * ct, -st * sp, -cp}};
    const Point3 columns[3] = {Upright({1, 0, 0}, look.up), Upright({0, 1, 0}, look.up),
                               Upright({0, 0, 1}, look.up)};
    double m[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Point3& r = rows[i];
            const Point3& c = columns[j];
            m[i][j] = r.x * c.x + r.y * c.y + r.z * c.z;
        }
    }

    const std::vector<Point3>& v = model.vertices;
    eye_.resize(v.size());
    for (size_t k = 0; k < v.size(); ++k) {
        const Point3& p = v[k];
        EyePoint& e = eye_[k];
        e.x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z;
        e.y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z;
        e.z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + rho;
        if (e.z >= kNear) {
            const double scale = distance / e.z;
            e.sx = cx + e.x * scale;
            e.sy = cy - e.y * scale;
        }
    }

    const bool hidden = look.lines == LineMode::kVisible || look.lines == LineMode::kOutline;
    // A closed model seen from outside its sphere: every ray from the eye
    // meets a face turned to it first, so the faces turned away hide nothing.
    const bool closedOutside = model.oriented && rho > kHouseRadius;
    depthPass_ = hidden;
    if (hidden) {
        depth_.Clear(width_, height_);
    }
    const size_t faceCount = model.FaceCount();
    edgeSides_.assign(model.edges.size(), 0);
    const bool inward = model.inward;
    for (size_t f = 0; f < faceCount; ++f) {
        const uint32_t first = model.faceStarts[f];
        const uint32_t* c = model.corners.data() + first;
        const size_t count = model.faceStarts[f + 1] - first;
        Point3 n;
        double d = 0;
        FacePlane(model, f, &n, &d);
        const bool front = (d > 0) != inward;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t e = model.edgeOfCorner[first + i];
            const bool sideUp = c[i] < c[i + 1 < count ? i + 1 : 0];
            edgeSides_[e] |= static_cast<uint8_t>((front != sideUp ? 2 : 1) | (front ? 4 : 0));
        }
        if (!hidden || (closedOutside && !front) || !(d != 0) || !std::isfinite(d)) {
            continue;
        }
        if (count == 3 && eye_[c[0]].z >= kNear && eye_[c[1]].z >= kNear && eye_[c[2]].z >= kNear) {
            // Most faces: a triangle in front of the near plane.
            const PicturePoint corners[3] = {{eye_[c[0]].sx - clip.x1, eye_[c[0]].sy - clip.y1},
                                             {eye_[c[1]].sx - clip.x1, eye_[c[1]].sy - clip.y1},
                                             {eye_[c[2]].sx - clip.x1, eye_[c[2]].sy - clip.y1}};
            depth_.AddPolygon(corners, 3, DepthOf(n, d), static_cast<uint32_t>(f));
            continue;
        }
        FaceOutline(model, f);
        if (outline_.size() >= 3 && CoversACentre(outline_.data(), outline_.size())) {
            depth_.AddPolygon(outline_.data(), outline_.size(), DepthOf(n, d),
                              static_cast<uint32_t>(f));
        }
    }

    DrawEdges(model, area, look, distance, hidden, hidden && closedOutside);

    view.FormatStatus(statusText, sizeof statusText);
    const size_t used = std::strlen(statusText);
    std::snprintf(statusText + used, sizeof statusText - used, "  %s, up %s",
                  LineModeName(look.lines), UpAxisName(look.up));
    Pack();
}

void ModelProjection::FacePlane(const Model& model, size_t f, Point3* n, double* d) const {
    const uint32_t first = model.faceStarts[f];
    const uint32_t* c = model.corners.data() + first;
    const size_t count = model.faceStarts[f + 1] - first;
    if (count == 3) {
        // Most faces: the one cross product, the plane through a corner (a
        // triangle is flat).
        const EyePoint& a = eye_[c[0]];
        const EyePoint& b = eye_[c[1]];
        const EyePoint& e = eye_[c[2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double wx = e.x - a.x, wy = e.y - a.y, wz = e.z - a.z;
        *n = {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
        *d = n->x * a.x + n->y * a.y + n->z * a.z;
        return;
    }
    *n = FaceNormal(count, [&](size_t i) -> const EyePoint& { return eye_[c[i]]; });
    double gx = 0, gy = 0, gz = 0;
    for (size_t i = 0; i < count; ++i) {
        gx += eye_[c[i]].x;
        gy += eye_[c[i]].y;
        gz += eye_[c[i]].z;
    }
    // Through the face's centre. Seen from the eye at the origin of eye
    // space: the eye space is a mirror of the world, so a normal that points
    // out of the face's front side points away from the eye here, and d > 0.
    *d = (n->x * gx + n->y * gy + n->z * gz) / double(count);
}

DepthPlane ModelProjection::DepthOf(const Point3& n, double d) const {
    // On the plane n . X = d, x / z and y / z are where a point lies in the
    // picture, so w = 1 / z is linear in the picture's x and y.
    const double within = 1 / d, across = within * inverseDistance_;
    return {n.x * across, -n.y * across, (n.z + n.x * cornerX_ - n.y * cornerY_) * within};
}

void ModelProjection::FaceOutline(const Model& model, size_t f) {
    const uint32_t first = model.faceStarts[f];
    const uint32_t* c = model.corners.data() + first;
    const size_t count = model.faceStarts[f + 1] - first;
    outline_.clear();
    for (size_t i = 0; i < count; ++i) {
        const EyePoint& a = eye_[c[i]];
        const EyePoint& b = eye_[c[i + 1 < count ? i + 1 : 0]];
        if (a.z >= kNear) {
            outline_.push_back({a.sx - clip.x1, a.sy - clip.y1});
        }
        // Cut where the side crosses the near plane.
        if ((a.z >= kNear) != (b.z >= kNear)) {
            const double t = (kNear - a.z) / (b.z - a.z);
            const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
            outline_.push_back({centreX_ + distance_ * x / kNear - clip.x1,
                                centreY_ - distance_ * y / kNear - clip.y1});
        }
    }
}

bool ModelProjection::CoversACentre(const PicturePoint* corners, size_t count) const {
    double x1 = corners[0].x, x2 = x1, y1 = corners[0].y, y2 = y1;
    for (size_t i = 1; i < count; ++i) {
        const PicturePoint& p = corners[i];
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    }
    // The box of the outline holds a pixel's centre x + 0.5 (or y + 0.5)
    // inside the picture.
    auto holds = [](double low, double high, int size) {
        const double first = std::max(std::ceil(low - 0.5), 0.0);
        return first + 0.5 < high && first < size;
    };
    return holds(x1, x2, width_) && holds(y1, y2, height_);
}

bool ModelProjection::Along(const Model& model, uint32_t f, const ModelEdge& edge) {
    const uint32_t* c = model.corners.data() + model.faceStarts[f];
    const uint32_t* end = model.corners.data() + model.faceStarts[f + 1];
    return std::find(c, end, edge.a) != end && std::find(c, end, edge.b) != end;
}

ModelProjection::Cover ModelProjection::CoverOf(const Model& model, uint32_t f,
                                                const ModelEdge& edge, const PicturePoint& at,
                                                double w) {
    if (Along(model, f, edge)) {
        return Cover::kBehind;
    }
    FaceOutline(model, f);
    bool inside = false;
    for (size_t i = 0; i < outline_.size(); ++i) {
        const PicturePoint& p = outline_[i];
        const PicturePoint& q = outline_[i + 1 < outline_.size() ? i + 1 : 0];
        if ((p.y <= at.y) != (q.y <= at.y) &&
            at.x < p.x + (at.y - p.y) * (q.x - p.x) / (q.y - p.y)) {
            inside = !inside;
        }
    }
    if (!inside) {
        return Cover::kBeside;
    }
    Point3 n;
    double d = 0;
    FacePlane(model, f, &n, &d);
    const DepthPlane plane = DepthOf(n, d);
    return plane.a * at.x + plane.b * at.y + plane.c > w * (1 + kRelativeDepth) ? Cover::kBefore
                                                                                : Cover::kBehind;
}

bool ModelProjection::Hides(const Model& model, const ModelEdge& edge, int x, int y,
                            const PicturePoint& at, double w) {
    const uint32_t own = depth_.FaceAt(x, y);
    if (Along(model, own, edge)) {
        return false;
    }
    // Faces before the edge at every pixel around: the exact point, within
    // a pixel and a half of this pixel's centre, lies behind one of them.
    bool around = x > 0 && y > 0 && x + 1 < width_ && y + 1 < height_;
    for (int dy = -1; around && dy <= 1; ++dy) {
        for (int dx = -1; around && dx <= 1; ++dx) {
            around = !depth_.Shows(x + dx, y + dy, w);
        }
    }
    if (around) {
        return true;
    }
    const Cover cover = CoverOf(model, own, edge, at, w);
    if (cover != Cover::kBeside) {
        return cover == Cover::kBefore;
    }
    // The exact point lies beside the face at the pixel's centre, within a
    // pixel and a half of it: one of the faces around may lie before it.
    uint32_t seen[8];
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width_ || ny >= height_ ||
                depth_.Shows(nx, ny, w)) {
                continue;
            }
            const uint32_t f = depth_.FaceAt(nx, ny);
            if (f == own || std::find(seen, seen + count, f) != seen + count) {
                continue;
            }
            seen[count++] = f;
            if (CoverOf(model, f, edge, at, w) == Cover::kBefore) {
                return true;
            }
        }
    }
    return false;
}

void ModelProjection::DrawEdges(const Model& model, const PictureArea& area, const ModelLook& look,
                                double distance, bool hidden, bool backHidden) {
    const double cx = area.centreX, cy = area.centreY;
    const pc::ClipBox clipBox{clip.x1, clip.y1, clip.x2, clip.y2};
    const bool fileColours = look.colours == ColourMode::kFile && !model.edgeColours.empty();
    uint32_t lastRgb = kNoColour;
    uint8_t lastColour = GREEN;
    litPixels = 0;
    edgesDrawn = 0;
    runs_.clear();
    auto cut = [&](const EyePoint& from, const EyePoint& to) {
        const double t = (kNear - from.z) / (to.z - from.z);
        const double x = from.x + t * (to.x - from.x), y = from.y + t * (to.y - from.y);
        return Point2{cx + distance * x / kNear, cy - distance * y / kNear};
    };
    for (size_t i = 0; i < model.edges.size(); ++i) {
        const uint8_t sides = edgeSides_[i];
        const uint8_t flags = model.edgeFlags[i];
        const bool line = (flags & kEdgeLine) != 0;
        bool drawn = true;
        switch (look.lines) {
            case LineMode::kFront:
                drawn = line || (sides & 4) != 0;
                break;
            case LineMode::kOutline:
                // Faces on both sides of an edge that turn the same way to
                // the eye leave both side bits set; a silhouette only one.
                drawn = flags != 0 || (sides & 3) == 1 || (sides & 3) == 2;
                break;
            case LineMode::kVisible:
            case LineMode::kAll:
            case LineMode::kAuto:
                break;
        }
        // Of a closed model seen from outside, the edges between two faces
        // turned away lie behind the faces turned to the eye.
        if (backHidden && !line && (sides & 4) == 0) {
            drawn = false;
        }
        if (!drawn) {
            continue;
        }
        const EyePoint& a = eye_[model.edges[i].a];
        const EyePoint& b = eye_[model.edges[i].b];
        const bool aInFront = a.z >= kNear, bInFront = b.z >= kNear;
        if (!aInFront && !bInFront) {
            continue;
        }
        Point2 p = aInFront ? Point2{a.sx, a.sy} : cut(a, b);
        Point2 q = bInFront ? Point2{b.sx, b.sy} : cut(b, a);
        // Depth along the line only where faces may hide it.
        double wp = 0, wq = 0;
        if (hidden) {
            wp = 1 / (aInFront ? a.z : kNear);
            wq = 1 / (bInFront ? b.z : kNear);
        }
        Segment s{ToPixel(p.x), ToPixel(p.y), ToPixel(q.x), ToPixel(q.y)};
        // A line and its reverse need not light the same pixels: each is
        // drawn from its left (or upper) end, so that the picture does not
        // depend on how a file numbers its vertices.
        if (s.x2 < s.x1 || (s.x2 == s.x1 && s.y2 < s.y1)) {
            s = {s.x2, s.y2, s.x1, s.y1};
            std::swap(wp, wq);
            std::swap(p, q);
        }
        const bool inside = s.x1 >= clip.x1 && s.x2 <= clip.x2 && std::min(s.y1, s.y2) >= clip.y1 &&
                            std::max(s.y1, s.y2) <= clip.y2;
        if (!inside && !ReachesClip(s, clip)) {
            continue;
        }
        const pc::LineSteps steps = inside ? pc::InsideLineSteps(s.x1, s.y1, s.x2, s.y2)
                                           : pc::ClipLineSteps(s.x1, s.y1, s.x2, s.y2, clipBox);
        if (steps.first > steps.last) {
            continue;
        }
        uint8_t colour = GREEN;
        if (fileColours && model.edgeColours[i] != kNoColour) {
            if (model.edgeColours[i] != lastRgb) {
                lastRgb = model.edgeColours[i];
                lastColour = NearestColour(lastRgb);
            }
            colour = lastColour;
        }
        const double dw = hidden && steps.du > 0 ? (wq - wp) / static_cast<double>(steps.du) : 0;
        const int64_t twoDu = 2 * steps.du, twoDv = 2 * steps.dv;
        int64_t u = steps.u0 + steps.su * steps.first;
        int64_t vv = steps.v0 + steps.sv * steps.q;
        int64_t err = steps.err;
        bool lit = false;
        // The run of shown steps under way, from runFrom; none below first.
        int64_t runFrom = steps.first - 1;
        auto endRun = [&](int64_t last) {
            if (runFrom >= steps.first) {
                const double du = static_cast<double>(steps.du);
                const double from = steps.du > 0 ? static_cast<double>(runFrom) / du : 0;
                const double to = steps.du > 0 ? static_cast<double>(last) / du : 0;
                const double dx = static_cast<double>(s.x2 - s.x1);
                const double dy = static_cast<double>(s.y2 - s.y1);
                runs_.push_back({static_cast<double>(s.x1) + from * dx,
                                 static_cast<double>(s.y1) + from * dy,
                                 static_cast<double>(s.x1) + to * dx,
                                 static_cast<double>(s.y1) + to * dy, colour});
            }
            runFrom = steps.first - 1;
        };
        for (int64_t k = steps.first; k <= steps.last; ++k) {
            const int x = static_cast<int>((steps.xMajor ? u : vv) - clip.x1);
            const int y = static_cast<int>((steps.xMajor ? vv : u) - clip.y1);
            const double w = wp + dw * static_cast<double>(k);
            bool shows = !hidden || depth_.Shows(x, y, w);
            if (!shows) {
                // Hidden at the pixel's centre: hidden only if the face there
                // lies before the exact point of the edge the step stands
                // for, as far along the edge as the step along the line.
                const double t = steps.du > 0 ? double(k) / double(steps.du) : 0;
                const PicturePoint at{p.x + t * (q.x - p.x) - clip.x1,
                                      p.y + t * (q.y - p.y) - clip.y1};
                shows = !Hides(model, model.edges[i], x, y, at, w);
            }
            if (keepRuns_) {
                if (!shows) {
                    endRun(k - 1);
                } else if (runFrom < steps.first) {
                    runFrom = k;
                }
            }
            if (shows) {
                uint8_t& pixel = pixels_[size_t(y) * size_t(width_) + size_t(x)];
                litPixels += pixel == BLACK ? 1 : 0;
                pixel = colour;
                lit = true;
            }
            u += steps.su;
            err += twoDv;
            if (err >= twoDu) {
                err -= twoDu;
                vv += steps.sv;
            }
        }
        if (keepRuns_) {
            endRun(steps.last);
        }
        edgesDrawn += lit ? 1 : 0;
    }
}

Rect ModelProjection::Box() const {
    int x1 = width_, y1 = height_, x2 = -1, y2 = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (PixelAt(x, y) != BLACK || (depthPass_ && depth_.Covered(x, y))) {
                x1 = std::min(x1, x);
                x2 = std::max(x2, x);
                y1 = std::min(y1, y);
                y2 = std::max(y2, y);
            }
        }
    }
    Rect r;
    r.Set(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
          static_cast<int16_t>(y2));
    return r;
}

void ModelProjection::Pack() {
    bands_.clear();
    bandTops_.clear();
    if (width_ == 0 || height_ == 0) {
        return;
    }
    const int rows = BandRows(width_);
    const size_t rowBytes = static_cast<size_t>(width_ + 1) / 2;
    for (int top = 0; top < height_; top += rows) {
        const int h = std::min(rows, height_ - top);
        std::vector<uint8_t> image(4 + rowBytes * size_t(h), 0);
        image[0] = static_cast<uint8_t>((width_ - 1) & 0xFF);
        image[1] = static_cast<uint8_t>((width_ - 1) >> 8);
        image[2] = static_cast<uint8_t>((h - 1) & 0xFF);
        image[3] = static_cast<uint8_t>((h - 1) >> 8);
        for (int y = 0; y < h; ++y) {
            const uint8_t* from = pixels_.data() + size_t(top + y) * size_t(width_);
            uint8_t* to = image.data() + 4 + size_t(y) * rowBytes;
            for (int x = 0; x < width_; ++x) {
                to[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? from[x] << 4 : from[x]);
            }
        }
        bands_.push_back(std::move(image));
        bandTops_.push_back(top);
    }
}

void ModelProjection::Draw() const {
    {
        CursorHidden hidden;
        for (size_t i = 0; i < bands_.size(); ++i) {
            putimage(clip.x1, clip.y1 + bandTops_[i], bands_[i].data(), COPY_PUT);
        }
    }
    setcolor(GREEN);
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
