#include "controls/push_button.h"

#include "events/key_codes.h"
#include "events/message_queue.h"
#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "pc/dos.h"
#include "pc/graphics.h"

namespace {

// Rounded corners of radius 1.
constexpr int16_t kCorner = 2;

}  // namespace

PushButton::PushButton(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w, int16_t h)
    : Control(aId, aLabel, 0, kPushButtonKind, x, y, w, h, 0, 1, 0) {
    Layout();
}

void PushButton::Layout() {
    labelX = static_cast<int16_t>(bounds.x1 + (bounds.x2 - bounds.x1 - textwidth(label)) / 2);
    labelY = static_cast<int16_t>(bounds.y1 + (bounds.y2 - bounds.y1 - textheight(label)) / 2 - 2);
}

void PushButton::Draw() {
    if (flags & kViewHidden) {
        return;
    }
    RaisedBox(bounds);
    Control::Draw();
}

void PushButton::GainFocus() {
    Control::GainFocus();
    Rect r = bounds;
    setcolor(BLACK);
    DrawRoundRect(r, kCorner, kCorner);
    r.Inflate(1, 1);
    DrawRoundRect(r, kCorner, kCorner);
}

void PushButton::LoseFocus() {
    Control::LoseFocus();
    Rect r = bounds;
    r.Inflate(1, 1);
    setcolor(WHITE);
    DrawRoundRect(r, kCorner, kCorner);
}

int16_t PushButton::SetValue(int16_t v) {
    if (Control::SetValue(v)) {
        return 1;
    }
    if (v == 0) {
        Draw();
    } else {
        // The pushed-in face: flat, without edges or hotkey underline.
        FillRoundRect(bounds, kCorner, kCorner, LIGHTGRAY);
        CursorHidden hidden;
        setcolor(BLACK);
        outtextxy(labelX, labelY, label);
    }
    value = v;
    return 1;
}

int16_t PushButton::HandleKey(uint16_t key) {
    if (key == KEY_ENTER || key == KEY_SPACE) {
        Press();
        return 1;
    }
    return 0;
}

int16_t PushButton::HandleMessage(Message* message) {
    if (message->code == MSG_MOUSE_DOWN) {
        Press();
        return 1;
    }
    return Control::HandleMessage(message);
}

void PushButton::Press() {
    SetValue(1);
    // The event loop stands still meanwhile; the delay keeps presenting the
    // screen, so the pushed-in face is seen.
    pc::DosDelay(kButtonPressMs);
    SetValue(0);
    // Only the focused button is pressed, and it keeps the focus: its raised
    // face gets the dotted frame back.
    if ((flags & kViewHidden) == 0) {
        Control::GainFocus();
    }
    events.theQueue.Post(id, MSG_BUTTON_PRESSED, this);
}
