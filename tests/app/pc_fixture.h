// A headless PC for tests that need the vectors, the BIOS keyboard, the mouse
// driver or the graphics: a host with a clock of its own and no input, so
// that nothing happens unless the test delivers it.
#pragma once

#include <gtest/gtest.h>

#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "pc/machine.h"
#include "queue_drain.h"

class QuietHost : public pc::Host {
  public:
    uint64_t Now() override { return now; }
    bool WaitEvent(pc::HostEvent&, uint64_t deadline, pc::WaitKind) override {
        now = deadline;
        return false;
    }
    void Beep() override { ++beeps; }
    // Key waits take keys from the BIOS buffer only, never from the terminal.
    bool Interactive() const override { return false; }

    uint64_t now = 0;
    int beeps = 0;
};

class PcTest : public FreshToolkit {
  protected:
    void SetUp() override { pc::TheMachine().Start(host, options); }
    void TearDown() override { pc::TheMachine().Stop(); }

    static void Key(uint16_t code) {
        pc::HostEvent e;
        e.kind = pc::HostEvent::Kind::Key;
        e.key.raw = true;
        e.key.rawCode = code;
        pc::TheMachine().Deliver(e);
    }
    // A make or break code, as the shift keys send them.
    static void Scan(uint8_t scan, bool release, bool numLock = false) {
        pc::HostEvent e;
        e.kind = pc::HostEvent::Kind::Key;
        e.key.scan = scan;
        e.key.release = release;
        e.key.numLock = numLock;
        pc::TheMachine().Deliver(e);
    }
    static void Mouse(int16_t x, int16_t y, uint8_t buttons) {
        pc::HostEvent e;
        e.kind = pc::HostEvent::Kind::Mouse;
        e.mouse.x = x;
        e.mouse.y = y;
        e.mouse.buttons = buttons;
        pc::TheMachine().Deliver(e);
    }

    QuietHost host;
    pc::MachineOptions options;
};
