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
    // The importer's huge allocation ends in its own error, or in the
    // child's end under the sanitizers' allocator: either way it cannot be read.
    const Case cases[] = {
        {"--model=" + oom, "orb3d: " + oom + ": cannot read it: "},
        {"--model=" + empty, "orb3d: " + empty + ": the file is empty\n"},
        {"--model=absent.stl", "orb3d: absent.stl: No such file or directory\n"},
        {"--model-up=w", "orb3d: --model-up is x, y or z, not 'w'\n"},
        {"--model-faces=back", "orb3d: --model-faces is front or all, not 'back'\n"},
        {"--model", "orb3d: --model takes its value after '=', as in --model=FILE\n"},
        {"--model-up", "orb3d: --model-up takes its value after '=', as in --model-up=z\n"},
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
    // Y typed as 0, its present value, keeps the picture; typed as 20 it
    // swings the eye towards +y.
    auto typedY = [&](const char* digit) {
        return screen({"key Alt+R", "key I", "key Down", "key Down", "key Enter",
                       std::string("key ") + digit, "key Enter", "key Enter"});
    };
    const auto start = screen({});
    const auto same = typedY("0");
    const auto turned = screen({"key Alt+R", "key I", "key Down", "key Down", "key Enter", "key 2",
                                "key 0", "key Enter", "key Enter"});
    ASSERT_TRUE(start && same && turned);
    EXPECT_EQ(*same, *start);
    EXPECT_GT(scripted::Mismatches(*start, *turned), 100);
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
