// Every shared record of the toolkit back to its start values, for the test
// fixtures (fresh_toolkit.h) and the fuzzers, which start each input afresh.
#pragma once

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
