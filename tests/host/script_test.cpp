// The checking of script files and what their key names type.
#include "host/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/test_machine.h"
#include "pc/bios.h"

namespace {

struct BadScript {
    const char* text;
    const char* error;
};

const BadScript kBadScripts[] = {
    {"bogus", "s.txt:1: unknown command 'bogus'"},
    {"Key a", "s.txt:1: unknown command 'Key'"},
    {"# comment\n\n   \nkey Foo", "s.txt:4: unknown key name 'Foo'"},
    {"key", "s.txt:1: 'key' needs at least one key name"},
    {"key a Ctrl+", "s.txt:1: unknown key name 'Ctrl+'"},
    {"key Alt+Break", "s.txt:1: unknown key name 'Alt+Break'"},
    {"key AltKP:1234", "s.txt:1: AltKP: needs one to three decimal digits, not '1234'"},
    {"key AltKP:x", "s.txt:1: AltKP: needs one to three decimal digits, not 'x'"},
    {"key 0x12345", "s.txt:1: unknown key name '0x12345'"},
    {"type", "s.txt:1: 'type' needs a text"},
    {"type caf\xc3\xa9", "s.txt:1: cannot type the character 0xC3"},
    {"move 10", "s.txt:1: 'move' needs X and Y"},
    {"click 1 2 3", "s.txt:1: 'click' needs X and Y"},
    {"move 640 0", "s.txt:1: malformed number '640' for X (0 to 639)"},
    {"move 0 -1", "s.txt:1: malformed number '-1' for Y (0 to 479)"},
    {"tick", "s.txt:1: 'tick' needs one count"},
    {"tick 1x", "s.txt:1: malformed number '1x' for ticks (0 to 100000000)"},
    {"ms 1.5", "s.txt:1: malformed number '1.5' for milliseconds (0 to 100000000)"},
    {"press 1", "s.txt:1: 'press' takes no arguments"},
    {"shot", "s.txt:1: 'shot' needs one file name"},
    {"tick 1\ndump", "s.txt:2: 'dump' needs one file name"},
};

TEST(ScriptParser, ReportsTheFirstBadLineWithFileAndLine) {
    for (const BadScript& bad : kBadScripts) {
        std::vector<pc::ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(pc::ParseScript(bad.text, "s.txt", &commands, &error)) << bad.text;
        EXPECT_EQ(error, bad.error) << bad.text;
    }
}

TEST(ScriptParser, AcceptsEveryCommandWithCommentsBlankLinesAndCrLf) {
    const char* text =
        "# a comment\r\n"
        "  # an indented one\n"
        "\n"
        "key Alt+X Ctrl+F4 Shift+Tab KP7 GreyUp AltKP:65 0x1234 Break + Ctrl++\n"
        "type Hello, world!\n"
        "move 639 479\n"
        "press\n"
        "release\n"
        "click 0 0\n"
        "tick 3\n"
        "ms 100\r\n"
        "shot out.png\n"
        "dump out.raw\n";
    std::vector<pc::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(pc::ParseScript(text, "s", &commands, &error)) << error;
    // `type` gives one command a character, so the program reads each before the next.
    const size_t typed = std::string("Hello, world!").size();
    // Each line gives one command, however many keys it names, except that type gives 13 here, one
    // a character. Comments and the blank line give none, so the total is 9 + 13 = 22.
    ASSERT_EQ(commands.size(), 9u + typed);
    // Two comments and a blank line come before the key line.
    EXPECT_EQ(commands[0].line, 4);
    for (size_t i = 1; i <= typed; ++i) {
        EXPECT_EQ(commands[i].line, 5);
        EXPECT_EQ(commands[i].kind, pc::ScriptCommand::Kind::Keys);
    }
    // Shift down, h down, h up, Shift up; the small e that follows needs only its own press and
    // release.
    EXPECT_EQ(commands[1].keys.size(), 4u);  // Shift held round the H
    EXPECT_EQ(commands[2].keys.size(), 2u);
    // The typed characters take places 1 to 13. After them come move, press, release and click, so
    // click is at typed + 4, ms at typed + 6 and shot at typed + 7.
    EXPECT_EQ(commands[typed + 4].kind, pc::ScriptCommand::Kind::Click);
    // This line ends in CR LF, and the CR must not count as part of the number.
    EXPECT_EQ(commands[typed + 6].count, 100u);
    EXPECT_EQ(commands[typed + 7].file, "out.png");
}

struct NamedKeyCase {
    const char* name;
    uint16_t code;
};

// The high byte is the scan code and the low byte the character: a is scan 1E with character 61.
// Keys without a character have 0 in the low byte, or E0 for the grey ones. An Alt+keypad code has
// no scan code, so AltKP:55 is 0x0037, 55 being hex 37.
const NamedKeyCase kNamedKeys[] = {
    {"a", 0x1E61},         {"A", 0x1E41},         {"!", 0x0221},
    {"Space", 0x3920},     {"Enter", 0x1C0D},     {"Esc", 0x011B},
    {"Tab", 0x0F09},       {"Shift+Tab", 0x0F00}, {"Backspace", 0x0E08},
    {"Alt+X", 0x2D00},     {"Alt+x", 0x2D00},     {"Ctrl+c", 0x2E03},
    {"Ctrl+F4", 0x6100},   {"Alt+F4", 0x6B00},    {"F12", 0x8600},
    {"Up", 0x4800},        {"Home", 0x4700},      {"Ins", 0x5200},
    {"GreyUp", 0x48E0},    {"GreyPgDn", 0x51E0},  {"Ctrl+GreyLeft", 0x73E0},
    {"Ctrl+Left", 0x7300}, {"Alt+Left", 0x9B00},  {"Ctrl+Alt+Left", 0x9B00},
    {"KP8", 0x4838},       {"KP4", 0x4B34},       {"Shift+KP8", 0x4800},
    {"AltKP:55", 0x0037},  {"Break", 0x0000},     {"0x1234", 0x1234},
    {"alt+space", 0x3920}, {"Ctrl+-", 0x0C1F},    {"KPEnter", 0xE00D},
};

TEST(ScriptKeys, EachNameTypesItsBiosCode) {
    // One machine serves all the names, so each must leave the buffer empty and Alt and Ctrl up,
    // or it would change what the next one types. The checks after the read hold it to that.
    pc::TestMachine machine;
    for (const NamedKeyCase& k : kNamedKeys) {
        machine.Run(std::string("key ") + k.name);
        uint16_t code = 0;
        ASSERT_TRUE(pc::BiosPeekKey(&code)) << k.name;
        EXPECT_EQ(pc::BiosReadKey(), k.code) << k.name;
        EXPECT_FALSE(pc::BiosPeekKey(&code)) << k.name;
        EXPECT_EQ(pc::BiosShiftState() & (pc::kShiftAlt | pc::kShiftCtrl), 0) << k.name;
    }
}

TEST(ScriptKeys, TheRecorderNamesKeysAsScriptsDo) {
    for (const NamedKeyCase& k : kNamedKeys) {
        std::vector<pc::KeyEvent> events;
        std::string error;
        ASSERT_TRUE(pc::KeyEventsFor(k.name, &events, &error)) << k.name;
        // Raw codes carry no key press that could be named, so they are passed over.
        if (events.size() < 2 || events[0].raw) {
            continue;
        }
        // Replay the presses into a shift state, and name the key pressed last.
        pc::BiosKeyboard kb;
        kb.Reset();
        const pc::KeyEvent* main = nullptr;
        for (const pc::KeyEvent& e : events) {
            // Stopping at the first release keeps the modifiers held in kb. For Ctrl+F4, main is
            // then F4 and the shift state still has Ctrl, which is what KeyNameFor needs to give
            // the full name.
            if (e.release)
                break;
            kb.HandleKey(e);
            main = &e;
        }
        const std::string name = pc::KeyNameFor(*main, kb.ShiftState());
        // Here main is a single key, which cannot stand for a whole number typed under Alt.
        if (std::string(k.name).rfind("AltKP:", 0) == 0) {
            continue;
        }
        std::vector<pc::KeyEvent> again;
        // The name may differ from the table's, since Alt+X and Alt+x type the same code. What
        // must hold is that it parses and types the same code again.
        ASSERT_TRUE(pc::KeyEventsFor(name, &again, &error)) << k.name << " -> " << name;
        pc::TestMachine machine;
        machine.Run("key " + name);
        EXPECT_EQ(pc::BiosReadKey(), k.code) << k.name << " -> " << name;
    }
}

}  // namespace
