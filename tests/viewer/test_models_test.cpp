// Every model file of Debian's assimp-testmodels, as a new window shows it:
// each file opens or says clearly why not, and none that opens is a single
// line or a dot at the start view; the Wusons stand or lie as the README
// says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "first_window.h"
#include "model/model_file.h"
#include "viewer/graph_window.h"
#include "viewer/model_projection.h"

namespace {

namespace fs = std::filesystem;

const std::string kModels = "/usr/share/assimp/models/";

// The box of what the window's picture lights at the start view, in the
// lines mode the window would choose.
Rect StartPicture(const Model& model) {
    ModelProjection p;
    const ModelLook visible{LineMode::kVisible, ColourMode::kGreen, model.up};
    p.Project(model, ModelStartView(), FirstWindowArea(), visible);
    const Rect box = p.Box();
    const size_t pixels =
        box.x2 < box.x1 ? 0 : size_t(box.x2 - box.x1 + 1) * size_t(box.y2 - box.y1 + 1);
    if (3 * p.litPixels > pixels) {
        p.Project(model, ModelStartView(), FirstWindowArea(),
                  {LineMode::kOutline, ColourMode::kGreen, model.up});
    }
    return p.Box();
}

TEST(TestModels, EveryFileOpensOrSaysWhyAndNoneIsALineAtTheStartView) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kModels)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && path.find("/invalid/") == std::string::npos) {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 400u);
    size_t opened = 0;
    for (const std::string& path : files) {
        std::string reason;
        ModelOptions options;
        options.importer = ORB3D_BINARY_DIR "/orb3d-import";
        const std::shared_ptr<const Model> model = LoadModel(path, options, &reason);
        if (model == nullptr) {
            EXPECT_FALSE(reason.empty()) << path;
            continue;
        }
        ++opened;
        const Rect box = StartPicture(*model);
        EXPECT_GE(box.x2 - box.x1 + 1, 20) << path;
        EXPECT_GE(box.y2 - box.y1 + 1, 20) << path;
    }
    // Every file the importer reads as polygons or lines.
    EXPECT_GE(opened, 312u);
}

// How a Wuson stands with the up axis it opens with: its height is its
// middle extent (it is longer than high, higher than wide), with most of it
// above its middle (its body over its legs); upside down with most below;
// on end when its height is its longest extent, on its side when its
// shortest; tilted when the file holds it turned off every axis, so that
// its box is about as deep, wide and high.
std::string Stance(const Model& model) {
    // Seen level from +x, eye y is the world's height, eye x its y and the
    // depth its x.
    ModelProjection p;
    p.Project(model, Placed(40.0f, 0.0f, 1.5707963f, 450.0f), FirstWindowArea(),
              {LineMode::kAll, ColourMode::kGreen, model.up});
    double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9}, height = 0;
    for (const ModelProjection::EyePoint& e : p.EyePoints()) {
        const double at[3] = {e.z, e.x, e.y};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], at[k]);
            hi[k] = std::max(hi[k], at[k]);
        }
        height += e.y;
    }
    const double up = hi[2] - lo[2], a = hi[0] - lo[0], b = hi[1] - lo[1];
    if (std::max({up, a, b}) < 1.5 * std::min({up, a, b})) {
        return "tilted";
    }
    if (up > a && up > b) {
        return "on end";
    }
    if (up < a && up < b) {
        return "on its side";
    }
    return height / double(p.EyePoints().size()) > (hi[2] + lo[2]) / 2 ? "stands" : "upside down";
}

TEST(TestModels, TheWusonsStandAsTheReadmeSays) {
    const struct {
        const char* file;
        const char* stance;
        UpAxis up = UpAxis::kNone;  // the option, else the file's own
    } cases[] = {
        {"OBJ/WusonOBJ.obj", "stands"},
        {"STL/Wuson.stl", "stands"},
        {"PLY/Wuson.ply", "stands"},
        {"OFF/Wuson.off", "stands"},
        {"SMD/WusonSMD.smd", "stands"},
        {"B3D/WusonBlitz.b3d", "stands"},
        {"MS3D/Wuson.ms3d", "stands"},
        {"RAW/Wuson.raw", "stands"},
        {"XGL/Wuson.zgl", "stands"},
        {"DXF/wuson.dxf", "upside down"},
        {"AC/Wuson.ac", "on end"},
        {"AC/Wuson.acc", "on end"},
        {"X/Testwuson.X", "on end"},
        {"Q3D/WusonOrange.q3o", "on end"},
        {"Q3D/WusonOrange.q3s", "tilted"},
        {"XGL/wuson_dxf.zgl", "stands"},
        // Those that do not stand, with the axis that stands them.
        {"DXF/wuson.dxf", "stands", UpAxis::kMinusZ},
        {"AC/Wuson.ac", "stands", UpAxis::kMinusZ},
        {"X/Testwuson.X", "stands", UpAxis::kMinusZ},
        {"Q3D/WusonOrange.q3o", "stands", UpAxis::kMinusZ},
    };
    for (const auto& c : cases) {
        std::string reason;
        ModelOptions options;
        options.up = c.up;
        options.importer = ORB3D_BINARY_DIR "/orb3d-import";
        const auto model = LoadModel(kModels + c.file, options, &reason);
        ASSERT_NE(model, nullptr) << c.file << ": " << reason;
        EXPECT_EQ(Stance(*model), c.stance) << c.file << ", up " << UpAxisName(model->up);
    }
}

}  // namespace
