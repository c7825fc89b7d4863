// Model files on the command line and dropped on the running program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scripted_run.h"

namespace {

using scripted::Screen;

const std::string kModels = "/usr/share/assimp/models/";
const std::vector<std::string> kNewGraph = {"key Alt+G", "key N", "key Enter"};

TEST(ModelOptions, AFileThatCannotBeShownStopsTheStart) {
    struct Case {
        std::string arg;
        std::string err;
    };
    const std::string oom = kModels + "invalid/OutOfMemory.off";
    const std::string empty = kModels + "invalid/empty.ply";
    const std::string points =
        kModels + "glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_00.gltf";
    // The importer's huge allocation ends in its own error, or in the
    // child's end under the sanitizers' allocator: either way it cannot be read.
    const Case cases[] = {
        {"--model=" + oom, "orb3d: " + oom + ": cannot read it: "},
        {"--model=" + empty, "orb3d: " + empty + ": the file is empty\n"},
        {"--model=absent.stl", "orb3d: absent.stl: No such file or directory\n"},
        {"--model=" + points, "orb3d: " + points + ": it holds no faces or lines\n"},
        {"--model-up=w", "orb3d: --model-up is +x, -x, +y, -y, +z or -z, not 'w'\n"},
        {"--model-up=+xy", "orb3d: --model-up is +x, -x, +y, -y, +z or -z, not '+xy'\n"},
        {"--model-faces=back", "orb3d: --model-faces is front or all, not 'back'\n"},
        {"--model-faces=visible", "orb3d: --model-faces is front or all, not 'visible'\n"},
        {"--model-lines=hidden",
         "orb3d: --model-lines is auto, visible, outline, front or all, not 'hidden'\n"},
        {"--model-colours=red", "orb3d: --model-colours is file or green, not 'red'\n"},
        {"--model-crease=181",
         "orb3d: --model-crease is a number of degrees, 0 to 180, not '181'\n"},
        {"--model-crease=40deg",
         "orb3d: --model-crease is a number of degrees, 0 to 180, not '40deg'\n"},
        {"--model", "orb3d: --model takes its value after '=', as in --model=FILE\n"},
        {"--model-up", "orb3d: --model-up takes its value after '=', as in --model-up=+z\n"},
        {"--model-lines",
         "orb3d: --model-lines takes its value after '=', as in "
         "--model-lines=outline\n"},
    };
    for (const Case& c : cases) {
        const scripted::Result r = scripted::Run({"dump s.dump"}, {c.arg});
        EXPECT_EQ(r.status, 2) << c.arg;
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
        EXPECT_EQ(r.err.back(), '\n') << c.arg;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Nothing started: no exit routine ran, no screen was made.
        EXPECT_EQ(r.out, "") << c.arg;
        EXPECT_FALSE(r.Dump("s.dump").has_value()) << c.arg;
    }
}

TEST(ModelOptions, GraphNewShowsTheModelAndTheHouseStaysTheDefault) {
    const std::vector<std::string> script =
        scripted::Script({kNewGraph, {"tick 1", "dump s.dump"}});
    const scripted::Result house = scripted::Run(script);
    // What a launcher gives without a file.
    const scripted::Result launcher = scripted::Run(script, {"--model="});
    const scripted::Result model = scripted::Run(script, {"--model=" + kModels + "STL/Wuson.stl"});
    ASSERT_EQ(house.status, 0) << house.err;
    ASSERT_EQ(model.status, 0) << model.err;
    const std::optional<Screen> h = house.Dump("s.dump");
    const std::optional<Screen> m = model.Dump("s.dump");
    ASSERT_TRUE(h && m);
    EXPECT_GT(scripted::Mismatches(*h, *m), 1000);
    EXPECT_EQ(launcher.Dump("s.dump"), h);
    // The view keys move the model as they move the house.
    const scripted::Result turned =
        scripted::Run(scripted::Script({kNewGraph, {"key Left", "tick 1", "dump s.dump"}}),
                      {"--model=" + kModels + "STL/Wuson.stl"});
    ASSERT_EQ(turned.status, 0) << turned.err;
    EXPECT_GT(scripted::Mismatches(*m, *turned.Dump("s.dump")), 500);
}

TEST(ModelOptions, TheRotateMenuAndTypedCoordinatesMoveTheModel) {
    const std::vector<std::string> model = {"--model=" + kModels + "OFF/Cube.off"};
    auto screen = [&](const std::vector<std::string>& steps) {
        const scripted::Result r =
            scripted::Run(scripted::Script({kNewGraph, steps, {"tick 1", "dump s.dump"}}), model);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.Dump("s.dump");
    };
    const auto byKey = screen({"key Left", "key Up"});
    const auto byMenu = screen({"key Alt+R", "key L", "key Alt+R", "key U"});
    ASSERT_TRUE(byKey && byMenu);
    EXPECT_EQ(*byMenu, *byKey);
    // Y typed as 20 swings the eye towards +y; the same again, now its
    // present value, puts the eye where it is and keeps the picture.
    const std::vector<std::string> typeY = {"key Alt+R", "key I",     "key Down",
                                            "key Down",  "key Enter", "key 2",
                                            "key 0",     "key Enter", "key Enter"};
    // The cascade opens again on the item chosen last.
    const std::vector<std::string> keepY = {"key Alt+R", "key I", "key Enter", "key Enter",
                                            "key Enter"};
    const auto start = screen({});
    const auto turned = screen(typeY);
    std::vector<std::string> twice = typeY;
    twice.insert(twice.end(), keepY.begin(), keepY.end());
    const auto same = screen(twice);
    ASSERT_TRUE(start && same && turned);
    EXPECT_EQ(*same, *turned);
    EXPECT_GT(scripted::Mismatches(*start, *turned), 100);
}

// The screen of a new window of the file after the keys, with the options.
std::optional<Screen> ModelScreen(const std::string& file, const std::vector<std::string>& keys,
                                  const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {"--model=" + kModels + file};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<std::string> steps;
    for (const std::string& k : keys) {
        steps.push_back("key " + k);
    }
    const scripted::Result r =
        scripted::Run(scripted::Script({kNewGraph, steps, {"tick 1", "dump s.dump"}}), args);
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
    return r.Dump("s.dump");
}

// L steps through the lines modes from the one auto chose, C turns the
// file's colours on and off, U turns the model to the next up axis with the
// eye kept, Home goes back to the start view: each the picture a window
// started with that choice shows.
TEST(ModelWindowKeys, ChangeTheLookAsTheOptionsDo) {
    const std::string wuson = "OBJ/WusonOBJ.obj";
    const auto start = ModelScreen(wuson, {});
    ASSERT_TRUE(start);
    EXPECT_EQ(ModelScreen(wuson, {}, {"--model-lines=visible"}), start);
    const char* const next[] = {"outline", "front", "all", "visible"};
    std::vector<std::string> keys;
    for (const char* mode : next) {
        keys.push_back("L");
        EXPECT_EQ(ModelScreen(wuson, keys),
                  ModelScreen(wuson, {}, {std::string("--model-lines=") + mode}))
            << mode;
    }
    EXPECT_EQ(ModelScreen(wuson, {"l", "l"}), ModelScreen(wuson, {}, {"--model-lines=front"}));
    // The spelling of the faces' option.
    for (const char* mode : {"front", "all"}) {
        EXPECT_EQ(ModelScreen(wuson, {}, {std::string("--model-faces=") + mode}),
                  ModelScreen(wuson, {}, {std::string("--model-lines=") + mode}))
            << mode;
    }

    const std::string house = "IFC/AC14-FZK-Haus.ifc";
    const auto coloured = ModelScreen(house, {}, {"--model-colours=file"});
    ASSERT_TRUE(coloured);
    EXPECT_GT(scripted::Mismatches(*coloured, *ModelScreen(house, {})), 200);
    EXPECT_EQ(ModelScreen(house, {"C"}), coloured);
    EXPECT_EQ(ModelScreen(house, {}), ModelScreen(house, {"c", "C"}));

    const char* const ups[] = {"+z", "+x", "-y", "-z", "-x", "+y"};
    keys.clear();
    for (const char* up : ups) {
        keys.push_back("U");
        EXPECT_EQ(ModelScreen(wuson, keys),
                  ModelScreen(wuson, {}, {std::string("--model-up=") + up}))
            << up;
    }
    EXPECT_EQ(ModelScreen(wuson, {}, {"--model-up=y"}), start);
    EXPECT_EQ(ModelScreen(wuson, {"Left", "Up", "F2", "AltKP:55", "Home"}), start);
}

// The house keeps its keys: the model's own change nothing there.
TEST(ModelWindowKeys, LeaveTheHouseAsItIs) {
    const scripted::Result plain =
        scripted::Run(scripted::Script({kNewGraph, {"key Left", "tick 1", "dump s.dump"}}));
    const scripted::Result keyed = scripted::Run(scripted::Script(
        {kNewGraph, {"key Left", "key L", "key C", "key U", "key Home", "tick 1", "dump s.dump"}}));
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    EXPECT_EQ(keyed.Dump("s.dump"), plain.Dump("s.dump"));
}

// A file of lines alone opens and shows them.
TEST(ModelOptions, AFileOfLinesOpens) {
    const auto lines = ModelScreen("OBJ/testline.obj", {});
    ASSERT_TRUE(lines);
    const scripted::Result house =
        scripted::Run(scripted::Script({kNewGraph, {"tick 1", "dump s.dump"}}));
    EXPECT_GT(scripted::Mismatches(*lines, *house.Dump("s.dump")), 500);
}

TEST(DroppedFiles, OpenAWindowAsGraphNewDoesAndBecomeTheModel) {
    const std::string stl = kModels + "STL/Wuson.stl";
    // Started with the model: two windows of it.
    const scripted::Result given = scripted::Run(
        scripted::Script(
            {kNewGraph, {"tick 1", "dump one.dump"}, kNewGraph, {"tick 1", "dump two.dump"}}),
        {"--model=" + stl});
    ASSERT_EQ(given.status, 0) << given.err;
    // Started with the house, the model dropped: the confirmation box, then
    // the same window; a bad file dropped after it shows a message and
    // keeps the model, so Graph -> New opens the model again.
    const scripted::Result dropped =
        scripted::Run({"drop " + stl, "tick 1", "dump box.dump", "key Enter", "tick 1",
                       "dump one.dump", "drop " + kModels + "invalid/malformed.obj", "tick 1",
                       "dump error.dump", "key Enter", "tick 1", "dump after.dump", "key Alt+G",
                       "key N", "key Enter", "tick 1", "dump two.dump"});
    ASSERT_EQ(dropped.status, 0) << dropped.err;
    const std::optional<Screen> box = dropped.Dump("box.dump");
    const std::optional<Screen> one = dropped.Dump("one.dump");
    const std::optional<Screen> error = dropped.Dump("error.dump");
    ASSERT_TRUE(box && one && error);
    EXPECT_EQ(*one, *given.Dump("one.dump"));
    EXPECT_NE(*box, *one);
    EXPECT_GT(scripted::Mismatches(*error, *one), 1000);
    EXPECT_EQ(*dropped.Dump("after.dump"), *one);
    EXPECT_EQ(*dropped.Dump("two.dump"), *given.Dump("two.dump"));
}

TEST(DroppedFiles, ANameBeyondTheFontShowsAStandInNotABlank) {
    const scripted::Result r = scripted::Run({"tick 1"});
    const std::filesystem::path box = kModels + "OBJ/box.obj";
    std::filesystem::copy_file(box, r.dir / "caf\u00e9.obj");
    std::filesystem::copy_file(box, r.dir / "caf?.obj");
    const scripted::Result named =
        scripted::Run({"drop " + (r.dir / "caf\u00e9.obj").string(), "key Enter", "tick 1",
                       "dump accent.dump", "key Ctrl+F4", "drop " + (r.dir / "caf?.obj").string(),
                       "key Enter", "tick 1", "dump stand-in.dump"});
    ASSERT_EQ(named.status, 0) << named.err;
    const std::optional<Screen> accent = named.Dump("accent.dump");
    const std::optional<Screen> standIn = named.Dump("stand-in.dump");
    ASSERT_TRUE(accent && standIn);
    EXPECT_EQ(*accent, *standIn) << "the e with its accent is drawn as '?', not left blank";
}

}  // namespace
