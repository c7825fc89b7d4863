// Back-face removal at its edge: a face seen edge-on is left out, the least
// step to its outer side shows it. And the near plane at its edge: a vertex
// lying on it is projected, not cut.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "first_window.h"
#include "viewer/house_model.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

namespace {

// The faces lying wholly in the plane x = x0.
std::vector<int> FacesInPlaneX(float x0) {
    std::vector<int> faces;
    for (int f = 0; f < kHouseFaceCount; ++f) {
        bool inPlane = true;
        for (int i = 0; i < houseFaceSizes[f]; ++i) {
            inPlane = inPlane && HouseVertex(houseFaces[f][i]).x == x0;
        }
        if (inPlane) {
            faces.push_back(f);
        }
    }
    return faces;
}

TEST(ProjectionEdges, AFaceSeenEdgeOnIsLeftOutAndOneStepOutsideShowsIt) {
    const std::vector<int> front = FacesInPlaneX(5.0f);
    ASSERT_FALSE(front.empty());
    const struct {
        float eyeX;
        int16_t visible;
    } cases[] = {
        {5.0f, 0},
        {std::nextafter(5.0f, 6.0f), 1},
        {std::nextafter(5.0f, 4.0f), 0},
    };
    for (const auto& c : cases) {
        // The eye's position as the back-face test reads it, in the plane of
        // the front wall (its normal points along +x) or a float beside it.
        ViewState v;
        v.viewX = c.eyeX;
        v.viewY = 0.0f;
        v.viewZ = 20.0f;
        Projection p;
        p.ProjectHouse(v, FirstWindowArea());
        for (int f : front) {
            ASSERT_GT(p.faceNormals[f][0], 0) << f;
            EXPECT_EQ(p.faceVisible[f], c.visible) << "face " << f + 1 << " eye x " << c.eyeX;
        }
    }
}

TEST(ProjectionEdges, VerticesOnTheNearPlaneAreProjectedWhereTheyLie) {
    // Straight above the origin at 1 + 1/1024, the top edge of the window at
    // y -4..-3 (z = 1) lies on the near plane. With a screen distance equal
    // to the plane's depth, every point projects to the centre plus its
    // eye x and y, and what lies behind the plane is cut on it: the whole
    // picture is within the house's half-width of the centre.
    const ViewState v = Placed(1.0f + kNearPlane, 0.0f, 0.0f, kNearPlane);
    const PictureArea area = FirstWindowArea();
    Projection p;
    p.ProjectHouse(v, area);
    ASSERT_EQ(p.eyePoints[16].z, kNearPlane);
    ASSERT_EQ(p.eyePoints[17].z, kNearPlane);
    for (int16_t i = 0; i < p.faceSegments[kHouseFaceCount]; ++i) {
        const Segment& s = p.segments[i];
        for (const int64_t x : {s.x1, s.x2}) {
            EXPECT_LE(std::abs(x - area.centreX), 8) << "segment " << i;
        }
        for (const int64_t y : {s.y1, s.y2}) {
            EXPECT_LE(std::abs(y - area.centreY), 8) << "segment " << i;
        }
    }
    // The window's face lists that edge, from vertex 18 to vertex 17.
    bool found = false;
    for (int16_t i = p.faceSegments[8]; i < p.faceSegments[9]; ++i) {
        const Segment& s = p.segments[i];
        found = found || (s.x1 == area.centreX - 3 && s.x2 == area.centreX - 4 &&
                          s.y1 == area.centreY + 5 && s.y2 == area.centreY + 5);
    }
    EXPECT_TRUE(found);
}

}  // namespace
