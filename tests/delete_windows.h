// Deletes every window on the desktop, the newest first, with the messages
// each deletion posts.
#pragma once

#include "events/message_queue.h"
#include "windows/window.h"

inline void DeleteAllWindows() {
    while (desktop.windowList != nullptr) {
        Window* last = desktop.windowList;
        while (last->nextWindow != nullptr) {
            last = last->nextWindow;
        }
        delete last;
        events.theQueue.Clear();
    }
}
