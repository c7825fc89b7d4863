/*
 * Default behaviour for the dialog controls: caption, focus frame, key dispatch and range check.
 * HandleMessage takes the key from events.lastKey, not from the message, and hands it to the
 * virtual HandleKey. Repaint ends with SetValue(value) so that a derived control can show its
 * state over the freshly drawn parts.
 */
#include "controls/control.h"

#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "pc/graphics.h"

Control::Control(int16_t aId, const char* aLabel, uint8_t aFlags, uint8_t kind, int16_t x,
                 int16_t y, int16_t w, int16_t h, int16_t aMinValue, int16_t aMaxValue,
                 int16_t aValue)
    : View(aId, aLabel, aFlags, kind, x, y, w, h),
      labelX(static_cast<int16_t>(x + 20)),
      labelY(static_cast<int16_t>(y + 2)),
      minValue(aMinValue),
      maxValue(aMaxValue),
      value(aValue) {}

void Control::DrawFocusFrame(int colour) {
    Rect frame;
    // A caption 80 pixels wide at labelX 30 gets a frame from 28 to 112.
    frame.Set(static_cast<int16_t>(labelX - 2), static_cast<int16_t>(labelY + 1),
              static_cast<int16_t>(labelX + textwidth(label) + 2),
              static_cast<int16_t>(labelY + textheight(label) + 2));
    DottedFrame(frame, colour);
    // The frame's bottom edge runs along the hotkey underline.
    Control::Draw();
}

void Control::GainFocus() {
    DrawFocusFrame(DARKGRAY);
}

void Control::LoseFocus() {
    DrawFocusFrame(LIGHTGRAY);
}

void Control::Draw() {
    if (flags & kViewHidden) {
        return;
    }
    CursorHidden hidden;
    setcolor(BLACK);
    outtextxy(labelX, labelY, label);
    DrawHotkeyUnderline(label, hotkeyIndex, labelX, labelY);
}

int16_t Control::HandleKey(uint16_t) {
    return 0;
}

int16_t Control::HandleMessage(Message* message) {
    if (message->code == MSG_KEY) {
        return HandleKey(events.lastKey);
    }
    return 0;
}

int16_t Control::SetValue(int16_t v) {
    // Both limits are accepted. With limits 0 and -1, as in an empty list, every v is refused.
    return (v < minValue || v > maxValue) ? 1 : 0;
}

void Control::Erase() {
    FillRect(bounds, WHITE);
}

void Control::Repaint() {
    Erase();
    Layout();
    Draw();
    SetValue(value);
}
