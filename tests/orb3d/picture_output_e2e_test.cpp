// A model's facts and a graph window's picture as files: --model-info,
// --output, the I and S keys of a graph window.
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "pc/vga.h"
#include "scripted_run.h"
#include "viewer/graph_window.h"
#include "viewer/view_state.h"

namespace {

namespace fs = std::filesystem;
using scripted::Screen;

const std::string kModels = "/usr/share/assimp/models/";
const std::vector<std::string> kNewGraph = {"key Alt+G", "key N", "key Enter"};

// The first graph window's picture area on the screen: its client viewport
// at (13, 73), 535 x 315.
constexpr int kPictureX = 13, kPictureY = 73, kPictureWidth = 535, kPictureHeight = 315;

// A run of the program without a script, in a directory of its own.
struct Windowless {
    int status = -1;
    std::string out, err;
    std::shared_ptr<scripted::DirGuard> dir;
};

Windowless RunProgram(const std::vector<std::string>& args) {
    char pattern[] = "/tmp/orb3d-output-XXXXXX";
    Windowless r;
    if (mkdtemp(pattern) == nullptr) {
        return r;
    }
    r.dir = std::make_shared<scripted::DirGuard>(pattern);
    std::vector<std::string> argv = {scripted::ProgramPath().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    r.status = child::Wait(child::Start(pattern, argv));
    r.out = child::Read(r.dir->dir / "out.txt");
    r.err = child::Read(r.dir->dir / "err.txt");
    return r;
}

// The PNG's pixels as palette indices; none when a pixel is of no palette
// colour or the file cannot be read.
std::optional<std::vector<uint8_t>> ReadPng(const fs::path& path, int* width, int* height) {
    int channels = 0;
    unsigned char* rgb = stbi_load(path.c_str(), width, height, &channels, 3);
    if (rgb == nullptr) {
        return std::nullopt;
    }
    std::vector<uint8_t> indices(size_t(*width) * size_t(*height));
    bool ok = true;
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint32_t colour =
            uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
        const uint32_t* found = std::find(pc::kDefaultPalette, pc::kDefaultPalette + 16, colour);
        ok = ok && found != pc::kDefaultPalette + 16;
        indices[i] = static_cast<uint8_t>(found - pc::kDefaultPalette);
    }
    stbi_image_free(rgb);
    return ok ? std::optional(indices) : std::nullopt;
}

std::vector<uint8_t> PictureOf(const Screen& screen) {
    std::vector<uint8_t> picture;
    for (int y = kPictureY; y < kPictureY + kPictureHeight; ++y) {
        for (int x = kPictureX; x < kPictureX + kPictureWidth; ++x) {
            picture.push_back(screen.At(x, y));
        }
    }
    return picture;
}

// At the default size the PNG is the new window's picture area pixel for
// pixel, for the house and a model, at the start view and at the eye the
// user typed.
TEST(PictureOutput, APngIsTheNewWindowsPictureAreaPixelForPixel) {
    const std::string model = "--model=" + kModels + "STL/Wuson.stl";
    // Y typed as 20 in its box: the eye where --eye puts it, the model's start
    // eye's x and z kept as they are.
    const std::vector<std::string> typed = {"key Alt+R", "key I",   "key Down",  "key Down",
                                            "key Enter", "type 20", "key Enter", "key Enter"};
    const ViewState start = ModelStartView();
    char eye[80];
    snprintf(eye, sizeof eye, "--eye=%.9g,20,%.9g", double(start.viewX), double(start.viewZ));
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> steps;
        std::vector<std::string> output;
    } cases[] = {
        {{}, {}, {}},
        {{model}, {}, {}},
        {{model}, typed, {eye}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "house" : c.args[0]);
        const scripted::Result window = scripted::Run(
            scripted::Script({kNewGraph, c.steps, {"tick 1", "dump s.dump"}}), c.args);
        ASSERT_EQ(window.status, 0) << window.err;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), c.output.begin(), c.output.end());
        args.push_back("--output=picture.png");
        const Windowless run = RunProgram(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        int width = 0, height = 0;
        const auto png = ReadPng(run.dir->dir / "picture.png", &width, &height);
        ASSERT_TRUE(png.has_value());
        EXPECT_EQ(width, kPictureWidth);
        EXPECT_EQ(height, kPictureHeight);
        EXPECT_TRUE(*png == PictureOf(*window.Dump("s.dump")));
    }
}

TEST(PictureOutput, TheSizeIsTheOnesGivenAndBadValuesAreErrors) {
    const Windowless sized = RunProgram({"--output=big.png", "--output-size=1200x800"});
    ASSERT_EQ(sized.status, 0) << sized.err;
    int width = 0, height = 0;
    ASSERT_TRUE(ReadPng(sized.dir->dir / "big.png", &width, &height).has_value());
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 800);
    const std::string bad[][2] = {
        {"--output=picture.jpg",
         "orb3d: --output is a FILE.png or a FILE.svg, not 'picture.jpg'\n"},
        {"--output-size=0x10",
         "orb3d: --output-size is WIDTHxHEIGHT, each from 1 to 4096, not '0x10'\n"},
        {"--output-size=640",
         "orb3d: --output-size is WIDTHxHEIGHT, each from 1 to 4096, not '640'\n"},
        {"--output-size=5000x10",
         "orb3d: --output-size is WIDTHxHEIGHT, each from 1 to 4096, not '5000x10'\n"},
        {"--eye=1,2", "orb3d: --eye is X,Y,Z, three numbers, not '1,2'\n"},
        {"--eye=1,2,3x", "orb3d: --eye is X,Y,Z, three numbers, not '1,2,3x'\n"},
        {"--eye", "orb3d: --eye takes its value after '=', as in --eye=30,20,10\n"},
        {"--eye=0,0,0",
         "orb3d: --eye: the eye cannot stand there: its distance from the origin must lie between "
         "1/1024 and 1e9\n"},
        {"--eye=1e39,0,0",
         "orb3d: --eye: the eye cannot stand there: its distance from the origin must lie between "
         "1/1024 and 1e9\n"},
        {"/NOMOUSE", "orb3d: /NOMOUSE: --output and --model-info start no program to take it\n"},
    };
    for (const auto& [arg, err] : bad) {
        const Windowless r = RunProgram({"--output=picture.png", arg});
        EXPECT_EQ(r.status, 2) << arg;
        EXPECT_EQ(r.err, err) << arg;
        EXPECT_FALSE(fs::exists(r.dir->dir / "picture.png")) << arg;
    }
    const Windowless alone = RunProgram({"--eye=1,2,3"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err, "orb3d: --output-size and --eye go with --output or --model-info\n");
    const Windowless noModel = RunProgram({"--model-info"});
    EXPECT_EQ(noModel.status, 2);
    EXPECT_EQ(noModel.err, "orb3d: --model-info needs a --model=FILE\n");
}

TEST(PictureOutput, ModelInfoPrintsTheFacts) {
    const Windowless r = RunProgram({"--model=" + kModels + "OFF/Cube.off", "--model-info"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "file: Cube.off\nformat: OFF\nvertices: 8\nfaces: 6\nlines: 0\nedges: 12\n"
              "edges drawn now: 9\nsize: 1 x 1 x 1 (along the file's x, y and z, in its units)\n"
              "up: +y\n");
    EXPECT_EQ(r.err, "");
}

// S writes the window's picture beside the screenshots, the same SVG as
// --output gives for that view, and leaves the picture as it was.
TEST(GraphWindowKeys, SWritesThePictureAsAnSvgFile) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{},
          std::vector<std::string>{"--model=" + kModels + "OFF/Cube.off"}}) {
        const scripted::Result r = scripted::Run(
            scripted::Script(
                {kNewGraph,
                 {"tick 1", "dump before.dump", "key S", "tick 1", "dump after.dump", "key s"}}),
            args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.Dump("before.dump"), r.Dump("after.dump"));
        std::vector<fs::path> written;
        for (const fs::directory_entry& e : fs::directory_iterator(r.dir)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("orb3d-", 0) == 0 && e.path().extension() == ".svg") {
                written.push_back(e.path());
            }
        }
        ASSERT_EQ(written.size(), 2u);
        std::vector<std::string> output = args;
        output.push_back("--output=picture.svg");
        const Windowless expected = RunProgram(output);
        ASSERT_EQ(expected.status, 0) << expected.err;
        for (const fs::path& path : written) {
            EXPECT_EQ(child::Read(path), child::Read(expected.dir->dir / "picture.svg")) << path;
        }
    }
}

// I in a model's window shows its facts in a box that Enter closes; in the
// house's window it changes nothing.
TEST(GraphWindowKeys, IShowsAModelsFacts) {
    const std::vector<std::string> script =
        scripted::Script({kNewGraph,
                          {"tick 1", "dump window.dump", "key I", "tick 1", "dump facts.dump",
                           "key Enter", "tick 1", "dump after.dump"}});
    const scripted::Result model = scripted::Run(script, {"--model=" + kModels + "OFF/Cube.off"});
    ASSERT_EQ(model.status, 0) << model.err;
    EXPECT_GT(scripted::Mismatches(*model.Dump("window.dump"), *model.Dump("facts.dump")), 1000);
    EXPECT_EQ(model.Dump("window.dump"), model.Dump("after.dump"));
    const scripted::Result house = scripted::Run(script);
    ASSERT_EQ(house.status, 0) << house.err;
    EXPECT_EQ(house.Dump("window.dump"), house.Dump("facts.dump"));
}

}  // namespace
