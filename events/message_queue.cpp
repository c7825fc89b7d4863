/*
 * Keeps pending messages in a ring that fills and empties downwards, plus a table for naming
 * codes. Post writes at head and Get reads at tail; equal indices mean empty, so one slot has to
 * stay free. Both step through Below, which keeps them inside the ring.
 */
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

struct CodeName {
    uint32_t code;
    char name[24];
};

constexpr CodeName kCodeNames[] = {
    {MSG_TICK, "MSG_TICK"},
    {MSG_QUIT, "MSG_QUIT"},
    {MSG_KEY, "MSG_KEY"},
    {MSG_SLOW_TICK, "MSG_SLOW_TICK"},
    {MSG_BREAK, "MSG_BREAK"},
    {MSG_MOUSE_DOWN, "MSG_MOUSE_DOWN"},
    {MSG_COMMAND, "MSG_COMMAND"},
    {MSG_WINDOW_OPENED, "MSG_WINDOW_OPENED"},
    {MSG_WINDOW_CLOSE, "MSG_WINDOW_CLOSE"},
    {MSG_DRAG_END, "MSG_DRAG_END"},
    {MSG_WINDOW_DESTROYED, "MSG_WINDOW_DESTROYED"},
    {MSG_WINDOW_ACTIVATED, "MSG_WINDOW_ACTIVATED"},
    {MSG_DRAG_MOVE, "MSG_DRAG_MOVE"},
    {MSG_WINDOW_SET_RECT, "MSG_WINDOW_SET_RECT"},
    {MSG_DIALOG_OK, "MSG_DIALOG_OK"},
    {MSG_DIALOG_CANCEL, "MSG_DIALOG_CANCEL"},
    {MSG_BUTTON_PRESSED, "MSG_BUTTON_PRESSED"},
    {MSG_CHECK_TOGGLED, "MSG_CHECK_TOGGLED"},
    {MSG_LIST_MOVED, "MSG_LIST_MOVED"},
    {MSG_SCROLL_MOVED, "MSG_SCROLL_MOVED"},
    {MSG_LIST_CHOSEN, "MSG_LIST_CHOSEN"},
    {MSG_EDIT_DONE, "MSG_EDIT_DONE"},
    {MSG_FOCUS_MOVED, "MSG_FOCUS_MOVED"},
};

}  // namespace

const char* MessageCodeName(uint32_t code) {
    for (const CodeName& c : kCodeNames) {
        if (c.code == code) {
            return c.name;
        }
    }
    return nullptr;
}

void MessageQueue::Post(int32_t id, uint32_t code, View* object) {
    // Interrupts are delivered only while the program waits, so nothing can
    // post in the middle of this: there is nothing to mask.
    slots[head] = Message{id, code, object};
    newest = head;
    // From an empty ring at 0, the message goes into slot 0 and head wraps to 100. If head meets
    // tail here, the full ring would look empty.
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
    // The difference is negative once head has wrapped and tail has not: tail 5 and head 95 give
    // -90, plus 101 makes 11 pending.
    int16_t pending = static_cast<int16_t>(tail - head);
    if (pending < 0) {
        pending = static_cast<int16_t>(pending + kSlots);
    }
    return pending >= kBusyLevel;
}

// Drops the pending messages but leaves the slots and newest alone, so Newest still returns the
// last one posted.
void MessageQueue::Clear() {
    head = tail;
}
