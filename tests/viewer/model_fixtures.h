// Small models for the viewer's tests, written as OBJ text, and the lit
// pixels of a projection's picture.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "model/model_file.h"
#include "viewer/model_projection.h"

namespace fixture {

// An OBJ text's line of a vertex, six decimals a coordinate.
inline std::string VertexLine(double x, double y, double z) {
    char text[128];
    std::snprintf(text, sizeof text, "v %f %f %f\n", x, y, z);
    return text;
}

// An OBJ text's face line of the given vertex numbers (from 1).
inline std::string FaceLine(std::initializer_list<int> corners) {
    std::string line = "f";
    for (const int c : corners) {
        line += ' ';
        line += std::to_string(c);
    }
    line += '\n';
    return line;
}

inline std::shared_ptr<const Model> FromObj(const std::string& text, ModelOptions options = {}) {
    std::string reason;
    std::shared_ptr<const Model> m = ModelFromObjText(text, options, "t.obj", &reason);
    EXPECT_NE(m, nullptr) << reason;
    return m;
}

inline std::shared_ptr<const Model> Read(const std::string& path, ModelOptions options = {}) {
    options.importer = ORB3D_BINARY_DIR "/orb3d-import";
    std::string reason;
    std::shared_ptr<const Model> m = LoadModel(path, options, &reason);
    EXPECT_NE(m, nullptr) << path << ": " << reason;
    return m;
}

// "v x y z" lines of a box from lo to hi, vertices first + 1 to first + 8
// numbered by the bits of i: x (1), y (2), z (4); and its six quads, wound
// counter-clockwise seen from outside.
inline std::string Box(double x1, double y1, double z1, double x2, double y2, double z2,
                       int first = 0) {
    std::string obj;
    for (int i = 0; i < 8; ++i) {
        obj += VertexLine(i & 1 ? x2 : x1, i & 2 ? y2 : y1, i & 4 ? z2 : z1);
    }
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        obj += FaceLine({first + f[0] + 1, first + f[1] + 1, first + f[2] + 1, first + f[3] + 1});
    }
    return obj;
}

// A unit cube of six outward quads.
constexpr const char* kCube =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 1 5 8 4\nf 2 3 7 6\n";

// The same cube with a ninth vertex in the middle of each of its edges 1-2
// and 5-8 (vertices 9 and 10), put into both faces along those edges:
// still closed and consistently wound, and every face that has one starts
// with three corners on a line.
constexpr const char* kCollinearCube =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
    "v 0.5 0 0\nv 0 0.5 1\n"
    "f 2 9 1 4 3\nf 8 10 5 6 7\nf 1 9 2 6 5\nf 3 4 8 7\nf 5 10 8 4 1\nf 2 3 7 6\n";

// An L-shaped prism along z: its two caps are one concave hexagon each.
constexpr const char* kLPrism =
    "v 0 0 0\nv 3 0 0\nv 3 1 0\nv 1 1 0\nv 1 3 0\nv 0 3 0\n"
    "v 0 0 1\nv 3 0 1\nv 3 1 1\nv 1 1 1\nv 1 3 1\nv 0 3 1\n"
    "f 1 6 5 4 3 2\nf 7 8 9 10 11 12\n"
    "f 1 2 8 7\nf 2 3 9 8\nf 3 4 10 9\nf 4 5 11 10\nf 5 6 12 11\nf 6 1 7 12\n";

// A torus about the file's y axis, of rings x sides quads wound outwards.
inline std::string Torus(int rings, int sides, double major = 3, double minor = 1) {
    std::string obj;
    for (int i = 0; i < rings; ++i) {
        const double u = 2 * M_PI * i / rings;
        for (int j = 0; j < sides; ++j) {
            const double v = 2 * M_PI * j / sides;
            const double r = major + minor * std::cos(v);
            obj += VertexLine(r * std::cos(u), minor * std::sin(v), r * std::sin(u));
        }
    }
    auto at = [&](int i, int j) { return (i % rings) * sides + (j % sides) + 1; };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < sides; ++j) {
            obj += FaceLine({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return obj;
}

// The lit pixels of a projection's picture, clip-relative.
inline std::set<std::pair<int, int>> Lit(const ModelProjection& p) {
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y <= p.clip.y2 - p.clip.y1; ++y) {
        for (int x = 0; x <= p.clip.x2 - p.clip.x1; ++x) {
            if (p.PixelAt(x, y) != 0) {
                lit.insert({x, y});
            }
        }
    }
    return lit;
}

}  // namespace fixture
