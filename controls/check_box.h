// A small square with its caption to the right; value 1 shows an X across
// the square. Space or a press on the focused box toggles it.
#pragma once

#include <cstdint>

#include "controls/control.h"
#include "gfx/rect.h"

// Side of the mark's square: regions.titleBarHeight x 0.7, truncated.
int16_t CheckBoxSize();

class CheckBox : public Control {
  public:
    CheckBox(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h);
    ~CheckBox() override = default;

    // The control stands on the white client area, so the frame is removed in white.
    void LoseFocus() override;
    void Draw() override;
    int16_t HandleKey(uint16_t key) override;
    int16_t HandleMessage(Message* message) override;
    int16_t SetValue(int16_t v) override;

    // The square of the mark, centred in the h x h square at the left end.
    Rect box;

  protected:
    void Toggle();
};
