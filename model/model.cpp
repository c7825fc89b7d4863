#include "model/model.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The file's coordinates turned so that its up axis becomes +z and its
// front, seen from the default eye on +x, faces the eye: a rotation (no
// mirror) for every choice. With y up the file's +z comes towards the eye
// and its +x runs to the right, as OBJ and glTF exporters mean them.
Point3 Upright(const Point3& p, UpAxis up) {
    switch (up) {
        case UpAxis::kX:
            return {p.y, p.z, p.x};
        case UpAxis::kZ:
            return {-p.y, p.x, p.z};
        case UpAxis::kY:
            break;
    }
    return {p.z, p.x, p.y};
}

}  // namespace

Model::Model(Mesh mesh, const ModelOptions& options, std::string modelName, std::string formatName)
    : name(std::move(modelName)),
      format(std::move(formatName)),
      upAxis(options.up),
      vertices(std::move(mesh.vertices)),
      faceStarts(std::move(mesh.faceStarts)),
      corners(std::move(mesh.corners)) {
    {
        Point3 low{INFINITY, INFINITY, INFINITY};
        Point3 high{-INFINITY, -INFINITY, -INFINITY};
        for (const Point3& p : vertices) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        extent = {high.x - low.x, high.y - low.y, high.z - low.z};
    }
    // Divided first by the largest magnitude, so that no difference below
    // overflows whatever finite coordinates the file holds.
    double largest = 0;
    for (const Point3& p : vertices) {
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    if (largest == 0) {
        largest = 1;
    }
    Point3 low{INFINITY, INFINITY, INFINITY};
    Point3 high{-INFINITY, -INFINITY, -INFINITY};
    for (Point3& p : vertices) {
        p = Upright({p.x / largest, p.y / largest, p.z / largest}, options.up);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const Point3 centre{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    double reach = 0;
    for (Point3& p : vertices) {
        p = {p.x - centre.x, p.y - centre.y, p.z - centre.z};
        reach = std::max(reach, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    }
    // A checked mesh has three distinct vertices, so reach is above 0; the
    // factor is kept a hair below the radius against rounding.
    const double scale = reach > 0 ? kHouseRadius * (1 - 1e-12) / reach : 1;
    for (Point3& p : vertices) {
        p = {p.x * scale, p.y * scale, p.z * scale};
    }

    // Every side of every face, filed under its lower end (a counting sort)
    // and within that ordered by its higher end: equal pairs are one edge.
    // The top bit of a side's corner says it runs from the lower end up.
    constexpr uint32_t kUp = 0x80000000u;
    struct Side {
        uint32_t high;
        uint32_t corner;
    };
    std::vector<uint32_t> start(vertices.size() + 1, 0);
    auto ends = [this](uint32_t i, uint32_t begin, uint32_t end) {
        return std::pair{corners[i], corners[i + 1 < end ? i + 1 : begin]};
    };
    for (size_t f = 0; f + 1 < faceStarts.size(); ++f) {
        for (uint32_t i = faceStarts[f]; i < faceStarts[f + 1]; ++i) {
            const auto [a, b] = ends(i, faceStarts[f], faceStarts[f + 1]);
            ++start[std::min(a, b) + 1];
        }
    }
    for (size_t v = 0; v < vertices.size(); ++v) {
        start[v + 1] += start[v];
    }
    std::vector<Side> sides(corners.size());
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (size_t f = 0; f + 1 < faceStarts.size(); ++f) {
        for (uint32_t i = faceStarts[f]; i < faceStarts[f + 1]; ++i) {
            const auto [a, b] = ends(i, faceStarts[f], faceStarts[f + 1]);
            sides[next[std::min(a, b)]++] = {std::max(a, b), a < b ? (i | kUp) : i};
        }
    }
    next = {};
    edgeOfCorner.resize(corners.size());
    oriented = true;
    // Sorted and counted first, so that the edge list is allocated once.
    size_t edgeCount = 0;
    for (uint32_t v = 0; v < vertices.size(); ++v) {
        Side* const first = sides.data() + start[v];
        Side* const last = sides.data() + start[v + 1];
        std::sort(first, last, [](const Side& l, const Side& r) { return l.high < r.high; });
        for (Side* s = first; s != last; ++s) {
            edgeCount += s == first || s->high != (s - 1)->high ? 1 : 0;
        }
    }
    edges.reserve(edgeCount);
    for (uint32_t v = 0; v < vertices.size(); ++v) {
        Side* const first = sides.data() + start[v];
        Side* const last = sides.data() + start[v + 1];
        for (Side* group = first; group != last;) {
            Side* end = group;
            int up = 0;
            while (end != last && end->high == group->high) {
                edgeOfCorner[end->corner & ~kUp] = static_cast<uint32_t>(edges.size());
                up += (end->corner & kUp) != 0 ? 1 : 0;
                ++end;
            }
            if (end - group != 2 || up != 1) {
                oriented = false;
            }
            edges.push_back({v, group->high});
            group = end;
        }
    }
    drawAllEdges =
        options.faces == FaceMode::kAll || (options.faces == FaceMode::kAuto && !oriented);
}
