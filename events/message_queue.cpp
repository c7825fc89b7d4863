#include "events/message_queue.h"

#include "events/fatal_exit.h"

EventState events;

void EventState::Reset() {
    *this = EventState();
}

namespace {

int16_t Below(int16_t index) {
    return index == 0 ? MessageQueue::kSlots - 1 : index - 1;
}

}  // namespace

void MessageQueue::Post(int32_t id, uint32_t code, View* object) {
    // Interrupts are delivered only while the program waits, so nothing can
    // post in the middle of this: there is nothing to mask.
    slots[head] = Message{id, code, object};
    newest = head;
    head = Below(head);
    if (head == tail) {
        FatalExit("\a\a\aMSGQueue Overflow");
    }
}

bool MessageQueue::Get(Message& out) {
    if (head == tail) {
        return false;
    }
    out = slots[tail];
    tail = Below(tail);
    return true;
}

bool MessageQueue::Peek(Message& out) const {
    if (head == tail) {
        return false;
    }
    out = slots[tail];
    return true;
}

bool MessageQueue::IsBusy() const {
    int16_t pending = static_cast<int16_t>(tail - head);
    if (pending < 0) {
        pending = static_cast<int16_t>(pending + kSlots);
    }
    return pending >= kBusyLevel;
}

void MessageQueue::Clear() {
    head = tail;
}
