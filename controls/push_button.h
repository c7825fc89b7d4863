// A raised light grey button with a centred caption. Enter, Space or a press
// shows it pushed in for 200 ms and then posts MSG_BUTTON_PRESSED.
#pragma once

#include <cstdint>

#include "controls/control.h"

constexpr unsigned kButtonPressMs = 200;

class PushButton : public Control {
  public:
    PushButton(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h);
    ~PushButton() override = default;

    // The dotted caption frame plus a two-pixel black outline, one pixel of
    // it outside bounds.
    void GainFocus() override;
    // Paints the outer outline pixel white again; the face keeps its own.
    void LoseFocus() override;
    void Draw() override;
    // Enter and Space press the button.
    int16_t HandleKey(uint16_t key) override;
    // The group routes only presses inside bounds on the focused button.
    int16_t HandleMessage(Message* message) override;
    // 0 draws the raised face, 1 the flat pushed-in face (even when hidden).
    int16_t SetValue(int16_t v) override;
    // Centres the caption in bounds.
    void Layout() override;

    // Pushed in, the 200 ms wait, up again with the focus frame, then
    // MSG_BUTTON_PRESSED.
    void Press();
};
