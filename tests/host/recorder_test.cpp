// --record writes what the keyboard and mouse did as a script that gives the
// program the same codes at the same ticks when it is replayed.
#include "host/recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/script.h"
#include "host/test_machine.h"
#include "pc/bios.h"

namespace {

// Takes every waiting code out of the BIOS buffer in order, so the live run and the replay can be
// compared as whole lists.
std::vector<uint16_t> DrainKeys() {
    std::vector<uint16_t> codes;
    uint16_t code = 0;
    while (pc::BiosPeekKey(&code))
        codes.push_back(pc::BiosReadKey());
    return codes;
}

TEST(Recorder, ASessionReplaysToTheSameKeysAndTicks) {
    const std::string path = testing::TempDir() + "orb3d-record-" + std::to_string(getpid());
    const char* const session[] = {"key Alt+X A",
                                   "tick 3",
                                   "key KP8 Up Shift+GreyEnd",
                                   "key AltKP:65",
                                   "tick 1",
                                   "key Ctrl+F5 Break 0x4100",
                                   "key \\ Key102 Shift+Key102 Ctrl+Key102"};
    std::vector<uint16_t> live;
    std::string recorded;
    {
        // This machine and its recorder end with the block, before the replay machine is made.
        // What the comparison needs is copied out to live and recorded.
        pc::TestMachine machine;
        pc::Recorder recorder(pc::TheMachine());
        std::string error;
        ASSERT_TRUE(recorder.Open(path, &error)) << error;
        for (const char* line : session) {
            std::vector<pc::ScriptCommand> commands;
            ASSERT_TRUE(pc::ParseScript(line, "session", &commands, &error)) << error;
            // Each session line is one command, so commands[0] holds all its keys. A tick line has
            // none and tells the recorder nothing here; its ticks reach the recording through the
            // machine the recorder was built on.
            for (const pc::KeyEvent& k : commands[0].keys)
                recorder.Key(k);
            machine.Run(line);
        }
        pc::MouseEvent m;
        m.x = 30;
        m.y = 40;
        // The first event only moves, and the second presses at the same place, so the recording
        // has one move and one press.
        recorder.Mouse(m);
        m.buttons = 1;
        recorder.Mouse(m);
        machine.Run("tick 2");
        // The file is read back only after Close, when the last two ticks must be in it too.
        recorder.Close();
        live = DrainKeys();
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        recorded = text.str();
    }
    EXPECT_EQ(recorded,
              "# recorded by orb3d --record; replay with --script\n"
              "key Alt+X\nkey A\ntick 3\nkey KP8\nkey Up\nkey Shift+GreyEnd\n"
              "key AltKP:65\ntick 1\nkey Ctrl+F5\nkey Break\nkey 0x4100\n"
              "key \\\nkey Key102\nkey Shift+Key102\nkey Ctrl+Key102\n"
              "move 30 40\npress\ntick 2\n");

    pc::TestMachine replay;
    replay.Run(recorded);
    EXPECT_EQ(DrainKeys(), live);
    // The session's ticks are 3 + 1 + 2 = 6.
    EXPECT_EQ(pc::BiosTickCount(), 6u);
    std::remove(path.c_str());
}

}  // namespace
