// Each limit of the script reader just inside and just outside both of its
// ends: the lengths of hex codes, Alt+keypad codes and decimal numbers, the
// ranges of coordinates and counts, the characters a key or a text takes and
// the keypad keys the recorder names by the Num Lock state, and the length
// of a script file.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/script.h"
#include "pc/bios_keyboard.h"

namespace {

struct EdgeLine {
    const char* text;
    const char* error;  // empty when the line is taken
};

const EdgeLine kEdgeLines[] = {
    {"key 0x", "s:1: unknown key name '0x'"},
    {"key 0x1", ""},
    {"key 0xFFFF", ""},
    {"key 0x1FFFF", "s:1: unknown key name '0x1FFFF'"},
    {"key AltKP:", "s:1: unknown key name 'AltKP:'"},
    {"key AltKP:0", ""},
    {"key AltKP:999", ""},
    {"key AltKP:0999", "s:1: AltKP: needs one to three decimal digits, not '0999'"},
    {"move 0 0", ""},
    {"move 639 479", ""},
    {"move 640 479", "s:1: malformed number '640' for X (0 to 639)"},
    {"move 639 480", "s:1: malformed number '480' for Y (0 to 479)"},
    {"tick 100000000", ""},
    {"tick 100000001", "s:1: malformed number '100000001' for ticks (0 to 100000000)"},
    {"ms 0000000001", ""},
    {"ms 00000000001", "s:1: malformed number '00000000001' for milliseconds (0 to 100000000)"},
    {"key !", ""},
    {"key ~", ""},
    {"key \x7F", "s:1: unknown key name '\x7F'"},
    {"type  ~", ""},
    {"type \x1F", "s:1: cannot type the character 0x1F"},
    {"type \x7F", "s:1: cannot type the character 0x7F"},
    // Blanks after the last word make no empty one.
    {"key a \t", ""},
    {"tick 1 \t", ""},
};

TEST(ScriptEdges, EachLimitTakesItsLastValueAndRefusesTheNext) {
    for (const EdgeLine& c : kEdgeLines) {
        std::vector<pc::ScriptCommand> commands;
        std::string error;
        const bool taken = pc::ParseScript(c.text, "s", &commands, &error);
        EXPECT_EQ(taken, *c.error == '\0') << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ScriptEdges, NumbersAtTheEndsOfTheirRangesKeepTheirValues) {
    std::vector<pc::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(pc::ParseScript("move 639 479\ntick 100000000\nms 0000000001\nkey 0x1\nkey 0xFFFF",
                                "s", &commands, &error))
        << error;
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].x, 639);
    EXPECT_EQ(commands[0].y, 479);
    EXPECT_EQ(commands[1].count, 100000000u);
    EXPECT_EQ(commands[2].count, 1u);
    ASSERT_EQ(commands[3].keys.size(), 1u);
    EXPECT_EQ(commands[3].keys[0].rawCode, 0x1);
    ASSERT_EQ(commands[4].keys.size(), 1u);
    EXPECT_EQ(commands[4].keys[0].rawCode, 0xFFFF);
}

TEST(ScriptEdges, TheKeypadsFirstAndLastDigitKeysAreNamedByTheNumLockState) {
    const struct {
        uint8_t scan;
        bool numLock;
        const char* name;
    } cases[] = {
        {0x47, false, "Home"}, {0x47, true, "KP7"}, {0x53, false, "Del"},
        {0x53, true, "KP."},   {0x4A, true, "KP-"}, {0x4E, true, "KP+"},
    };
    for (const auto& c : cases) {
        pc::KeyEvent make;
        make.scan = c.scan;
        EXPECT_EQ(pc::KeyNameFor(make, c.numLock ? pc::kShiftNumLock : 0), c.name)
            << std::hex << int(c.scan) << (c.numLock ? " with Num Lock" : "");
    }
}

// A script file of exactly the longest length is read whole; one byte more
// is no script.
TEST(ScriptEdges, AFileOfTheLongestLengthIsReadAndOneByteLongerIsRefused) {
    std::string name = (std::filesystem::temp_directory_path() / "script-XXXXXX").string();
    const int fd = mkstemp(name.data());
    ASSERT_GE(fd, 0);
    const struct {
        size_t size;
        bool read;
    } cases[] = {
        {pc::kMaxScriptBytes, true},
        {pc::kMaxScriptBytes + 1, false},
    };
    for (const auto& c : cases) {
        // Sparse: the file's zeros take no room on the disk.
        ASSERT_EQ(ftruncate(fd, off_t(c.size)), 0);
        std::string text;
        std::string error;
        EXPECT_EQ(pc::ReadScriptFile(name, &text, &error), c.read) << c.size;
        if (c.read) {
            EXPECT_EQ(text.size(), c.size);
        } else {
            EXPECT_EQ(error, name + ": longer than 64 MB");
        }
    }
    close(fd);
    std::filesystem::remove(name);
}

}  // namespace
