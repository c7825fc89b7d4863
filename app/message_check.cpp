/*
 * Takes the drawing state and the pointer's show counter when a check is constructed, takes them
 * again in Verify and compares the two. On a difference it prints the message with both states and
 * aborts. Where the host asks for no checks, neither is read and Verify returns at once.
 */
#include "app/message_check.h"

#include <cstdio>
#include <cstdlib>

#include "pc/machine.h"

namespace {

int ShowCounter() {
    return pc::TheMachine().mouse().showCounter();
}

}  // namespace

// The key is copied here because events.lastKey may hold a later key by the time Verify prints it.
MessageCheck::MessageCheck(const Message& message)
    : active_(pc::TheMachine().checksInvariants()), message_(message), key_(events.lastKey) {
    if (active_) {
        drawing_ = DrawingState::Current();
        showCounter_ = ShowCounter();
    }
}

void MessageCheck::Verify() const {
    if (!active_) {
        return;
    }
    const DrawingState drawing = DrawingState::Current();
    const int showCounter = ShowCounter();
    if (drawing == drawing_ && showCounter == showCounter_) {
        return;
    }
    const char* name = MessageCodeName(message_.code);
    char what[64];
    if (message_.code == MSG_KEY) {
        std::snprintf(what, sizeof what, "%s (key 0x%04X)", name, unsigned(key_));
    } else if (name != nullptr) {
        std::snprintf(what, sizeof what, "%s (id %d)", name, int(message_.id));
    } else {
        std::snprintf(what, sizeof what, "message 0x%X (id %d)", unsigned(message_.code),
                      int(message_.id));
    }
    char before[200];
    char after[200];
    drawing_.Describe(before, sizeof before);
    drawing.Describe(after, sizeof after);
    // Standard error is unbuffered, so the text is out before abort ends the program without
    // flushing streams.
    std::fprintf(stderr,
                 "invariant broken by %s: it did not leave the drawing state and the pointer "
                 "as it found them\n  before: %s, pointer show counter %d\n  after:  %s, "
                 "pointer show counter %d\n",
                 what, before, showCounter_, after, showCounter);
    std::abort();
}
