// The window host hands the program one key press each time it waits, so
// keys that arrive together still reach it as the keys they are.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/interrupt_handlers.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "host/sdl_host.h"
#include "pc/machine.h"
#include "queue_drain.h"

namespace {

void PushKey(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class LiveHostKeys : public FreshToolkit {};

TEST_F(LiveHostKeys, TwoKeysWaitingTogetherReachTheProgramAsTwoKeys) {
    pc::SdlHost host(pc::SdlHostOptions{});
    pc::MachineOptions options;
    pc::Machine& machine = pc::TheMachine();
    machine.Start(host, options);
    HookInterrupts();
    // Typed faster than the program runs: both keys are there at its next wait.
    for (SDL_Scancode key : {SDL_SCANCODE_1, SDL_SCANCODE_2}) {
        PushKey(key, true);
        PushKey(key, false);
    }
    std::vector<uint16_t> seen;
    for (int wait = 0; wait < 4 && seen.size() < 2; ++wait) {
        machine.WaitOnce(host.Now() + 20'000, pc::WaitKind::Input);
        // The program runs: each key message is read as it comes out.
        for (const Message& m : Drain()) {
            if (m.code == MSG_KEY) {
                seen.push_back(events.lastKey);
            }
        }
    }
    EXPECT_EQ(seen, (std::vector<uint16_t>{0x0231, 0x0332}));
    UnhookInterrupts();
    machine.Stop();
}

// A key held down repeats, and each repeat is a press for the BIOS; when the
// window loses the keys it comes up once.
TEST_F(LiveHostKeys, AHeldKeyComesUpOnceWhenTheWindowLosesTheKeys) {
    pc::SdlHost host(pc::SdlHostOptions{});
    PushKey(SDL_SCANCODE_A, true);
    for (int i = 0; i < 3; ++i) {
        PushKey(SDL_SCANCODE_A, true, true);
    }
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&lost), 1) << SDL_GetError();
    int presses = 0, releases = 0;
    pc::HostEvent event;
    while (host.WaitEvent(event, host.Now() + 20'000, pc::WaitKind::Input)) {
        ASSERT_EQ(event.kind, pc::HostEvent::Kind::Key);
        EXPECT_EQ(event.key.scan, 0x1E);
        ++(event.key.release ? releases : presses);
    }
    EXPECT_EQ(presses, 4);
    EXPECT_EQ(releases, 1);
}

}  // namespace
