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

// Two flat triangles, each on one line of the file, one unit either side of
// the centre across `across`. Straight from above, the lines run down the
// picture (across = 'x') or along it (across = 'z'), three times as far
// either way as they lie from the centre: past both ends of the clip.
std::shared_ptr<const Model> TwoLines(char across) {
    std::string obj;
    for (const char* side : {"1", "-1"}) {
        for (const char* step : {"-3", "0", "3"}) {
            obj += across == 'x' ? std::string("v ") + side + " 0 " + step + "\n"
                                 : std::string("v ") + step + " 0 " + side + "\n";
        }
    }
    obj += "f 1 2 3\nf 4 5 6\n";
    ModelOptions all;
    all.faces = FaceMode::kAll;
    std::string reason;
    std::shared_ptr<const Model> model = ModelFromObjText(obj, all, "t.obj", &reason);
    EXPECT_NE(model, nullptr) << reason;
    return model;
}

class ModelClipEdges : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(StartFirstWindowScreen()); }
};

TEST(ModelEdges, AnEdgeOnTheNearPlaneIsProjectedWhereItLies) {
    // Two triangles on the file's first edge, which the model's centring
    // puts at world z 0; from straight above at the near plane's depth that
    // edge lies on the plane, and with a screen distance equal to that depth
    // its ends project to the centre plus their world y.
    ModelOptions all;
    all.faces = FaceMode::kAll;
    std::string reason;
    const std::shared_ptr<const Model> model = ModelFromObjText(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 -1 0\nf 1 2 3\nf 1 4 2\n", all, "t.obj", &reason);
    ASSERT_NE(model, nullptr) << reason;
    ASSERT_EQ(model->vertices[0].z, 0.0);
    ASSERT_EQ(model->vertices[1].z, 0.0);
    const PictureArea area = FirstWindowArea();
    ModelProjection p;
    p.Project(*model, Placed(kNearPlane, 0.0f, 0.0f, kNearPlane), area);
    const auto x = [&](size_t k) {
        return static_cast<int64_t>(area.centreX + model->vertices[k].y);
    };
    bool found = false;
    for (const Segment& s : p.segments) {
        found =
            found || (s.x1 == x(0) && s.x2 == x(1) && s.y1 == area.centreY && s.y2 == area.centreY);
    }
    EXPECT_TRUE(found);
}

// A line whose ends lie within a pixel outside the clip lights the clip's
// first or last column or row, where its truncated ends fall; a line a pixel
// further out is left out, as it lights nothing.
TEST_F(ModelClipEdges, ALineWithinAPixelOutsideLightsTheEdgeOfTheClipAndOneFurtherIsLeftOut) {
    const PictureArea area = FirstWindowArea();
    const struct {
        bool column;   // a line down the picture at x, else along it at y
        double at;     // where the line lies, in the client's pixels
        int drawnAt;   // its truncated place
        size_t drawn;  // segments kept there
    } cases[] = {
        {true, -0.5, 0, 3},
        {true, -1.5, -1, 0},
        {true, kClipRight + 0.5, kClipRight, 3},
        {true, kClipRight + 1.5, kClipRight + 1, 0},
        {false, -0.5, 0, 3},
        {false, -1.5, -1, 0},
        {false, kClipBottom + 0.5, kClipBottom, 3},
        {false, kClipBottom + 1.5, kClipBottom + 1, 0},
    };
    const float rho = 40.0f;
    for (const auto& c : cases) {
        const auto model = TwoLines(c.column ? 'x' : 'z');
        ASSERT_NE(model, nullptr);
        // From straight above, a point's offset from the centre is
        // distance * (its world y, or x) / (rho - its z); both lines lie at z 0.
        const double centre = c.column ? area.centreX : area.centreY;
        const Point3& v = model->vertices[0];
        const double offset = c.column ? v.y : v.x;
        double distance = (c.at - centre) * rho / offset;
        if (distance < 0) {
            distance = -distance;  // the other line lands there
        }
        ModelProjection p;
        p.Project(*model, Placed(rho, 0.0f, 0.0f, static_cast<float>(distance)), area);
        size_t there = 0;
        for (const Segment& s : p.segments) {
            there += c.column ? s.x1 == c.drawnAt && s.x2 == c.drawnAt
                              : s.y1 == c.drawnAt && s.y2 == c.drawnAt;
        }
        EXPECT_EQ(there, c.drawn) << (c.column ? "column at " : "row at ") << c.at;
        if (c.drawn != 0) {
            setfillstyle(SOLID_FILL, BLACK);
            bar(0, 0, kClipRight, kClipBottom);
            p.Draw(GREEN);
            const int middle = c.column ? area.centreY : area.centreX;
            EXPECT_EQ(c.column ? ClientPixel(c.drawnAt, middle) : ClientPixel(middle, c.drawnAt),
                      GREEN)
                << (c.column ? "column at " : "row at ") << c.at;
        }
    }
}

}  // namespace
