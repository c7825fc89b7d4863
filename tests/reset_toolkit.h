// Every shared record of the toolkit back to its start values, for the test
// fixtures (fresh_toolkit.h) and the fuzzers, which start each input afresh.
#pragma once

#include "events/menu_state.h"
#include "events/message_queue.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"

// A test program sees only the headers of the layers it links, so the
// records of the layers above it are not there to reset.
#if __has_include("controls/blink_state.h")
#include "controls/blink_state.h"
#endif
#if __has_include("windows/window.h")
#include "windows/window.h"
#endif
#if __has_include("app/session_state.h")
#include "app/interrupt_handlers.h"
#include "app/session_state.h"
#endif

// Every record of the toolkit back to its start values: no application, no
// hooks, no windows, no mouse, empty queues.
inline void ResetToolkit() {
    events.Reset();
    menus.Reset();
    regions.Reset();
    input.Reset();
#if __has_include("controls/blink_state.h")
    blink.Reset();
#endif
#if __has_include("windows/window.h")
    desktop.Reset();
#endif
#if __has_include("app/session_state.h")
    interrupts.Reset();
    session.Reset();
#endif
}
