#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/mesh.h"
#include "model/model.h"

namespace {

// A closed box of six quads, every one wound counter-clockwise seen from
// outside; the box spans lo to hi.
Mesh Box(Point3 lo, Point3 hi) {
    Mesh m;
    for (int i = 0; i < 8; ++i) {
        m.vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    }
    const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        m.AddFace(f, 4);
    }
    std::string reason;
    EXPECT_TRUE(m.Check(&reason)) << reason;
    return m;
}

double Reach(const Model& model) {
    double r = 0;
    for (const Point3& p : model.vertices) {
        r = std::max(r, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    }
    return r;
}

TEST(ModelPlacement, CentresAndScalesToTheHouseInTheFilesAxes) {
    // Far from the origin, long along y, and tiny or huge.
    for (const double unit : {1e-9, 1.0, 1e300}) {
        const Model model(Box({10 * unit, 20 * unit, 30 * unit}, {12 * unit, 28 * unit, 31 * unit}),
                          ModelOptions{}, "box");
        EXPECT_NEAR(Reach(model), kHouseRadius, 1e-9) << unit;
        EXPECT_LE(Reach(model), kHouseRadius) << unit;
        Point3 lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
        for (const Point3& p : model.vertices) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        EXPECT_NEAR(lo.x + hi.x, 0, 1e-9);
        EXPECT_NEAR(lo.y + hi.y, 0, 1e-9);
        EXPECT_NEAR(lo.z + hi.z, 0, 1e-9);
        // The windows turn it; the model keeps the file's axes.
        EXPECT_GT(hi.y - lo.y, 3 * (hi.x - lo.x)) << unit;
        EXPECT_GT(hi.y - lo.y, 3 * (hi.z - lo.z)) << unit;
    }
}

TEST(ModelPlacement, TheUpAxisIsTheOptionsElseTheFilesElsePlusY) {
    struct Case {
        UpAxis option, file, up;
    };
    const Case cases[] = {
        {UpAxis::kNone, UpAxis::kNone, UpAxis::kPlusY},
        {UpAxis::kNone, UpAxis::kMinusZ, UpAxis::kMinusZ},
        {UpAxis::kPlusX, UpAxis::kMinusZ, UpAxis::kPlusX},
        {UpAxis::kMinusY, UpAxis::kNone, UpAxis::kMinusY},
    };
    for (const Case& c : cases) {
        Mesh m = Box({0, 0, 0}, {1, 1, 1});
        m.up = c.file;
        ModelOptions options;
        options.up = c.option;
        EXPECT_EQ(Model(m, options, "box").up, c.up) << UpAxisName(c.option) << UpAxisName(c.file);
    }
}

TEST(ModelPlacement, EdgesOnceWithWhatEachIs) {
    const Model box(Box({0, 0, 0}, {1, 1, 1}), ModelOptions{}, "box");
    EXPECT_EQ(box.edges.size(), 12u);
    EXPECT_TRUE(box.oriented);
    EXPECT_FALSE(box.inward);
    // A box's edges are creases at 90 degrees; with the crease angle above
    // that, none is.
    for (const uint8_t flags : box.edgeFlags) {
        EXPECT_EQ(flags, kEdgeCrease);
    }
    ModelOptions blunt;
    blunt.creaseDegrees = 91;
    for (const uint8_t flags : Model(Box({0, 0, 0}, {1, 1, 1}), blunt, "box").edgeFlags) {
        EXPECT_EQ(flags, 0);
    }

    // Every face turned over: still closed and consistent, but inward.
    Mesh inside = Box({0, 0, 0}, {1, 1, 1});
    for (size_t f = 0; f < inside.FaceCount(); ++f) {
        std::reverse(inside.corners.begin() + inside.faceStarts[f],
                     inside.corners.begin() + inside.faceStarts[f + 1]);
    }
    const Model turned(inside, ModelOptions{}, "box");
    EXPECT_TRUE(turned.oriented);
    EXPECT_TRUE(turned.inward);

    // One face turned over: still twelve edges, no longer oriented, and its
    // edges still creases: the faces' sense along them is taken into account.
    Mesh flipped = Box({0, 0, 0}, {1, 1, 1});
    std::swap(flipped.corners[1], flipped.corners[3]);
    const Model mixed(flipped, ModelOptions{}, "box");
    EXPECT_EQ(mixed.edges.size(), 12u);
    EXPECT_FALSE(mixed.oriented);
    EXPECT_FALSE(mixed.inward);
    for (const uint8_t flags : mixed.edgeFlags) {
        EXPECT_EQ(flags, kEdgeCrease);
    }

    // An open box (one face taken away) is not closed: the hole's four
    // edges are borders.
    Mesh open = Box({0, 0, 0}, {1, 1, 1});
    open.faceStarts.pop_back();
    open.corners.resize(open.faceStarts.back());
    const Model opened(open, ModelOptions{}, "box");
    EXPECT_FALSE(opened.oriented);
    EXPECT_EQ(std::count(opened.edgeFlags.begin(), opened.edgeFlags.end(), kEdgeBorder), 4);

    // A line along a face's edge is that edge; a line of its own is one more.
    Mesh lined = Box({0, 0, 0}, {1, 1, 1});
    lined.AddLine(lined.corners[0], lined.corners[1], 0x123456);
    lined.AddLine(lined.corners[0], lined.corners[2]);
    const Model withLines(lined, ModelOptions{}, "box");
    EXPECT_EQ(withLines.edges.size(), 13u);
    EXPECT_EQ(
        std::count(withLines.edgeFlags.begin(), withLines.edgeFlags.end(), kEdgeCrease | kEdgeLine),
        1);
    EXPECT_EQ(std::count(withLines.edgeFlags.begin(), withLines.edgeFlags.end(), kEdgeLine), 1);
    // The edge takes its face's colour, which is none, before the line's.
    ASSERT_EQ(withLines.edgeColours.size(), 13u);
    EXPECT_EQ(std::count(withLines.edgeColours.begin(), withLines.edgeColours.end(), kNoColour),
              13);
}

}  // namespace
