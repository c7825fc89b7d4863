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

Model::Model(Mesh mesh, const ModelOptions& options, std::string modelName)
    : name(std::move(modelName)),
      vertices(std::move(mesh.vertices)),
      faceStarts(std::move(mesh.faceStarts)),
      corners(std::move(mesh.corners)) {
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

    // Every side of every face, keyed by its two ends, lowest first; equal
    // keys are one edge.
    struct Side {
        uint64_t key;
        uint32_t corner;
        bool forward;
    };
    std::vector<Side> sides;
    sides.reserve(corners.size());
    for (size_t f = 0; f + 1 < faceStarts.size(); ++f) {
        const uint32_t begin = faceStarts[f], end = faceStarts[f + 1];
        for (uint32_t i = begin; i < end; ++i) {
            const uint32_t a = corners[i];
            const uint32_t b = corners[i + 1 < end ? i + 1 : begin];
            const bool forward = a < b;
            const uint64_t key = forward ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
            sides.push_back({key, i, forward});
        }
    }
    std::sort(sides.begin(), sides.end(),
              [](const Side& l, const Side& r) { return l.key < r.key; });
    edgeOfCorner.resize(corners.size());
    oriented = true;
    for (size_t i = 0; i < sides.size();) {
        size_t j = i;
        int forward = 0;
        while (j < sides.size() && sides[j].key == sides[i].key) {
            edgeOfCorner[sides[j].corner] = static_cast<uint32_t>(edges.size());
            forward += sides[j].forward ? 1 : 0;
            ++j;
        }
        if (j - i != 2 || forward != 1) {
            oriented = false;
        }
        edges.push_back({static_cast<uint32_t>(sides[i].key >> 32),
                         static_cast<uint32_t>(sides[i].key & 0xFFFFFFFFu)});
        i = j;
    }
    edges.shrink_to_fit();
    drawAllEdges =
        options.faces == FaceMode::kAll || (options.faces == FaceMode::kAuto && !oriented);
}
