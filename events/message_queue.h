// The one message ring of the system and the vocabulary of its messages.
// Interrupt handlers and views post; the event loop is the only consumer.
#pragma once

#include <cstdint>

class View;

struct Message {
    int32_t id = 0;
    uint32_t code = 0;
    View* object = nullptr;
};

constexpr uint32_t MSG_TICK = 1;
constexpr uint32_t MSG_QUIT = 2;
constexpr uint32_t MSG_KEY = 3;
constexpr uint32_t MSG_SLOW_TICK = 4;
constexpr uint32_t MSG_BREAK = 5;
constexpr uint32_t MSG_MOUSE_DOWN = 6;
constexpr uint32_t MSG_COMMAND = 0x0101;
constexpr uint32_t MSG_WINDOW_OPENED = 0x0201;
constexpr uint32_t MSG_WINDOW_CLOSE = 0x0202;
constexpr uint32_t MSG_DRAG_END = 0x0203;
constexpr uint32_t MSG_WINDOW_DESTROYED = 0x0204;
constexpr uint32_t MSG_WINDOW_ACTIVATED = 0x0205;
constexpr uint32_t MSG_DRAG_MOVE = 0x0206;
constexpr uint32_t MSG_WINDOW_SET_RECT = 0x0207;
constexpr uint32_t MSG_DIALOG_OK = 0x0301;
constexpr uint32_t MSG_DIALOG_CANCEL = 0x0302;
constexpr uint32_t MSG_BUTTON_PRESSED = 0x0401;
constexpr uint32_t MSG_CHECK_TOGGLED = 0x0402;
constexpr uint32_t MSG_LIST_MOVED = 0x0403;
constexpr uint32_t MSG_SCROLL_MOVED = 0x0404;
constexpr uint32_t MSG_LIST_CHOSEN = 0x0405;
constexpr uint32_t MSG_EDIT_DONE = 0x0406;
constexpr uint32_t MSG_FOCUS_MOVED = 0x0407;

// "MSG_KEY" for MSG_KEY; null for a code that has no name.
const char* MessageCodeName(uint32_t code);

// A ring of 101 slots; head and tail move downwards and wrap from -1 to 100.
// The queue is a plain value: saving and restoring it is a whole copy.
class MessageQueue {
  public:
    static constexpr int16_t kSlots = 101;
    static constexpr int16_t kBusyLevel = 20;

    MessageQueue() { Clear(); }

    // Appends a message; the 101st pending message ends the program.
    void Post(int32_t id, uint32_t code, View* object);
    bool Get(Message& out);
    bool Peek(Message& out) const;
    bool IsBusy() const;  // 20 or more pending
    void Clear();

    bool IsEmpty() const { return head == tail; }
    const Message& Newest() const { return slots[newest]; }

    Message slots[kSlots];
    int16_t newest = 0;
    int16_t head = 0;
    int16_t tail = 0;
};

// The queues and messages the event loop, the menu and the interrupt handlers
// share; the menu and the modal loop save and restore them by whole copies.
struct EventState {
    MessageQueue theQueue;
    MessageQueue savedQueue;
    Message currentMessage;
    // The newest key: scan code in the high byte, character in the low byte.
    // Set by the poster right before it posts MSG_KEY.
    uint16_t lastKey = 0;
    // What has to be given back before the program ends (the interrupt
    // vectors, the application). The application installs it for its
    // lifetime; null without one.
    void (*fatalExitHook)() = nullptr;

    // Empty queues, no messages, no key, no fatal-exit hook.
    void Reset();
};
extern EventState events;
