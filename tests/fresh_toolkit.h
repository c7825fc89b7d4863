// A fresh toolkit for every test: each shared record at its start values.
// Every fixture of the toolkit's tests derives from FreshToolkit; a test that
// needs no fixture of its own takes it as it is.
#pragma once

#include <gtest/gtest.h>

#include "app/interrupt_handlers.h"
#include "app/session_state.h"
#include "controls/blink_state.h"
#include "events/menu_state.h"
#include "events/message_queue.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "windows/window.h"

// Every record of the toolkit back to its start values: no application, no
// hooks, no windows, no mouse, empty queues.
inline void ResetToolkit() {
    events.Reset();
    menus.Reset();
    regions.Reset();
    input.Reset();
    desktop.Reset();
    interrupts.Reset();
    session.Reset();
    blink.Reset();
}

// Resets when the fixture is made, so before the members of a derived
// fixture (an application among them) are, and again when it goes, so that
// nothing a test left reaches the next.
class FreshToolkit : public ::testing::Test {
  protected:
    FreshToolkit() { ResetToolkit(); }
    ~FreshToolkit() override { ResetToolkit(); }
};
