// The mouse driver behind vector 33h and its hardware handler at the serial
// vector.
#include <gtest/gtest.h>

#include "host/test_machine.h"

namespace {

// Makes one driver call through the interrupt vector, as a program would: the service number goes
// in AX, and the result is the register set as the handler left it.
pc::Registers Mouse(uint16_t service, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Registers regs;
    regs.ax = service;
    regs.bx = bx;
    regs.cx = cx;
    regs.dx = dx;
    pc::Interrupt(pc::kMouseDriverVector, regs);
    return regs;
}

TEST(MouseDriver, ResetSaysInstalledWithTwoButtonsAndHidesThePointer) {
    pc::TestMachine machine;
    // Shown first, so that the hidden pointer below is the work of the reset.
    Mouse(1);
    const pc::Registers r = Mouse(0);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2);
    EXPECT_FALSE(machine.machine().mouse().visible());
}

// The counter goes -1, 0, 0, then -2 after the two hides, -1, and 0 again; the pointer is visible
// only at 0.
TEST(MouseDriver, ShowCounterNeverGoesAboveVisible) {
    pc::TestMachine machine;
    const pc::MouseDriver& driver = machine.machine().mouse();
    EXPECT_EQ(driver.showCounter(), -1);
    Mouse(1);
    Mouse(1);  // a second show while visible changes nothing
    EXPECT_EQ(driver.showCounter(), 0);
    Mouse(2);
    Mouse(2);
    Mouse(1);
    EXPECT_FALSE(driver.visible()) << "two hides need two shows";
    Mouse(1);
    EXPECT_TRUE(driver.visible());
}

TEST(MouseDriver, PressAndReleaseCountsSinceTheLastCallWithTheLastPosition) {
    pc::TestMachine machine;
    // The click is a press and a release at 10, 20; a second press follows at 30, 40. That makes
    // two presses and one release, each count with its own last position.
    machine.Run("click 10 20\nmove 30 40\npress");
    pc::Registers r = Mouse(5, 0);
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(r.cx, 30);
    EXPECT_EQ(r.dx, 40);
    EXPECT_EQ(r.ax & 1, 1) << "the left button is still down";
    EXPECT_EQ(Mouse(5, 0).bx, 0) << "the count starts again after each call";
    r = Mouse(6, 0);
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.cx, 10);
    EXPECT_EQ(r.dx, 20);
    EXPECT_EQ(Mouse(5, 1).bx, 0) << "the right button was never pressed";
    r = Mouse(3);
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.cx, 30);
    EXPECT_EQ(r.dx, 40);
}

TEST(MouseDriver, SetPositionIsClampedToTheScreen) {
    pc::TestMachine machine;
    Mouse(4, 0, 100, 200);
    pc::Registers r = Mouse(3);
    EXPECT_EQ(r.cx, 100);
    EXPECT_EQ(r.dx, 200);
    // The -5 travels as FFFBh and must be read as signed, or it would end at the right edge
    // instead of 0.
    Mouse(4, 0, uint16_t(-5), 900);
    r = Mouse(3);
    EXPECT_EQ(r.cx, 0);
    EXPECT_EQ(r.dx, 479);
}

TEST(MouseDriver, EventsArriveAtTheChosenSerialVectorOnly) {
    pc::MachineOptions options;
    options.mouseVector = pc::kCom1Vector;
    pc::TestMachine machine(options);
    EXPECT_EQ(pc::GetVector(pc::kCom2Vector), pc::IretHandler);
    // Static because a lambda without captures can still reach them; one with captures would not
    // convert to a plain handler function.
    static int calls;
    static pc::InterruptHandler saved;
    calls = 0;
    saved = pc::GetVector(pc::kCom1Vector);
    pc::SetVector(pc::kCom1Vector, [](pc::Registers& regs) {
        // The driver's handler runs first, so it still sees every event while this one counts.
        saved(regs);
        ++calls;
    });
    machine.Run("move 5 6");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Mouse(3).cx, 5) << "the chained driver saw the move";
}

TEST(MouseDriver, WithoutADriverVector33hIsABareReturn) {
    pc::MachineOptions options;
    options.mouseDriver = false;
    pc::TestMachine machine(options);
    EXPECT_EQ(pc::GetVector(pc::kMouseDriverVector), pc::IretHandler);
    // AX comes back as the 0 that was passed in, where an installed driver answers FFFFh.
    EXPECT_EQ(Mouse(0).ax, 0);
}

}  // namespace
