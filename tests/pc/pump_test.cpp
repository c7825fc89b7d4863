// Interrupt delivery: vectors and chaining, the pump's waits, the virtual
// clock, and the end of a run.
#include "pc/pump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "burst_host.h"
#include "host/test_machine.h"
#include "pc/bios.h"
#include "pc/dos.h"
#include "pc/machine.h"

namespace {

// File scope, because the plain handler function below has no other way to share state with its
// test. The test must fill this in before it hooks the handler, which calls it without a check.
pc::InterruptHandler savedKeyboard;
std::vector<uint16_t> seenKeys;

// A program's keyboard handler: the BIOS first, then one key out of its buffer.
void ProgramKeyboardHandler(pc::Registers& regs) {
    // The BIOS handler puts the key into the buffer, so it has to run before the peek.
    savedKeyboard(regs);
    uint16_t code = 0;
    // The peek guards the read: an interrupt that leaves no key in the buffer adds nothing to
    // seenKeys.
    if (pc::BiosPeekKey(&code)) {
        seenKeys.push_back(pc::BiosReadKey());
    }
}

TEST(Vectors, TheMachineStartsWithTheBiosDosAndDriverHandlers) {
    pc::TestMachine machine;
    for (uint8_t v : {pc::kTimerVector, pc::kKeyboardVector, pc::kCom1Vector, pc::kCom2Vector,
                      pc::kBiosKeyboardVector, pc::kCriticalErrorVector, pc::kMouseDriverVector}) {
        EXPECT_NE(pc::GetVector(v), nullptr) << int(v);
    }
    EXPECT_EQ(pc::GetVector(0x21), nullptr);
    pc::Registers regs;
    pc::Interrupt(0x21, regs);  // a null vector does nothing
}

TEST(Vectors, AHookedHandlerChainsToTheBiosAndUnhookingRestoresIt) {
    pc::TestMachine machine;
    seenKeys.clear();
    savedKeyboard = pc::GetVector(pc::kKeyboardVector);
    pc::SetVector(pc::kKeyboardVector, ProgramKeyboardHandler);
    machine.Run("key Alt+X Enter");
    // A key code holds the scan code in the high byte and the character in the low one: Enter is
    // 0x1C and 0x0D, while Alt+X has no character and leaves 0x00.
    EXPECT_EQ(seenKeys, (std::vector<uint16_t>{0x2D00, 0x1C0D}));
    pc::SetVector(pc::kKeyboardVector, savedKeyboard);
    machine.Run("key Esc");
    EXPECT_EQ(seenKeys.size(), 2u);
    EXPECT_EQ(pc::BiosReadKey(), 0x011B) << "the BIOS alone kept the key";
}

TEST(Vectors, TheBiosCountsOnlyTheTicksThatReachIt) {
    pc::TestMachine machine;
    machine.Run("tick 3");
    EXPECT_EQ(pc::BiosTickCount(), 3u);
    // Static, so that the lambda can count without a capture; the separate assignment resets it
    // when the test is repeated in one process.
    static int programTicks;
    programTicks = 0;
    const pc::InterruptHandler bios = pc::GetVector(pc::kTimerVector);
    pc::SetVector(pc::kTimerVector, [](pc::Registers&) { ++programTicks; });
    machine.Run("tick 2");
    EXPECT_EQ(programTicks, 2);
    EXPECT_EQ(pc::BiosTickCount(), 3u) << "a handler that does not chain keeps the ticks";
    pc::SetVector(pc::kTimerVector, bios);
}

TEST(Pump, AWaitDeliversAllKeysOfOneLineBeforeTheProgramRunsAgain) {
    pc::TestMachine machine;
    // The line break separates two deliveries: a, b and c arrive in the first wait, d in the
    // second.
    machine.Queue("key a b c\nkey d");
    pc::WaitForInterrupt();
    uint16_t code = 0;
    std::string typed;
    while (pc::BiosPeekKey(&code))
        typed += char(pc::BiosReadKey() & 0xFF);
    EXPECT_EQ(typed, "abc");
    pc::WaitForInterrupt();
    EXPECT_EQ(pc::BiosReadKey(), 0x2064);
}

TEST(Pump, TickAndMsAdvanceTheVirtualClockOneTickAWait) {
    pc::TestMachine machine;
    machine.Queue("tick 2\nms 110\nkey x");
    // Two waits come from "tick 2" and two from "ms 110", as 110 / 54.9 is just over 2.
    for (uint32_t expected : {1u, 2u, 3u, 4u}) {
        pc::WaitForInterrupt();
        EXPECT_EQ(pc::BiosTickCount(), expected);
    }
    pc::WaitForInterrupt();  // 110 ms hold only two ticks; the key comes next
    EXPECT_EQ(pc::BiosTickCount(), 4u);
    EXPECT_EQ(pc::BiosReadKey() & 0xFF, 'x');
    EXPECT_GE(machine.host().Now(), 2 * pc::TickTime(1) + 110'000);
}

TEST(Pump, MouseClickLetsTheProgramRunBetweenItsParts) {
    pc::TestMachine machine;
    machine.Queue("click 7 8");
    int waits = 0;
    for (; waits < 3; ++waits)
        pc::WaitForInterrupt();
    pc::Registers regs;
    regs.ax = 5;
    // Driver function 5 reports how often a button was pressed and where it was last pressed, so
    // the press is still found after the later parts of the click.
    pc::Interrupt(pc::kMouseDriverVector, regs);
    EXPECT_EQ(regs.bx, 1);
    EXPECT_EQ(regs.cx, 7);
}

std::string delivered;

void NoteMouse(pc::Registers&) {
    const pc::MouseEvent& m = pc::TheMachine().latchedMouse();
    // This tells the state of the buttons, not a change: a move with the button held also notes
    // "down@".
    delivered += m.buttons != 0 ? "down@" : "up@";
    delivered += std::to_string(m.x) + " ";
}

void NoteKey(pc::Registers&) {
    delivered += "key ";
}

// A press, a move and a release that come in one wait reach the program as
// a drag: each change of the buttons begins a wait of its own and ends it,
// so the program takes the press before the pointer moves on, and the move
// before the release. What comes between the changes stays together.
TEST(Pump, EachChangeOfTheButtonsIsAWaitOfItsOwn) {
    auto mouse = [](int16_t x, uint8_t buttons) { return BurstHost::Mouse(x, 0, buttons); };
    pc::HostEvent key;
    key.kind = pc::HostEvent::Kind::Key;
    key.key.scan = 0x1E;
    const struct {
        const char* what;
        std::vector<pc::HostEvent> burst;
        std::vector<std::string> waits;
    } cases[] = {
        {"a quick drag",
         {mouse(10, 1), mouse(60, 1), mouse(90, 1), mouse(90, 0)},
         {"down@10 ", "down@60 down@90 ", "up@90 "}},
        {"moves, a press and a key",
         {mouse(5, 0), mouse(10, 0), mouse(10, 1), key},
         {"up@5 up@10 ", "down@10 ", "key "}},
        {"a click", {mouse(10, 1), mouse(10, 0)}, {"down@10 ", "up@10 "}},
        {"no change", {mouse(5, 0), key, mouse(9, 0)}, {"up@5 key up@9 "}},
    };
    for (const auto& c : cases) {
        BurstHost host;
        host.events.assign(c.burst.begin(), c.burst.end());
        pc::TheMachine().Start(host, pc::MachineOptions{});
        // The mouse events arrive through the COM2 interrupt, so hooking that vector sees each of
        // them.
        pc::SetVector(pc::kCom2Vector, NoteMouse);
        pc::SetVector(pc::kKeyboardVector, NoteKey);
        std::vector<std::string> waits;
        // An empty host queue alone does not end the loop: events already taken from the host may
        // still need waits, so it also runs until the expected number is reached.
        while (!host.events.empty() || waits.size() < c.waits.size()) {
            // Cleared before each wait, so that each entry of waits holds what that one wait
            // delivered.
            delivered.clear();
            pc::WaitForInterrupt();
            waits.push_back(delivered);
        }
        EXPECT_EQ(waits, c.waits) << c.what;
        // The machine was started on this pass's local host, so it is reset before that host goes
        // away and the next case starts it again.
        pc::TheMachine().Reset();
    }
}

TEST(Pump, DelayAdvancesTheVirtualClockDeliveringTicksButNoScriptInput) {
    pc::TestMachine machine;
    machine.Queue("key a");
    pc::DosDelay(1000);
    EXPECT_EQ(pc::BiosTickCount(), 18u);  // 18 x 54.9 ms fit into a second
    // The clock stops at the full second, not at the 18th tick, which falls at about 989 ms.
    EXPECT_EQ(machine.host().Now(), 1'000'000u);
    EXPECT_FALSE(pc::DosKeyWaiting());
}

void SayBye() {
    // The death test matches its pattern against the child's stderr, so the text has to go there.
    std::fputs("exit routine ran\n", stderr);
}

TEST(PumpDeathTest, TheEndOfTheInputEndsTheProgramWithItsExitRoutines) {
    // The block runs in a child process. The first wait takes the key; the second finds the script
    // at its end and has to exit, since a block that runs to its end fails the test.
    EXPECT_EXIT(
        {
            pc::TestMachine machine;
            machine.WhenIdle(pc::ScriptHost::WhenDone::Quit);
            pc::DosAtExit(SayBye);
            machine.Queue("key a");
            pc::WaitForInterrupt();
            pc::WaitForInterrupt();
        },
        testing::ExitedWithCode(0), "exit routine ran");
}

TEST(PumpDeathTest, WaitingWithNothingQueuedStopsATestLoudly) {
    EXPECT_DEATH(
        {
            pc::TestMachine machine;
            pc::WaitForInterrupt();
        },
        "none is queued");
}

}  // namespace
