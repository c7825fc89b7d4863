// Takes every pending message out of theQueue, oldest first.
#pragma once

#include <vector>

#include "events/message_queue.h"

inline std::vector<Message> Drain() {
    std::vector<Message> out;
    Message m;
    while (theQueue.Get(m)) {
        out.push_back(m);
    }
    return out;
}
