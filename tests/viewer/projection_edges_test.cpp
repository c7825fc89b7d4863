// Back-face removal at its edge: a face seen edge-on is left out, the least
// step to its outer side shows it.
#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
