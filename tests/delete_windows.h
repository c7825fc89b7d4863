// Deletes every window on the desktop, the newest first, with the messages
// each deletion posts.
#pragma once

#include "events/message_queue.h"
#include "windows/window.h"

inline void DeleteAllWindows() {
    while (desktop.windowList != nullptr) {
        Window* last = nullptr;
        for (Window* q : OpenWindows()) {
            last = q;
        }
        delete last;
        events.theQueue.Clear();
    }
}
