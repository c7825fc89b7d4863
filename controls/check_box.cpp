/*
 * A two-state control whose state is the inherited value, 0 or 1. Space and a press both end in
 * Toggle, which passes 1 - value to SetValue to paint the mark and then posts MSG_CHECK_TOGGLED;
 * SetValue itself posts nothing, so setting the box from code stays silent. Draw paints only the
 * empty square and the caption, so the X needs a SetValue after it, as Repaint does.
 */
#include "controls/check_box.h"

#include "events/key_codes.h"
#include "events/message_queue.h"
#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "pc/graphics.h"

int16_t CheckBoxSize() {
    // The product must be exact before it is truncated: 20 x 0.7 lies just
    // below 14, but a double multiplication rounds it up to 14.
    return static_cast<int16_t>(static_cast<long double>(regions.titleBarHeight) * 0.7);
}

CheckBox::CheckBox(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w, int16_t h)
    : Control(aId, aLabel, 0, kCheckBoxKind, x, y, w, h, 0, 1, 0) {
    labelY = static_cast<int16_t>(y + (h - textheight(this->label)) / 2 - 2);
    labelX = static_cast<int16_t>(x + h);
    const int16_t s = CheckBoxSize();
    // With h = 20 and s = 14 the inset is 3, so the square runs from x + 3 to x + 17.
    const int16_t inset = static_cast<int16_t>((h - s) / 2);
    box.Set(x, y, static_cast<int16_t>(x + s), static_cast<int16_t>(y + s));
    box.Offset(inset, inset);
}

void CheckBox::LoseFocus() {
    DrawFocusFrame(WHITE);
}

void CheckBox::Draw() {
    if (flags & kViewHidden) {
        return;
    }
    setcolor(BLACK);
    DrawFrame(box);
    Control::Draw();
}

int16_t CheckBox::HandleKey(uint16_t key) {
    if (key != KEY_SPACE) {
        return 0;
    }
    Toggle();
    return 1;
}

int16_t CheckBox::HandleMessage(Message* message) {
    if (message->code == MSG_MOUSE_DOWN) {
        Toggle();
        return 1;
    }
    return Control::HandleMessage(message);
}

int16_t CheckBox::SetValue(int16_t v) {
    if (Control::SetValue(v)) {
        return 1;
    }
    {
        CursorHidden hidden;
        // Value 0 draws the same two diagonals in white, which takes the X away.
        setcolor(v == 0 ? WHITE : BLACK);
        line(box.x1, box.y1, box.x2, box.y2);
        line(box.x1, box.y2, box.x2, box.y1);
    }
    value = v;
    return 1;
}

void CheckBox::Toggle() {
    SetValue(static_cast<int16_t>(1 - value));
    events.theQueue.Post(id, MSG_CHECK_TOGGLED, this);
}
