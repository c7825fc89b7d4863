// Hidden lines removed: the visible edges and the outline against a picture
// the test works out on its own (model_reference.h), by casting a ray for
// every pixel of every edge, on small models that show the faults: two
// boxes one behind the other, a box with a hole through it, a torus, an
// L-shaped prism and a cube with three corners of a face on a line.
//
// The agreement required: the pictures may differ only at pixels within
// kNearChange steps of a place where the reference's visibility along an
// edge changes (an edge passing behind another face's outline). There the
// depth pass decides by the pixels' centres and the reference by the exact
// point of the edge, up to a pixel and a half apart along a line that
// crosses the outline at a slant. Anywhere else, an edge lying behind a face
// that is drawn, or a pixel missing from an edge in plain sight (a dotted or
// broken edge), is a fault.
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
#include "viewer/model_projection.h"
#include "viewer/view_state.h"

namespace {

using fixture::FromObj;
using fixture::Lit;
using reference::Pixel;

constexpr int kNearChange = 2;

struct Fixture {
    const char* name;
    std::string obj;
};

// A box with a square hole through it along the file's z: an outer ring of
// eight quads on each face, the tunnel's four walls.
std::string BoxWithAHole() {
    // Corners of the outer square (0..3) and of the hole (1..2), on z = 0
    // and z = 2.
    std::string obj;
    const double at[4] = {0, 1, 2, 3};
    for (int z = 0; z < 2; ++z) {
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                obj += fixture::VertexLine(at[i], at[j], 2.0 * z);
            }
        }
    }
    auto v = [](int i, int j, int z) { return z * 16 + j * 4 + i + 1; };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1) {
                continue;
            }
            // The back ring (z = 0) turned away from +z, the front towards it.
            obj +=
                fixture::FaceLine({v(i, j, 0), v(i, j + 1, 0), v(i + 1, j + 1, 0), v(i + 1, j, 0)});
            obj +=
                fixture::FaceLine({v(i, j, 1), v(i + 1, j, 1), v(i + 1, j + 1, 1), v(i, j + 1, 1)});
        }
    }
    // The outer walls and the tunnel's, each a quad from z = 0 to z = 2 along
    // one side of a square, wound outwards (into the hole for the tunnel).
    auto wall = [&](int i1, int j1, int i2, int j2) {
        return fixture::FaceLine({v(i1, j1, 0), v(i2, j2, 0), v(i2, j2, 1), v(i1, j1, 1)});
    };
    for (int k = 0; k < 3; ++k) {
        obj += wall(k, 0, k + 1, 0) + wall(3, k, 3, k + 1) + wall(k + 1, 3, k, 3) +
               wall(0, k + 1, 0, k);
    }
    obj += wall(1, 1, 1, 2) + wall(1, 2, 2, 2) + wall(2, 2, 2, 1) + wall(2, 1, 1, 1);
    return obj;
}

const Fixture kFixtures[] = {
    {"two boxes", fixture::Box(0, 0, 0, 1, 1, 1) + fixture::Box(-1, -1, -3, 2, 2, -2, 8)},
    {"box with a hole", BoxWithAHole()},
    {"torus", fixture::Torus(24, 12)},
    {"L prism", fixture::kLPrism},
    {"collinear cube", fixture::kCollinearCube},
};

const ViewState kViews[] = {ModelStartView(), Placed(40.0f, 2.2f, 0.5f, 450.0f),
                            Placed(30.0f, -0.7f, 2.4f, 450.0f), Placed(40.0f, 0.2f, 1.45f, 450.0f)};

struct Disagreement {
    size_t count = 0;        // pixels where the pictures differ
    size_t unexplained = 0;  // of them, those far from any change of visibility
    Pixel first{-1, -1};
};

// The pixels where the picture and the expected one differ, and of those the
// ones more than kNearChange steps from a change of visibility along an edge
// that lights them.
Disagreement Compare(const std::set<Pixel>& drawn, const reference::Expected& expected) {
    std::set<Pixel> nearChange;
    for (const auto& steps : expected.edges) {
        for (size_t i = 0; i + 1 < steps.size(); ++i) {
            if (steps[i].second != steps[i + 1].second) {
                const size_t from = i >= kNearChange ? i - kNearChange : 0;
                const size_t to = std::min(steps.size() - 1, i + 1 + kNearChange);
                for (size_t k = from; k <= to; ++k) {
                    nearChange.insert(steps[k].first.at);
                }
            }
        }
    }
    Disagreement d;
    auto look = [&](const Pixel& p) {
        ++d.count;
        if (nearChange.count(p) == 0) {
            if (d.unexplained == 0) {
                d.first = p;
            }
            ++d.unexplained;
        }
    };
    for (const Pixel& p : drawn) {
        if (expected.lit.count(p) == 0) {
            look(p);
        }
    }
    for (const Pixel& p : expected.lit) {
        if (drawn.count(p) == 0) {
            look(p);
        }
    }
    return d;
}

class HiddenLines : public testing::TestWithParam<LineMode> {};

TEST_P(HiddenLines, AgreeWithRaysCastFromTheEyeOnEveryFixture) {
    const LineMode mode = GetParam();
    for (const Fixture& f : kFixtures) {
        const auto model = FromObj(f.obj);
        ASSERT_NE(model, nullptr) << f.name;
        for (const ViewState& view : kViews) {
            for (const UpAxis up : {UpAxis::kPlusY, UpAxis::kPlusZ}) {
                const PictureArea area = FirstWindowArea();
                ModelProjection p;
                p.Project(*model, view, area, {mode, ColourMode::kGreen, up});
                const reference::ModelPicture r(*model, p, view, area);
                const reference::Expected expected = reference::ExpectedPicture(r, *model, mode);
                const Disagreement d = Compare(Lit(p), expected);
                ASSERT_GT(expected.lit.size(), 100u) << f.name;
                EXPECT_EQ(d.unexplained, 0u)
                    << f.name << ", theta " << view.theta << ", phi " << view.phi << ", up "
                    << UpAxisName(up) << ": " << d.count << " pixels differ, the first far from "
                    << "a change of visibility at " << d.first.first << "," << d.first.second;
                // Near the changes, a few pixels each at most.
                EXPECT_LT(d.count, expected.lit.size() / 20 + 10) << f.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HiddenLines,
                         testing::Values(LineMode::kVisible, LineMode::kOutline),
                         [](const testing::TestParamInfo<LineMode>& m) {
                             return std::string(LineModeName(m.param));
                         });

}  // namespace
