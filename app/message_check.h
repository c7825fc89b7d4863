// What every message must leave as it found it: the drawing state (a routine
// that changes it gives it back, GraphicsStateSaver) and the mouse driver's
// show counter (every hide is followed by its show, CursorHidden). The event
// loop checks both around each message where the host asks for it (the
// hosts of tests and scripted runs), so that every scripted run and soak
// holds them; a message that breaks them ends the program at once, with its
// name and both states on standard error.
#pragma once

#include <cstdint>

#include "events/message_queue.h"
#include "gfx/drawing_state.h"

class MessageCheck {
  public:
    // Reads the state, when the host asks for the check, before the loop
    // hands the message on.
    explicit MessageCheck(const Message& message);
    // Aborts when the state is not what it was; the message's object is
    // not looked at, as handling it may have destroyed it.
    void Verify() const;

  private:
    bool active_;
    Message message_;
    uint16_t key_;
    DrawingState drawing_{};
    int showCounter_ = 0;
};
