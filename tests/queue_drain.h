// Takes every pending message out of events.theQueue, oldest first.
#pragma once

#include <cstdint>
#include <utility>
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

// The id and code of each pending message, oldest first, for comparing with
// a table of what should have been posted.
using Posted = std::vector<std::pair<int32_t, uint32_t>>;

inline Posted DrainPosted() {
    Posted out;
    for (const Message& m : Drain()) {
        out.emplace_back(m.id, m.code);
    }
    return out;
}
