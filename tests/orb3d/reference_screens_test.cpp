// Reference screens: whole screens of the two programs in states a user
// sees, compared pixel for pixel with dumps kept gzip-compressed in
// tests/screens. A mismatch writes a picture of the stored screen, the new
// one and their differences into reference-diffs/ in the build directory.
// tools/update_reference_screens.sh writes the new screens in their place
// when a change of the picture is meant.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/png_writer.h"
#include "pc/vga.h"
#include "scripted_run.h"

namespace {

namespace fs = std::filesystem;
using scripted::Screen;

// Each case names a program, a keyboard script and arguments. The test runs the program, dumps its
// final screen and holds that against the stored dump of the same name. A missing or unreadable
// stored dump counts as a difference, and a difference is drawn as a picture before anything else
// is decided. An environment variable then chooses between storing the new screen and failing the
// test. The case's name links the stored file, the difference picture and the test's own name, so
// it must be unique.
struct ReferenceCase {
    const char* name;
    const char* program;
    std::vector<std::string> script;
    // The default lets a case without arguments end after its script.
    std::vector<std::string> args = {};
};

// Test listings name the screen, not the bytes of the case.
void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kNewGraph = {"key Alt+G", "key N", "key Enter"};
// Models from Debian's assimp-testmodels.
const std::string kModels = "--model=/usr/share/assimp/models/";

// Built from kNewGraph and kModels, which must stay defined above it: globals of one source file
// are initialized in the order they are written. An empty script, as for orb3d-desktop, still
// gives a screen, since the test adds the dump step itself.
const ReferenceCase kCases[] = {
    {"orb3d-desktop", "orb3d", {}},
    {"orb3d-window", "orb3d", scripted::Script({kNewGraph, {"tick 1"}})},
    {"orb3d-two-windows-turned", "orb3d",
     scripted::Script({kNewGraph, {"key Left", "key Up"}, kNewGraph, {"key F2", "tick 1"}})},
    {"orb3d-viewpoint-menu", "orb3d", scripted::Script({kNewGraph, {"key Alt+R", "key I"}})},
    {"orb3d-input-dialog", "orb3d",
     scripted::Script({kNewGraph, {"key Alt+R", "key I", "key V", "tick 1"}})},
    {"orb3d-model-wuson",
     "orb3d",
     scripted::Script({kNewGraph, {"key Left", "key Left", "tick 1"}}),
     {kModels + "OBJ/WusonOBJ.obj"}},
    {"orb3d-model-cube-front-faces",
     "orb3d",
     scripted::Script({kNewGraph, {"key Left", "key Down", "tick 1"}}),
     {kModels + "OFF/Cube.off", "--model-lines=front"}},
    {"orb3d-model-ifc-house-colours",
     "orb3d",
     scripted::Script({kNewGraph, {"key Right", "key Down"}}),
     {kModels + "IFC/AC14-FZK-Haus.ifc", "--model-colours=file"}},
    {"orb3d-model-gltf-engine-outline",
     "orb3d",
     scripted::Script({kNewGraph, {"tick 1"}}),
     {kModels + "glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb", "--model-lines=outline"}},
    {"orb3d-model-spider-outline",
     "orb3d",
     scripted::Script({kNewGraph, {"tick 1"}}),
     {kModels + "OBJ/spider.obj", "--model-lines=outline"}},
    {"orb3d-model-suzanne-outline",
     "orb3d",
     scripted::Script({kNewGraph, {"tick 1"}}),
     {kModels + "BLEND/SuzanneSubdiv_252.blend", "--model-lines=outline"}},
    {"gallery-open", "orb3d-gallery", {"tick 1"}},
    {"gallery-worked",
     "orb3d-gallery",
     {"tick 1", "key Space", "key Alt+N", "type house", "key Alt+R", "key Down", "key Right",
      "key Alt+W", "key Down", "key Down", "key Alt+E", "key PgDn", "key Alt+Z", "key Alt+L",
      "tick 21"}},
};

fs::path StoredPath(const char* name) {
    // The path lies in the source tree, not the build directory, so an update changes the stored
    // screens there directly.
    return fs::path(ORB3D_SOURCE_DIR) / "tests" / "screens" / (std::string(name) + ".dump.gz");
}

// Returns the unpacked pixels, or nothing when the file cannot be opened, does not unpack or has
// the wrong length.
std::optional<std::vector<uint8_t>> ReadStored(const fs::path& path) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) {
        return std::nullopt;
    }
    // One byte more than a dump holds, so that a file that is too long shows: it reads as
    // kDumpBytes + 1 and is refused below, where an exact buffer would cut it and accept it. A
    // read error gives -1 and is refused by the same test.
    std::vector<uint8_t> pixels(scripted::kDumpBytes + 1);
    const int n = gzread(in, pixels.data(), static_cast<unsigned>(pixels.size()));
    gzclose(in);
    if (n != static_cast<int>(scripted::kDumpBytes)) {
        return std::nullopt;
    }
    pixels.resize(scripted::kDumpBytes);
    return pixels;
}

bool WriteStored(const fs::path& path, const std::vector<uint8_t>& pixels) {
    // zlib's gzip header has no time stamp, so the same screen gives the
    // same file.
    gzFile out = gzopen(path.c_str(), "wb9");
    if (out == nullptr) {
        return false;
    }
    const int n = gzwrite(out, pixels.data(), static_cast<unsigned>(pixels.size()));
    // gzclose writes out what zlib still buffers, so a full disk may show only here. It stands
    // first in the condition so that the file is closed even after a short write.
    return gzclose(out) == Z_OK && n == static_cast<int>(pixels.size());
}

// The stored screen, the new one and, right of them, the differing pixels
// in yellow on black.
void WriteDifference(const fs::path& path, const std::vector<uint8_t>& stored,
                     const std::vector<uint8_t>& now) {
    constexpr int kW = scripted::kWidth, kH = scripted::kHeight;
    // One palette index per pixel, three screens side by side. Pixel (2, 1) of a screen is at kW +
    // 2 in its dump, and here at 3 * kW + 2, 4 * kW + 2 and 5 * kW + 2.
    std::vector<uint8_t> picture(size_t(3) * kW * kH, 0);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const size_t i = size_t(y) * kW + size_t(x);
            uint8_t* row = &picture[size_t(y) * 3 * kW];
            // An empty stored screen means there was none to read: the left third stays black and
            // the right third turns wholly yellow.
            row[x] = stored.empty() ? 0 : stored[i];
            row[kW + x] = now[i];
            row[2 * kW + x] = (stored.empty() || stored[i] != now[i]) ? 14 : 0;
        }
    }
    // A failure here is not reported by itself; without the directory the PNG cannot be written,
    // and that fails the expectation below.
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::string error;
    EXPECT_TRUE(
        pc::WritePng(path.string(), picture.data(), 3 * kW, kH, pc::kDefaultPalette, &error))
        << error;
}

class ReferenceScreens : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceScreens, MatchTheStoredScreenPixelForPixel) {
    const ReferenceCase& c = GetParam();
    std::vector<std::string> script = c.script;
    // Added last, so the dump shows the screen after all the case's steps.
    script.push_back("dump screen.dump");
    const scripted::Result r =
        scripted::Run(script, c.args, {}, fs::path(ORB3D_BINARY_DIR) / c.program);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::optional<Screen> now = r.Dump("screen.dump");
    ASSERT_TRUE(now.has_value()) << r.err;

    const fs::path stored = StoredPath(c.name);
    const std::optional<std::vector<uint8_t>> before = ReadStored(stored);
    const bool same = before.has_value() && *before == now->pixels;
    const fs::path diff =
        fs::path(ORB3D_BINARY_DIR) / "reference-diffs" / (std::string(c.name) + ".png");
    // Done ahead of the update branch, so an update leaves a picture of what it replaced too.
    if (!same) {
        WriteDifference(diff, before.value_or(std::vector<uint8_t>{}), now->pixels);
    }
    const char* update = std::getenv("ORB3D_UPDATE_REFERENCE_SCREENS");
    // Only the exact value 1 updates; unset, empty or any other value compares as usual.
    if (update != nullptr && std::string(update) == "1") {
        if (!same) {
            ASSERT_TRUE(WriteStored(stored, now->pixels)) << stored;
            std::printf("updated %s (difference: %s)\n", stored.filename().c_str(), diff.c_str());
        }
        // An update run ends here without comparing, so a changed screen passes once it is stored.
        return;
    }
    ASSERT_TRUE(before.has_value()) << "no stored screen " << stored.filename()
                                    << "; make it with tools/update_reference_screens.sh";
    int differing = 0;
    // The box starts inside out, so the first differing pixel sets all four sides. Differences at
    // (10, 20) and (30, 5) give (10, 5)-(30, 20).
    int x1 = scripted::kWidth, y1 = scripted::kHeight, x2 = -1, y2 = -1;
    for (int y = 0; y < scripted::kHeight; ++y) {
        for (int x = 0; x < scripted::kWidth; ++x) {
            if ((*before)[size_t(y) * scripted::kWidth + size_t(x)] != now->At(x, y)) {
                ++differing;
                x1 = std::min(x1, x), y1 = std::min(y1, y);
                x2 = std::max(x2, x), y2 = std::max(y2, y);
            }
        }
    }
    EXPECT_EQ(differing, 0) << "pixels differ within (" << x1 << ", " << y1 << ")-(" << x2 << ", "
                            << y2 << "); see " << diff;
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceScreens, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReferenceCase>& c) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so orb3d-two-windows-turned becomes
                             // orb3d_two_windows_turned. Two cases whose names differ only in -
                             // and _ would clash.
                             std::string name = c.param.name;
                             for (char& ch : name) {
                                 if (ch == '-') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
