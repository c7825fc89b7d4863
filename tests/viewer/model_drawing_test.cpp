#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "first_window.h"
#include "fresh_toolkit.h"
#include "gfx/mouse_cursor.h"
#include "model/model_file.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "viewer/model_projection.h"
#include "viewer/view_state.h"

namespace {

std::shared_ptr<const Model> Read(const std::string& path, ModelOptions options = {}) {
    options.importer = ORB3D_BINARY_DIR "/orb3d-import";
    std::string reason;
    std::shared_ptr<const Model> m = LoadModel(path, options, &reason);
    EXPECT_NE(m, nullptr) << path << ": " << reason;
    return m;
}

std::shared_ptr<const Model> FromObj(const std::string& text, ModelOptions options = {}) {
    std::string reason;
    std::shared_ptr<const Model> m = ModelFromObjText(text, options, "t.obj", &reason);
    EXPECT_NE(m, nullptr) << reason;
    return m;
}

// A unit cube of six outward quads.
constexpr const char* kCube =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 1 5 8 4\nf 2 3 7 6\n";

const ViewState kViews[] = {
    ViewState{},
    Placed(40.0f, 0.785398f, 1.5707963f, 450.0f),
    Placed(40.0f, 3.1415927f, 1.1780972f, 450.0f),
    Placed(20.0f, -1.9634954f, 2.3561945f, 450.0f),
    Placed(5.0f, 0.3f, 1.3f, 450.0f),  // inside the model's sphere: edges through the eye plane
};

class ModelDrawing : public FreshToolkit {
  protected:
    void SetUp() override { ASSERT_TRUE(StartFirstWindowScreen()); }
    static void Fill(int colour) {
        setfillstyle(SOLID_FILL, colour);
        bar(0, 0, getmaxx(), getmaxy());
    }
    // The lit pixels of one drawing on black, without the status line.
    std::vector<std::pair<int, int>> Picture(const Model& model, const ViewState& view) {
        Fill(BLACK);
        ModelProjection p;
        PictureArea area = FirstWindowArea();
        area.statusY = 1000;
        p.Project(model, view, area);
        p.Draw(GREEN);
        return ClientPixelsOf(GREEN);
    }
};

// OBJ, STL, PLY and OFF hold the same Wuson, all triangles, so every
// format keeps the same polygons: the same faces on vertices that agree to
// the last bits of a float (each reader rounds the decimals its own way,
// 1e-6 of the model's size at most), far below a pixel at these views. The
// pictures are the same pixel for pixel.
TEST_F(ModelDrawing, WusonLooksTheSameInEveryFormat) {
    const std::string dir = "/usr/share/assimp/models/";
    const auto obj = Read(dir + "OBJ/WusonOBJ.obj");
    ASSERT_NE(obj, nullptr);
    for (const char* other : {"STL/Wuson.stl", "PLY/Wuson.ply", "OFF/Wuson.off"}) {
        const auto m = Read(dir + other);
        ASSERT_NE(m, nullptr);
        for (const ViewState& view : kViews) {
            const auto expected = Picture(*obj, view);
            ASSERT_GT(expected.size(), 500u);
            EXPECT_EQ(Picture(*m, view), expected) << other << " rho " << view.rho;
        }
    }
}

TEST_F(ModelDrawing, EraseCoversExactlyWhatTheDrawingCoveredAndStaysInside) {
    const auto wuson = Read("/usr/share/assimp/models/OBJ/WusonOBJ.obj");
    ASSERT_NE(wuson, nullptr);
    for (const ViewState& view : kViews) {
        Fill(LIGHTGRAY);
        ModelProjection p;
        p.Project(*wuson, view, FirstWindowArea());
        p.Draw(GREEN);
        const auto drawn = ClientPixelsOf(GREEN);
        p.Draw(BLACK);
        EXPECT_EQ(ClientPixelsOf(BLACK), drawn) << p.statusText;
        EXPECT_TRUE(ClientPixelsOf(GREEN).empty());
        for (const auto& [x, y] : drawn) {
            ASSERT_LE(x, kClipRight);
            ASSERT_LE(y, kClipBottom);
        }
    }
}

TEST_F(ModelDrawing, EraseLeavesNothingOfThePicture) {
    // A narrow picture area, so that the status line reaches beyond it.
    const auto wuson = Read("/usr/share/assimp/models/STL/Wuson.stl");
    ASSERT_NE(wuson, nullptr);
    PictureArea area = FirstWindowArea();
    area.clip = Rect{0, 0, 200, kClipBottom};
    ModelProjection p;
    p.Project(*wuson, ViewState{}, area);
    p.Draw(GREEN);
    ASSERT_FALSE(ClientPixelsOf(GREEN).empty());
    p.Erase();
    EXPECT_TRUE(ClientPixelsOf(GREEN).empty());
}

TEST_F(ModelDrawing, BackFacesOfAConsistentMeshAreLeftOut) {
    // The cube seen face on from +x: with the back faces left out only the
    // front square is drawn, each edge once; with every edge drawn the
    // smaller back square shows inside it.
    const auto cube = FromObj(kCube);
    ModelOptions all;
    all.faces = FaceMode::kAll;
    const auto wire = FromObj(kCube, all);
    ASSERT_TRUE(cube != nullptr && wire != nullptr);
    EXPECT_TRUE(cube->oriented);
    ModelProjection front;
    front.Project(*cube, ViewState{}, FirstWindowArea());
    ModelProjection every;
    every.Project(*wire, ViewState{}, FirstWindowArea());
    // In perspective the two sides, the top and the bottom turn their backs
    // to an eye in front of the cube, as the back does: only the front
    // square's four edges are drawn.
    EXPECT_EQ(front.segments.size(), 4u);
    EXPECT_EQ(every.segments.size(), 12u);

    // The same cube with one face turned over is drawn whole by default.
    std::string mixed = kCube;
    mixed.replace(mixed.find("f 1 4 3 2"), 9, "f 1 2 3 4");
    const auto turned = FromObj(mixed);
    ASSERT_NE(turned, nullptr);
    EXPECT_FALSE(turned->oriented);
    ModelProjection p;
    p.Project(*turned, ViewState{}, FirstWindowArea());
    EXPECT_EQ(p.segments.size(), 12u);
}

TEST_F(ModelDrawing, TheFilesUpAxisStandsUp) {
    // A tall thin box along each axis in turn, read with that axis up: the
    // picture is taller than wide.
    struct Case {
        const char* obj;
        UpAxis up;
    };
    const Case cases[] = {
        {"v 0 0 0\nv 9 0 0\nv 9 1 0\nv 0 1 0\nf 1 2 3 4\n", UpAxis::kX},
        {"v 0 0 0\nv 1 0 0\nv 1 9 0\nv 0 9 0\nf 1 2 3 4\n", UpAxis::kY},
        {"v 0 0 0\nv 0 1 0\nv 0 1 9\nv 0 0 9\nf 1 2 3 4\n", UpAxis::kZ},
    };
    for (const Case& c : cases) {
        ModelOptions options;
        options.up = c.up;
        options.faces = FaceMode::kAll;
        const auto m = FromObj(c.obj, options);
        ASSERT_NE(m, nullptr);
        // Seen from a little above and aside, so that no face is edge on.
        const auto lit = Picture(*m, Placed(40.0f, 0.5f, 1.2f, 450.0f));
        ASSERT_FALSE(lit.empty());
        int left = 10000, right = -1, top = 10000, bottom = -1;
        for (const auto& [x, y] : lit) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        EXPECT_GT(bottom - top, 2 * (right - left)) << c.obj;
    }
}

}  // namespace
