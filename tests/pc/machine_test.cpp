// Machine::Reset: every part of the emulated PC back as the program finds it.
#include "pc/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "host/test_machine.h"
#include "pc/bios.h"
#include "pc/display.h"
#include "pc/dos.h"
#include "pc/graphics.h"

namespace {

// A host with no time, no input and no screen of its own: the clock stands at 0 and a wait returns
// false at once. Keys reach the machine through Deliver instead.
class CountingHost : public pc::Host {
  public:
    uint64_t Now() override { return 0; }
    bool WaitEvent(pc::HostEvent&, uint64_t, pc::WaitKind) override { return false; }
    void Shutdown() override { ++shutdowns; }
    bool Interactive() const override { return false; }

    // Lets the test tell one shutdown from none or two.
    int shutdowns = 0;
};

// Set by the exit routine, which takes no arguments and so has to leave its mark outside itself.
bool exitRoutineRan = false;
void NoteExitRoutine() {
    exitRoutineRan = true;
}

// Makes initgraph fail with grNotDetected. Its text contains "refused", which the test later looks
// for in the error message.
bool RefuseDisplay(const char** whyNot) {
    *whyNot = "no display: refused by the test";
    return false;
}

// Does nothing; vector 60h only needs an entry that Reset has to remove.
void Handler(pc::Registers&) {}

// Changes something in each part, resets, then checks the parts one by one. The last section
// starts the machine again to find leftovers that show only in use.
TEST(MachineReset, StopsTheMachineAndPutsEveryPartAtItsStart) {
    CountingHost host;
    pc::Machine& machine = pc::TheMachine();
    machine.Start(host, pc::MachineOptions{});
    // A change in each part: the vectors, the display hooks, the graphics
    // library, the screen, DOS's exit routines and its half-read key.
    pc::SetVector(0x60, Handler);
    pc::SetDisplayHooks({RefuseDisplay, nullptr});
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grNotDetected);
    setcolor(RED);
    setviewport(10, 10, 100, 100, 1);
    setfillstyle(SOLID_FILL, YELLOW);
    bar(0, 0, 20, 20);
    moveto(5, 5);
    pc::DosAtExit(NoteExitRoutine);
    pc::HostEvent f1;
    f1.kind = pc::HostEvent::Kind::Key;
    f1.key.scan = 0x3B;
    machine.Deliver(f1);
    // F1 is read in two halves, 0 and then its scan code 3Bh. Only the first is taken, so the
    // second is pending when Reset comes.
    ASSERT_EQ(pc::DosGetch(), 0) << "the first half of F1";

    machine.Reset();

    EXPECT_FALSE(machine.running());
    EXPECT_EQ(host.shutdowns, 1);
    // Goes through all 256 vectors, not just the one set above.
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(pc::GetVector(uint8_t(v)), nullptr) << "vector " << v;
    }
    const uint8_t* pixels = pc::TheVga().Pixels();
    EXPECT_TRUE(std::all_of(pixels, pixels + pc::kScreenWidth * pc::kScreenHeight,
                            [](uint8_t p) { return p == BLACK; }));
    EXPECT_EQ(getcolor(), WHITE);
    viewporttype vp{};
    getviewsettings(&vp);
    EXPECT_EQ(vp.right, 639);
    EXPECT_EQ(vp.bottom, 479);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(std::strstr(grapherrormsg(grNotDetected), "refused"), nullptr)
        << "the last failure's reason is forgotten";
    // The flag stays false only if Reset dropped the routine without running it.
    pc::RunExitRoutines();
    EXPECT_FALSE(exitRoutineRan);

    // initgraph gets the driver by address and may store its choice there, so DETECT is set again
    // before each further call.
    driver = DETECT;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk) << "no display hooks: every open succeeds";
    closegraph();
    pc::TestMachine next;
    next.WhenIdle(pc::ScriptHost::WhenDone::Quit);
    next.Queue("key x");
    // A surviving second half would come out first, as 3Bh, which is ';'.
    EXPECT_EQ(pc::DosGetch(), 'x') << "the second half of F1 is gone";
}

// A screen that the graphics library opened belongs to the host it opened
// on: once that host is shut down, the next machine's initgraph asks its own.
TEST(MachineStop, TheOpenScreenGoesWithTheHost) {
    // Refuses with a reason of its own, so the message can prove which host was asked.
    class NoScreenHost : public CountingHost {
      public:
        bool OpenScreen(std::string& whyNot) override {
            whyNot = "no screen on this host";
            return false;
        }
    };
    pc::Machine& machine = pc::TheMachine();
    // The machine is one object shared by the tests, so this one first clears whatever an earlier
    // test left.
    machine.Reset();
    CountingHost first;
    machine.Start(first, pc::MachineOptions{});
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    // There is deliberately no closegraph before this: stopping alone must make the library give
    // up its open screen.
    machine.Stop();

    NoScreenHost second;
    machine.Start(second, pc::MachineOptions{});
    driver = DETECT;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_NE(std::strstr(grapherrormsg(grNotDetected), "no screen on this host"), nullptr);
    // Done while second still exists, because the machine was started with a reference to that
    // local object.
    machine.Reset();
}

}  // namespace
