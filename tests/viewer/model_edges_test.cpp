// A model's edges at their limits: the front test at a face seen edge-on,
// an edge on the near plane, lines a pixel either side of the clip's edges,
// and, as for the house, the pixels of every line at many window sizes and
// with ends up to 2^60 pixels away.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "first_window.h"
#include "model_fixtures.h"
#include "model_reference.h"
#include "viewer/graph_window.h"
#include "viewer/house_model.h"
#include "viewer/model_projection.h"
#include "viewer/view_state.h"
#include "window_sizes.h"

namespace {

using fixture::FromObj;
using fixture::Lit;

ModelLook Look(LineMode lines, UpAxis up = UpAxis::kPlusY) {
    return {lines, ColourMode::kGreen, up};
}

// Two triangles apart, so that no edge is shared. The first lies in the
// file's plane x = 0, which the model's centring keeps at world y = 0 with
// +y up: the plane of an eye on +x. The second faces that eye.
constexpr const char* kEdgeOnAndFacing =
    "v 0 0 0\nv 0 1 0\nv 0 0 1\n"
    "v -1 0 -3\nv 1 0 -3\nv 0 1 -3\n"
    "f 1 2 3\nf 4 5 6\n";

TEST(ModelEdges, AFaceSeenEdgeOnIsLeftOutAndASmallTurnToItsOuterSideShowsIt) {
    const std::shared_ptr<const Model> model = FromObj(kEdgeOnAndFacing);
    ASSERT_NE(model, nullptr);
    const float phi = ViewState{}.phi;
    const struct {
        float theta;
        size_t edges;
    } cases[] = {
        {0.0f, 3},
        {1e-3f, 6},
        {-1e-3f, 3},
    };
    for (const auto& c : cases) {
        ModelProjection p;
        p.Project(*model, Placed(40.0f, c.theta, phi, 450.0f), FirstWindowArea(),
                  Look(LineMode::kFront));
        EXPECT_EQ(p.edgesDrawn, c.edges) << "theta " << c.theta;
    }
}

TEST(ModelEdges, AnEdgeOnTheNearPlaneIsProjectedWhereItLies) {
    // Two triangles on the file's first edge, which the model's centring
    // puts at world z 0; from straight above at the near plane's depth that
    // edge lies on the plane, and with a screen distance equal to that depth
    // its ends project to the centre plus their world y.
    const std::shared_ptr<const Model> model =
        FromObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 -1 0\nf 1 2 3\nf 1 4 2\n");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->vertices[0].y, 0.0);
    ASSERT_EQ(model->vertices[1].y, 0.0);
    const PictureArea area = FirstWindowArea();
    ModelProjection p;
    p.Project(*model, Placed(kNearPlane, 0.0f, 0.0f, kNearPlane), area, Look(LineMode::kAll));
    // With +y up the file's x runs along the world's y.
    const auto x = [&](size_t k) { return static_cast<int>(area.centreX + model->vertices[k].x); };
    for (int at = x(0); at <= x(1); ++at) {
        EXPECT_NE(p.PixelAt(at, area.centreY), 0) << at;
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
            obj += across == 'x' ? fixture::VertexLine(std::atof(side), 0, std::atof(step))
                                 : fixture::VertexLine(std::atof(step), 0, std::atof(side));
        }
    }
    obj += "f 1 2 3\nf 4 5 6\n";
    return FromObj(obj);
}

// A line whose ends lie within a pixel outside the clip lights the clip's
// first or last column or row, where its truncated ends fall; a line a pixel
// further out lights nothing.
TEST(ModelEdges, ALineWithinAPixelOutsideLightsTheEdgeOfTheClipAndOneFurtherNothing) {
    const PictureArea area = FirstWindowArea();
    const struct {
        bool column;  // a line down the picture at x, else along it at y
        double at;    // where the line lies, in the client's pixels
        int drawnAt;  // its truncated place
        bool drawn;
    } cases[] = {
        {true, -0.5, 0, true},
        {true, -1.5, -1, false},
        {true, kClipRight + 0.5, kClipRight, true},
        {true, kClipRight + 1.5, kClipRight + 1, false},
        {false, -0.5, 0, true},
        {false, -1.5, -1, false},
        {false, kClipBottom + 0.5, kClipBottom, true},
        {false, kClipBottom + 1.5, kClipBottom + 1, false},
    };
    const float rho = 40.0f;
    for (const auto& c : cases) {
        const auto model = TwoLines(c.column ? 'x' : 'z');
        ASSERT_NE(model, nullptr);
        // From straight above, with +y up, a point's offset from the centre
        // is distance * (its file x, or file z) / rho; both lines lie at y 0.
        const double centre = c.column ? area.centreX : area.centreY;
        const Point3& v = model->vertices[0];
        const double offset = c.column ? v.x : v.z;
        double distance = (c.at - centre) * rho / offset;
        if (distance < 0) {
            distance = -distance;  // the other line lands there
        }
        ModelProjection p;
        p.Project(*model, Placed(rho, 0.0f, 0.0f, static_cast<float>(distance)), area,
                  Look(LineMode::kAll));
        const auto lit = Lit(p);
        size_t there = 0;
        for (const auto& [x, y] : lit) {
            there += (c.column ? x : y) == c.drawnAt;
        }
        if (c.drawn) {
            // The whole column or row, across the picture.
            EXPECT_EQ(there, size_t(c.column ? kClipBottom + 1 : kClipRight + 1))
                << (c.column ? "column at " : "row at ") << c.at;
        } else {
            EXPECT_EQ(there, 0u) << (c.column ? "column at " : "row at ") << c.at;
        }
    }
}

// The house as a model file: its polygons, each once.
std::string HouseObj() {
    std::string obj;
    for (const Vertex3& v : houseVertices) {
        obj += fixture::VertexLine(v.x, v.y, v.z);
    }
    for (int f = 0; f < kHouseFaceCount; ++f) {
        obj += 'f';
        for (int i = 0; i + 1 < houseFaceSizes[f]; ++i) {
            obj += ' ';
            obj += std::to_string(houseFaces[f][i]);
        }
        obj += '\n';
    }
    return obj;
}

ViewState AfterKeys(std::initializer_list<uint16_t> keys) {
    ViewState v = ModelStartView();
    for (uint16_t key : keys) {
        v.ApplyKey(key);
    }
    return v;
}

// An eye just off a face puts the far ends of its edges 10^5 to 10^6
// pixels away; zoomed in 21 times more, some 2^40.
ViewState NearAWall() {
    ViewState v = ModelStartView();
    v.PlaceEye(Axis::kX, 5.2f);
    v.PlaceEye(Axis::kY, 0.4f);
    v.PlaceEye(Axis::kZ, -0.3f);
    return v;
}

// Clipping keeps the picture's last row and column and moves no pixel, for
// the house read as a model, every edge drawn: at many window sizes and with
// ends far off the picture, the lit pixels are exactly those of the whole
// lines between the truncated ends that fall inside the picture.
TEST(ModelEdges, ClippedLinesLightExactlyThePixelsOfTheWholeLines) {
    const auto house = FromObj(HouseObj());
    ASSERT_NE(house, nullptr);
    const std::vector<SizedView> cases = WindowSizes(
        {
            {540, 154, ModelStartView()},
            {110, 340, AfterKeys({KEY_TURN_LEFT})},
            {190, 200, AfterKeys({KEY_TURN_UP, KEY_ZOOM_IN, KEY_ZOOM_IN, KEY_ZOOM_IN})},
            {540, 340, NearAWall()},
            {540, 340, Placed(40.0f, 0.1f, 1.45f, kMaxDistance)},
            {300, 200, ZoomedIn(NearAWall(), 21)},
            {300, 200, Placed(kMinDistance, 0.2f, 1.0f, kMaxDistance)},
        },
        {ModelStartView(), AfterKeys({KEY_TURN_LEFT}), AfterKeys({KEY_TURN_UP}),
         AfterKeys({KEY_NEAR, KEY_NEAR})});
    for (const SizedView& c : cases) {
        const PictureArea area = AreaOfWindow(c.w, c.h);
        ModelProjection p;
        p.Project(*house, c.view, area, Look(LineMode::kAll, UpAxis::kPlusZ));
        const reference::ModelPicture r(*house, p, c.view, area);
        ASSERT_EQ(Lit(p), reference::ExpectedPicture(r, *house, LineMode::kAll).lit)
            << c.w << " x " << c.h << ", theta " << c.view.theta << ", phi " << c.view.phi
            << ", rho " << c.view.rho << ", distance " << c.view.screenDistance;
    }
}

}  // namespace
