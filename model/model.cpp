#include "model/model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "model/face_normal.h"

const char* LineModeName(LineMode mode) {
    switch (mode) {
        case LineMode::kVisible:
            return "visible";
        case LineMode::kOutline:
            return "outline";
        case LineMode::kFront:
            return "front";
        case LineMode::kAll:
            return "all";
        case LineMode::kAuto:
            break;
    }
    return "auto";
}

Model::Model(Mesh mesh, const ModelOptions& options, std::string modelName, std::string formatName)
    : name(std::move(modelName)),
      format(std::move(formatName)),
      vertices(std::move(mesh.vertices)),
      faceStarts(std::move(mesh.faceStarts)),
      corners(std::move(mesh.corners)) {
    up = options.up != UpAxis::kNone ? options.up
                                     : (mesh.up != UpAxis::kNone ? mesh.up : UpAxis::kPlusY);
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
        p = {p.x / largest, p.y / largest, p.z / largest};
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const Point3 centre{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    double reach = 0;
    for (Point3& p : vertices) {
        p = {p.x - centre.x, p.y - centre.y, p.z - centre.z};
        reach = std::max(reach, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    }
    // A checked mesh has two distinct vertices, so reach is above 0; the
    // factor is kept a hair below the radius against rounding.
    const double scale = reach > 0 ? kHouseRadius * (1 - 1e-12) / reach : 1;
    for (Point3& p : vertices) {
        p = {p.x * scale, p.y * scale, p.z * scale};
    }

    const size_t faceCount = FaceCount();
    std::vector<Point3> normals(faceCount);
    std::vector<uint32_t> faceOfCorner(corners.size());
    double volume = 0;
    for (size_t f = 0; f < faceCount; ++f) {
        const uint32_t first = faceStarts[f];
        normals[f] = FaceNormal(faceStarts[f + 1] - first, [&](size_t i) -> const Point3& {
            return vertices[corners[first + i]];
        });
        const Point3& n = normals[f];
        const Point3& a = vertices[corners[first]];
        volume += n.x * a.x + n.y * a.y + n.z * a.z;
        for (uint32_t i = first; i < faceStarts[f + 1]; ++i) {
            faceOfCorner[i] = static_cast<uint32_t>(f);
        }
    }

    // Every side of every face and every line of the file, filed under its
    // lower end (a counting sort) and within that ordered by its higher end:
    // equal pairs are one edge. A side is named by its corner, a line by
    // corners.size() plus its number; the top bit says it runs from the
    // lower end up.
    constexpr uint32_t kUp = 0x80000000u;
    struct Side {
        uint32_t high;
        uint32_t corner;
    };
    const uint32_t lineBase = static_cast<uint32_t>(corners.size());
    // Calls side(s, a, b) for each side s from a to b.
    auto eachSide = [&](auto side) {
        for (size_t f = 0; f < faceCount; ++f) {
            const uint32_t begin = faceStarts[f], end = faceStarts[f + 1];
            for (uint32_t i = begin; i < end; ++i) {
                side(i, corners[i], corners[i + 1 < end ? i + 1 : begin]);
            }
        }
        for (uint32_t l = 0; l < mesh.lines.size(); ++l) {
            side(lineBase + l, mesh.lines[l].a, mesh.lines[l].b);
        }
    };
    const uint32_t sideCount = lineBase + static_cast<uint32_t>(mesh.lines.size());
    std::vector<uint32_t> start(vertices.size() + 1, 0);
    eachSide([&](uint32_t, uint32_t a, uint32_t b) { ++start[std::min(a, b) + 1]; });
    for (size_t v = 0; v < vertices.size(); ++v) {
        start[v + 1] += start[v];
    }
    std::vector<Side> sides(sideCount);
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    eachSide([&](uint32_t s, uint32_t a, uint32_t b) {
        sides[next[std::min(a, b)]++] = {std::max(a, b), a < b ? (s | kUp) : s};
    });
    next = {};
    edgeOfCorner.resize(corners.size());
    oriented = faceCount > 0;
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
    edgeFlags.reserve(edgeCount);
    const bool coloured = mesh.HasColours();
    if (coloured) {
        edgeColours.reserve(edgeCount);
    }
    const double creaseCos = std::cos(options.creaseDegrees * std::numbers::pi / 180);
    // Whether normals n and m (of any length, neither zero) meet at more than
    // the crease angle: n . m below cos * |n| |m|, compared in squares.
    auto creased = [creaseCos](const Point3& n, const Point3& m, double sign) {
        const double dot = (n.x * m.x + n.y * m.y + n.z * m.z) * sign;
        const double nn = n.x * n.x + n.y * n.y + n.z * n.z;
        const double mm = m.x * m.x + m.y * m.y + m.z * m.z;
        if (nn == 0 || mm == 0) {
            return false;
        }
        const double bound = creaseCos * creaseCos * nn * mm;
        return creaseCos >= 0 ? dot < 0 || dot * dot < bound : dot < 0 && dot * dot > bound;
    };
    for (uint32_t v = 0; v < vertices.size(); ++v) {
        Side* const first = sides.data() + start[v];
        Side* const last = sides.data() + start[v + 1];
        for (Side* group = first; group != last;) {
            Side* end = group;
            int faceSides = 0, ups = 0;
            uint8_t flags = 0;
            uint32_t colourFrom = UINT32_MAX;
            uint32_t faceA = 0, faceB = 0;
            bool sameWay = false;
            while (end != last && end->high == group->high) {
                const uint32_t s = end->corner & ~kUp;
                colourFrom = std::min(colourFrom, s);
                if (s >= lineBase) {
                    flags |= kEdgeLine;
                } else {
                    edgeOfCorner[s] = static_cast<uint32_t>(edges.size());
                    const bool sideUp = (end->corner & kUp) != 0;
                    if (faceSides == 0) {
                        faceA = faceOfCorner[s];
                        sameWay = sideUp;
                    } else {
                        faceB = faceOfCorner[s];
                        sameWay = sameWay == sideUp;
                    }
                    ups += sideUp ? 1 : 0;
                    ++faceSides;
                }
                ++end;
            }
            if (faceSides != 2 || ups != 1) {
                oriented = false;
            }
            if (faceSides == 1) {
                flags |= kEdgeBorder;
            } else if (faceSides > 2) {
                flags |= kEdgeCrease;
            } else if (faceSides == 2) {
                // Faces that run the same way along the edge disagree about
                // their sides, so one normal is turned round.
                if (creased(normals[faceA], normals[faceB], sameWay ? -1 : 1)) {
                    flags |= kEdgeCrease;
                }
            }
            edges.push_back({v, group->high});
            edgeFlags.push_back(flags);
            if (coloured) {
                edgeColours.push_back(colourFrom >= lineBase
                                          ? mesh.lineColours[colourFrom - lineBase]
                                          : mesh.faceColours[faceOfCorner[colourFrom]]);
            }
            group = end;
        }
    }
    inward = oriented && volume < 0;
}
