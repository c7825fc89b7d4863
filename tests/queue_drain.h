// Takes every pending message out of events.theQueue, oldest first.
#pragma once

#include <vector>

#include "events/message_queue.h"

inline std::vector<Message> Drain() {
    std::vector<Message> out;
    Message m;
    while (events.theQueue.Get(m)) {
        out.push_back(m);
    }
    return out;
}
