#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "first_window.h"
#include "fresh_toolkit.h"
#include "gfx/mouse_cursor.h"
#include "model/model.h"
#include "model_fixtures.h"
#include "model_reference.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "viewer/graph_window.h"
#include "viewer/model_projection.h"
#include "viewer/view_state.h"

namespace {

using fixture::FromObj;
using fixture::Lit;
using fixture::Read;

const std::string kModels = "/usr/share/assimp/models/";

const ViewState kViews[] = {
    ModelStartView(),
    Placed(40.0f, 0.785398f, 1.5707963f, 450.0f),
    Placed(40.0f, 3.1415927f, 1.1780972f, 450.0f),
    Placed(20.0f, -1.9634954f, 2.3561945f, 450.0f),
    Placed(5.0f, 0.3f, 1.3f, 450.0f),  // inside the model's sphere: edges through the eye plane
};

ModelLook Look(LineMode lines, UpAxis up = UpAxis::kPlusY) {
    return {lines, ColourMode::kGreen, up};
}

std::set<std::pair<int, int>> Picture(const Model& model, const ViewState& view,
                                      const ModelLook& look) {
    ModelProjection p;
    p.Project(model, view, FirstWindowArea(), look);
    return Lit(p);
}

class ModelDrawing : public FreshToolkit {
  protected:
    void SetUp() override { ASSERT_TRUE(StartFirstWindowScreen()); }
    static void Fill(int colour) {
        setfillstyle(SOLID_FILL, colour);
        bar(0, 0, getmaxx(), getmaxy());
    }
};

// OBJ, STL, PLY and OFF hold the same Wuson, all triangles, so every
// format keeps the same polygons: the same faces on vertices that agree to
// the last bits of a float (each reader rounds the decimals its own way,
// 1e-6 of the model's size at most), far below a pixel at these views. The
// pictures are the same pixel for pixel, with hidden lines removed too.
TEST(ModelPictures, WusonLooksTheSameInEveryFormat) {
    const auto obj = Read(kModels + "OBJ/WusonOBJ.obj");
    ASSERT_NE(obj, nullptr);
    for (const char* other : {"STL/Wuson.stl", "PLY/Wuson.ply", "OFF/Wuson.off"}) {
        const auto m = Read(kModels + other);
        ASSERT_NE(m, nullptr);
        for (const ViewState& view : kViews) {
            for (const LineMode mode : {LineMode::kVisible, LineMode::kAll}) {
                const auto expected = Picture(*obj, view, Look(mode));
                ASSERT_GT(expected.size(), 500u);
                EXPECT_EQ(Picture(*m, view, Look(mode)), expected)
                    << other << " rho " << view.rho << " " << LineModeName(mode);
            }
        }
    }
}

TEST_F(ModelDrawing, DrawPutsThePictureAsItIsAndEraseLeavesNothing) {
    const auto wuson = Read(kModels + "STL/Wuson.stl");
    ASSERT_NE(wuson, nullptr);
    // A narrow picture area, so that the status line reaches beyond it.
    PictureArea area = FirstWindowArea();
    area.clip = Rect{0, 0, 200, kClipBottom};
    area.centreX = 100;
    for (const LineMode mode : {LineMode::kVisible, LineMode::kAll}) {
        Fill(LIGHTGRAY);
        ModelProjection p;
        p.Project(*wuson, ModelStartView(), area, Look(mode));
        p.Draw();
        int lit = 0;
        for (int y = 0; y <= kBottom - kTop; ++y) {
            for (int x = 0; x <= kRight - kLeft; ++x) {
                const bool inClip = x <= area.clip.x2 && y <= area.clip.y2;
                const bool status = y >= area.statusY && y < area.statusY + 12;
                if (inClip && !status) {
                    ASSERT_EQ(ClientPixel(x, y), p.PixelAt(x, y)) << x << "," << y;
                    lit += p.PixelAt(x, y) != BLACK;
                } else if (!status) {
                    ASSERT_EQ(ClientPixel(x, y), LIGHTGRAY) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(size_t(lit), p.litPixels);
        EXPECT_GT(lit, 1000);
        p.Erase();
        EXPECT_TRUE(ClientPixelsOf(GREEN).empty()) << LineModeName(mode);
    }
}

// The edges of the faces turned to the eye and every edge: exactly the
// pixels the reference steps out for the edges it selects, on fixtures
// whose faces a first-corners normal judges wrong (three corners on a line,
// a concave cap), from views all round.
TEST(ModelPictures, FrontAndAllLightExactlyTheReferencesPixels) {
    struct Case {
        const char* name;
        std::string obj;
    };
    const Case cases[] = {
        {"cube", fixture::kCube},
        {"collinear cube", fixture::kCollinearCube},
        {"L prism", fixture::kLPrism},
        {"two boxes", fixture::Box(0, 0, 0, 1, 1, 1) + fixture::Box(-1, -1, -3, 2, 2, -2, 8)},
    };
    const ViewState views[] = {ModelStartView(), Placed(40.0f, 2.2f, 0.5f, 450.0f),
                               Placed(30.0f, -0.7f, 2.4f, 450.0f),
                               Placed(40.0f, 4.0f, 1.2f, 900.0f)};
    for (const Case& c : cases) {
        const auto model = FromObj(c.obj);
        ASSERT_NE(model, nullptr);
        for (const ViewState& view : views) {
            for (const LineMode mode : {LineMode::kFront, LineMode::kAll}) {
                ModelProjection p;
                p.Project(*model, view, FirstWindowArea(), Look(mode));
                const reference::ModelPicture r(*model, p, view, FirstWindowArea());
                const auto expected = reference::ExpectedPicture(r, *model, mode);
                ASSERT_FALSE(expected.lit.empty()) << c.name;
                EXPECT_EQ(Lit(p), expected.lit)
                    << c.name << ", " << LineModeName(mode) << ", theta " << view.theta;
            }
        }
    }
}

// A pyramid along one axis of the file, its tip at +9 or -9 and its base
// at 0: turned to that signed axis, the tip points up on the screen, so the
// picture's widest row lies in its lower half; turned to the opposite axis,
// in its upper half.
TEST(ModelPictures, TheUpAxisStandsTheModelOnItsSign) {
    const char* names = "xyz";
    for (int axis = 0; axis < 3; ++axis) {
        for (const int sign : {1, -1}) {
            auto point = [&](double along, double a, double b) {
                double p[3];
                p[axis] = along;
                p[(axis + 1) % 3] = a;
                p[(axis + 2) % 3] = b;
                return fixture::VertexLine(p[0], p[1], p[2]);
            };
            const std::string obj = point(9 * sign, 0, 0) + point(0, -3, -3) + point(0, 3, -3) +
                                    point(0, 3, 3) + point(0, -3, 3) +
                                    "f 1 2 3\nf 1 3 4\nf 1 4 5\nf 1 5 2\nf 2 5 4 3\n";
            const auto model = FromObj(obj);
            ASSERT_NE(model, nullptr);
            const UpAxis up = static_cast<UpAxis>(1 + 2 * axis + (sign < 0 ? 1 : 0));
            const UpAxis down = static_cast<UpAxis>(1 + 2 * axis + (sign < 0 ? 0 : 1));
            for (const UpAxis turned : {up, down}) {
                const auto lit = Picture(*model, ModelStartView(), Look(LineMode::kAll, turned));
                ASSERT_FALSE(lit.empty());
                int top = 1000, bottom = -1;
                std::map<int, std::pair<int, int>> rows;
                for (const auto& [x, y] : lit) {
                    const auto it = rows.insert({y, {x, x}}).first;
                    it->second = {std::min(it->second.first, x), std::max(it->second.second, x)};
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
                int widest = top, most = -1;
                for (const auto& [y, span] : rows) {
                    if (span.second - span.first > most) {
                        most = span.second - span.first;
                        widest = y;
                    }
                }
                const bool lower = 2 * widest > top + bottom;
                EXPECT_EQ(lower, turned == up)
                    << (sign > 0 ? "+" : "-") << names[axis] << " turned to " << UpAxisName(turned);
            }
        }
    }
}

TEST(ModelPictures, FileColoursAreTheNearestOfThePalettesFifteenColours) {
    struct Case {
        uint32_t rgb;
        uint8_t colour;
    };
    const Case cases[] = {
        {0xAA0000, RED},   {0xFFFF40, YELLOW}, {0x000000, DARKGRAY},  {0x101010, DARKGRAY},
        {0xFFFFFF, WHITE}, {kNoColour, GREEN}, {0x5050F0, LIGHTBLUE},
    };
    for (const Case& c : cases) {
        // One triangle, seen face on.
        Mesh mesh;
        mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        const uint32_t tri[] = {0, 1, 2};
        mesh.AddFace(tri, 3, c.rgb);
        mesh.AddLine(0, 1);
        std::string reason;
        ASSERT_TRUE(mesh.Check(&reason)) << reason;
        const Model model(std::move(mesh), ModelOptions{}, "t");
        for (const ColourMode colours : {ColourMode::kFile, ColourMode::kGreen}) {
            ModelProjection p;
            p.Project(model, ModelStartView(), FirstWindowArea(),
                      {LineMode::kAll, colours, UpAxis::kPlusZ});
            std::set<uint8_t> seen;
            for (const auto& [x, y] : Lit(p)) {
                seen.insert(p.PixelAt(x, y));
            }
            const uint8_t expected = colours == ColourMode::kFile ? c.colour : uint8_t(GREEN);
            EXPECT_EQ(seen, std::set<uint8_t>{expected}) << std::hex << c.rgb;
        }
    }
}

// The file's lines are drawn in every mode; a face in front of one hides
// its middle where hidden lines are removed, and nowhere else.
TEST(ModelPictures, LinesAreDrawnInEveryModeAndHiddenByFaces) {
    const auto lines = Read(kModels + "OBJ/testline.obj");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->FaceCount(), 0u);
    EXPECT_EQ(lines->edges.size(), 12u);
    const auto all = Picture(*lines, ModelStartView(), Look(LineMode::kAll));
    ASSERT_GT(all.size(), 500u);
    for (const LineMode mode : {LineMode::kVisible, LineMode::kOutline, LineMode::kFront}) {
        EXPECT_EQ(Picture(*lines, ModelStartView(), Look(mode)), all) << LineModeName(mode);
    }
    // A long line along x behind a square in the plane z = 1, seen from +z.
    const auto screened =
        FromObj("v -4 0 0\nv 4 0 0\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\nl 1 2\nf 3 4 5 6\n");
    ASSERT_NE(screened, nullptr);
    const ViewState above = Placed(40.0f, 0.0f, 0.0f, 450.0f);
    for (const LineMode mode : {LineMode::kVisible, LineMode::kOutline, LineMode::kAll}) {
        ModelProjection p;
        p.Project(*screened, above, FirstWindowArea(), Look(mode, UpAxis::kPlusZ));
        const reference::ModelPicture r(*screened, p, above, FirstWindowArea());
        const auto expected = reference::ExpectedPicture(r, *screened, mode);
        EXPECT_EQ(Lit(p), expected.lit) << LineModeName(mode);
    }
}

}  // namespace
