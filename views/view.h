// The root of every screen object. Views of one container are linked in a
// circular doubly linked ring; the container keeps one member and a count,
// and destroys the members together (a view never unlinks itself).
#pragma once

#include <cstdint>

#include "events/key_codes.h"
#include "events/message_queue.h"
#include "gfx/draw.h"
#include "gfx/rect.h"

constexpr uint8_t kViewDisabled = 1;
constexpr uint8_t kViewHidden = 2;

// Alt+letter for 'A'..'Z' (either case); 0 for anything else.
uint16_t AltLetterKeyCode(char letter);

// Strips the '&' markers in place; index becomes the position of the
// character after the last '&', or stays as passed when there is none.
void ParseLabel(char* text, uint8_t& index);

class View {
  public:
    View(int16_t id, const char* label, uint8_t flags, uint8_t style, int16_t x, int16_t y,
         int16_t w, int16_t h);
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    virtual ~View() = default;
    virtual void GainFocus() {}
    virtual void LoseFocus() {}
    virtual void Draw() {}
    virtual int16_t HandleKey(uint16_t key);
    virtual int16_t HandleMessage(Message* message);
    // The four ring searches; never overridden.
    virtual View* FindByHotkey(uint16_t key, bool stepOnce);
    virtual View* Step(int16_t direction, bool stepOnce);
    virtual View* FindAtPoint(int16_t x, int16_t y, bool includeSkipped);
    virtual void MoveFocus(View* from, View* to);

    bool IsSkipped() const { return (flags & (kViewDisabled | kViewHidden)) != 0; }
    bool MatchesHotkey(uint16_t key) const;
    // Links v into the ring directly after this view.
    void InsertAfter(View* v);

    int32_t id;
    char label[kLabelSize];
    uint8_t hotkeyIndex;
    uint8_t flags;
    uint8_t style;
    Rect bounds;
    View* prev;
    View* next;
    int16_t stepCount = 0;
};
