// A model's back-face test at its edge: a face whose plane passes through
// the eye is left out, and a small turn to its outer side shows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "first_window.h"
#include "model/model_file.h"
#include "viewer/model_projection.h"
#include "viewer/view_state.h"

namespace {

// Two triangles apart, so that no edge is shared. The first lies in the
// file's plane x = 0, which the model's centring keeps at world y = 0: the
// plane of the default eye on +x. The second faces that eye.
constexpr const char* kEdgeOnAndFacing =
    "v 0 0 0\nv 0 1 0\nv 0 0 1\n"
    "v -1 0 -3\nv 1 0 -3\nv 0 1 -3\n"
    "f 1 2 3\nf 4 5 6\n";

TEST(ModelEdges, AFaceSeenEdgeOnIsLeftOutAndASmallTurnToItsOuterSideShowsIt) {
    // Faces turned to the eye only, as an open mesh is not drawn by default.
    ModelOptions front;
    front.faces = FaceMode::kFront;
    std::string reason;
    const std::shared_ptr<const Model> model =
        ModelFromObjText(kEdgeOnAndFacing, front, "t.obj", &reason);
    ASSERT_NE(model, nullptr) << reason;
    const float phi = ViewState{}.phi;
    const struct {
        float theta;
        size_t segments;
    } cases[] = {
        {0.0f, 3},
        {1e-3f, 6},
        {-1e-3f, 3},
    };
    for (const auto& c : cases) {
        ModelProjection p;
        p.Project(*model, Placed(40.0f, c.theta, phi, 450.0f), FirstWindowArea());
        EXPECT_EQ(p.segments.size(), c.segments) << "theta " << c.theta;
    }
}

}  // namespace
