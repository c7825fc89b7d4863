// The picture a model's projection should make, worked out in the test apart
// from the viewer: from the projection's eye points, each edge's ends by the
// house's rule (the near plane's cut, truncation toward zero, drawn from the
// left or upper end), its pixels stepped out as the graphics library lights
// them; which edges by their own tests (a face is turned to the eye when its
// outline runs counter-clockwise on the screen, the crease angle from the
// normal of each face's largest corner triangle); and which of an edge's
// pixels show by casting a ray from the eye through the point of the edge
// that the pixel stands for and looking for a face that it meets nearer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "gfx/rect.h"
#include "model/model.h"
#include "truncated_line.h"
#include "viewer/model_projection.h"
#include "viewer/projection.h"

namespace reference {

using Pixel = std::pair<int, int>;  // (x, y), clip-relative

struct V3 {
    double x, y, z;
};

inline V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// One step of an edge's line inside the clip: its pixel and where along the
// line it stands, 0 at the first end and 1 at the other.
struct Step {
    Pixel at;
    double t;
};

// An edge's line from its left (or upper) end: the ends where they lie on
// the screen, their w = 1 / z, and its steps inside the clip.
struct EdgeLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double w1 = 0, w2 = 0;
    std::vector<Step> steps;
};

class ModelPicture {
  public:
    ModelPicture(const Model& model, const ModelProjection& p, const ViewState& view,
                 const PictureArea& area)
        : model_(model), eye_(p.EyePoints()), area_(area), distance_(view.screenDistance) {
        for (size_t f = 0; f < model.FaceCount(); ++f) {
            std::vector<uint32_t> c(model.corners.begin() + model.faceStarts[f],
                                    model.corners.begin() + model.faceStarts[f + 1]);
            faces_.push_back(c);
        }
    }

    size_t FaceCount() const { return faces_.size(); }
    const std::vector<uint32_t>& Face(size_t f) const { return faces_[f]; }
    V3 Eye(uint32_t v) const { return {eye_[v].x, eye_[v].y, eye_[v].z}; }

    // Whether face f runs counter-clockwise on the screen (x right, y up),
    // every corner in front of the near plane.
    bool Front(size_t f) const {
        double area = 0;
        const std::vector<uint32_t>& c = faces_[f];
        for (size_t i = 0; i < c.size(); ++i) {
            const auto& a = eye_[c[i]];
            const auto& b = eye_[c[(i + 1) % c.size()]];
            area += a.sx * -b.sy - b.sx * -a.sy;
        }
        return area > 0;
    }

    // The normal of face f's largest triangle of corners, in the file's axes.
    V3 Normal(size_t f) const {
        const std::vector<uint32_t>& c = faces_[f];
        V3 best{0, 0, 0};
        double most = -1;
        auto at = [&](size_t i) {
            const Point3& p = model_.vertices[c[i]];
            return V3{p.x, p.y, p.z};
        };
        for (size_t i = 0; i < c.size(); ++i) {
            for (size_t j = i + 1; j < c.size(); ++j) {
                for (size_t k = j + 1; k < c.size(); ++k) {
                    const V3 n = Cross(Sub(at(j), at(i)), Sub(at(k), at(i)));
                    if (Dot(n, n) > most) {
                        most = Dot(n, n);
                        best = n;
                    }
                }
            }
        }
        return best;
    }

    // The faces along the edge from a to b, each with whether it runs from a to b.
    std::vector<std::pair<size_t, bool>> FacesAlong(uint32_t a, uint32_t b) const {
        std::vector<std::pair<size_t, bool>> along;
        for (size_t f = 0; f < faces_.size(); ++f) {
            const std::vector<uint32_t>& c = faces_[f];
            for (size_t i = 0; i < c.size(); ++i) {
                const uint32_t p = c[i], q = c[(i + 1) % c.size()];
                if ((p == a && q == b) || (p == b && q == a)) {
                    along.push_back({f, p == a});
                }
            }
        }
        return along;
    }

    // The line of the edge from vertex a to vertex b; no steps when it lies
    // behind the near plane.
    EdgeLine Line(uint32_t a, uint32_t b) const {
        EdgeLine line;
        const auto& A = eye_[a];
        const auto& B = eye_[b];
        const bool aIn = A.z >= kNearPlane, bIn = B.z >= kNearPlane;
        if (!aIn && !bIn) {
            return line;
        }
        double* const w1 = &line.w1;
        double* const w2 = &line.w2;
        auto end = [&](const ModelProjection::EyePoint& from, const ModelProjection::EyePoint& to,
                       bool in, double* w) {
            if (in) {
                *w = 1 / from.z;
                return std::pair{from.sx, from.sy};
            }
            const double t = (kNearPlane - from.z) / (to.z - from.z);
            const double x = from.x + t * (to.x - from.x), y = from.y + t * (to.y - from.y);
            *w = 1 / double(kNearPlane);
            return std::pair{area_.centreX + distance_ * x / kNearPlane,
                             area_.centreY - distance_ * y / kNearPlane};
        };
        auto [px, py] = end(A, B, aIn, w1);
        auto [qx, qy] = end(B, A, bIn, w2);
        const double limit = std::ldexp(1.0, 60);
        auto truncate = [&](double v) { return int64_t(std::clamp(v, -limit, limit)); };
        int64_t x0 = truncate(px), y0 = truncate(py), x1 = truncate(qx), y1 = truncate(qy);
        if (x1 < x0 || (x1 == x0 && y1 < y0)) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            std::swap(*w1, *w2);
            std::swap(px, qx);
            std::swap(py, qy);
        }
        line.x1 = px;
        line.y1 = py;
        line.x2 = qx;
        line.y2 = qy;
        const Rect& clip = area_.clip;
        TruncatedSteps(x0, y0, x1, y1, Box{clip.x1, clip.y1, clip.x2, clip.y2},
                       [&](int64_t x, int64_t y, double t) {
                           line.steps.push_back({{int(x - clip.x1), int(y - clip.y1)}, t});
                       });
        return line;
    }

    // Whether the step of the edge a-b's line shows: a ray from the eye
    // through the point of the edge that the step stands for (as far along
    // the edge on the screen as the step along the line) meets no face that
    // is not along the edge before it.
    bool Shows(uint32_t a, uint32_t b, const EdgeLine& line, const Step& step) const {
        // w runs linearly along the edge on the screen.
        const double z = 1 / (line.w1 + step.t * (line.w2 - line.w1));
        const double sx = line.x1 + step.t * (line.x2 - line.x1);
        const double sy = line.y1 + step.t * (line.y2 - line.y1);
        const V3 X{(sx - area_.centreX) * z / distance_, -(sy - area_.centreY) * z / distance_, z};
        for (size_t f = 0; f < faces_.size(); ++f) {
            const std::vector<uint32_t>& c = faces_[f];
            const bool hasA = std::find(c.begin(), c.end(), a) != c.end();
            const bool hasB = std::find(c.begin(), c.end(), b) != c.end();
            if (hasA && hasB) {
                continue;
            }
            if (Meets(f, X)) {
                return false;
            }
        }
        return true;
    }

  private:
    // Whether the ray from the eye to X meets face f before X (by more than
    // rounding), in front of the near plane.
    bool Meets(size_t f, const V3& X) const {
        const std::vector<uint32_t>& c = faces_[f];
        V3 n{0, 0, 0};
        double most = -1;
        for (size_t i = 0; i < c.size(); ++i) {
            for (size_t j = i + 1; j < c.size(); ++j) {
                for (size_t k = j + 1; k < c.size(); ++k) {
                    const V3 m = Cross(Sub(Eye(c[j]), Eye(c[i])), Sub(Eye(c[k]), Eye(c[i])));
                    if (Dot(m, m) > most) {
                        most = Dot(m, m);
                        n = m;
                    }
                }
            }
        }
        const double along = Dot(n, X);
        if (along == 0) {
            return false;
        }
        const double lambda = Dot(n, Eye(c[0])) / along;
        if (!(lambda > 0 && lambda < 1 - 1e-9) || lambda * X.z < kNearPlane) {
            return false;
        }
        const V3 P{lambda * X.x, lambda * X.y, lambda * X.z};
        // Inside by the even-odd rule, in the plane of the two axes the
        // normal is least along.
        const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        auto flat = [&](const V3& v) {
            if (ax >= ay && ax >= az) {
                return std::pair{v.y, v.z};
            }
            if (ay >= az) {
                return std::pair{v.z, v.x};
            }
            return std::pair{v.x, v.y};
        };
        const auto [px, py] = flat(P);
        bool inside = false;
        for (size_t i = 0; i < c.size(); ++i) {
            const auto [x1, y1] = flat(Eye(c[i]));
            const auto [x2, y2] = flat(Eye(c[(i + 1) % c.size()]));
            if ((y1 <= py) != (y2 <= py) && px < x1 + (py - y1) * (x2 - x1) / (y2 - y1)) {
                inside = !inside;
            }
        }
        return inside;
    }

    const Model& model_;
    const std::vector<ModelProjection::EyePoint>& eye_;
    PictureArea area_;
    double distance_;
    std::vector<std::vector<uint32_t>> faces_;
};

// The pixels the mode should light, each with the edges that light it; the
// visibility along each edge in steps.
struct Expected {
    std::set<Pixel> lit;
    // Per edge, its steps and whether each shows.
    std::vector<std::vector<std::pair<Step, bool>>> edges;
};

inline Expected ExpectedPicture(const ModelPicture& r, const Model& model, LineMode mode,
                                double creaseDegrees = 40) {
    Expected out;
    const double creaseCos = std::cos(creaseDegrees * M_PI / 180);
    for (const ModelEdge& e : model.edges) {
        const auto along = r.FacesAlong(e.a, e.b);
        const bool fileLine = along.empty();
        bool drawn = true, hidden = mode == LineMode::kVisible || mode == LineMode::kOutline;
        if (mode == LineMode::kFront) {
            drawn = fileLine;
            for (const auto& side : along) {
                drawn = drawn || r.Front(side.first);
            }
        } else if (mode == LineMode::kOutline) {
            drawn = along.size() != 2;
            if (along.size() == 2) {
                const auto [f, fa] = along[0];
                const auto [g, ga] = along[1];
                const bool opposite = fa != ga;
                // A silhouette: one face turned to the eye, the other away,
                // the faces' sense along the edge taken into account.
                drawn = (r.Front(f) != r.Front(g)) == opposite;
                const V3 n = r.Normal(f), m = r.Normal(g);
                const double cosAngle =
                    Dot(n, m) * (opposite ? 1 : -1) / std::sqrt(Dot(n, n) * Dot(m, m));
                drawn = drawn || cosAngle < creaseCos;
            }
        }
        std::vector<std::pair<Step, bool>> steps;
        if (drawn) {
            const EdgeLine line = r.Line(e.a, e.b);
            for (const Step& s : line.steps) {
                const bool shows = !hidden || r.Shows(e.a, e.b, line, s);
                steps.push_back({s, shows});
                if (shows) {
                    out.lit.insert(s.at);
                }
            }
        }
        out.edges.push_back(steps);
    }
    return out;
}

}  // namespace reference
