#include <gtest/gtest.h>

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

TEST(ModelPlacement, CentresAndScalesToTheHouse) {
    // Far from the origin, long along y (the file's up), and tiny or huge.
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
        EXPECT_NEAR(lo.z + hi.z, 0, 1e-9);
        EXPECT_NEAR(lo.x + hi.x, 0, 1e-9);
        // The file's y, its longest side, stands along the world's z.
        EXPECT_GT(hi.z - lo.z, 3 * (hi.x - lo.x)) << unit;
        EXPECT_GT(hi.z - lo.z, 3 * (hi.y - lo.y)) << unit;
    }
}

TEST(ModelPlacement, UpAxisChoosesTheFilesUpAndKeepsHandedness) {
    struct Case {
        UpAxis up;
        Point3 hi;  // the box is longest along the axis chosen as up
    };
    for (const Case& c : {Case{UpAxis::kPlusX, {8, 1, 2}}, Case{UpAxis::kPlusY, {1, 8, 2}},
                          Case{UpAxis::kPlusZ, {1, 2, 8}}}) {
        ModelOptions options;
        options.up = c.up;
        const Model model(Box({0, 0, 0}, c.hi), options, "box");
        double top = 0;
        for (const Point3& p : model.vertices) {
            top = std::max(top, p.z);
        }
        EXPECT_GT(top, 0.9 * kHouseRadius);
        // A rotation keeps the box's outward winding, so the faces stay
        // consistently oriented.
        EXPECT_TRUE(model.oriented);
    }
}

TEST(ModelPlacement, EdgesOnceAndOrientation) {
    const Model box(Box({0, 0, 0}, {1, 1, 1}), ModelOptions{}, "box");
    EXPECT_EQ(box.edges.size(), 12u);
    EXPECT_TRUE(box.oriented);
    EXPECT_FALSE(box.drawAllEdges);
    ModelOptions all;
    all.faces = FaceMode::kAll;
    EXPECT_TRUE(Model(Box({0, 0, 0}, {1, 1, 1}), all, "box").drawAllEdges);

    // One face turned over: still twelve edges, no longer oriented.
    Mesh flipped = Box({0, 0, 0}, {1, 1, 1});
    std::swap(flipped.corners[1], flipped.corners[3]);
    const Model mixed(flipped, ModelOptions{}, "box");
    EXPECT_EQ(mixed.edges.size(), 12u);
    EXPECT_FALSE(mixed.oriented);
    EXPECT_TRUE(mixed.drawAllEdges);
    ModelOptions front;
    front.faces = FaceMode::kFront;
    EXPECT_FALSE(Model(flipped, front, "box").drawAllEdges);

    // An open box (one face taken away) is not closed, so not oriented.
    Mesh open = Box({0, 0, 0}, {1, 1, 1});
    open.faceStarts.pop_back();
    open.corners.resize(open.faceStarts.back());
    EXPECT_FALSE(Model(open, ModelOptions{}, "box").oriented);
}

}  // namespace
