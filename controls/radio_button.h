// A check box drawn as a circle with a black disc for value 1. In a
// RadioGroup it is one choice among several; on its own it toggles.
#pragma once

#include <cstdint>

#include "controls/check_box.h"

class RadioButton : public CheckBox {
  public:
    RadioButton(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h);
    ~RadioButton() override = default;

    // Both replace CheckBox's instead of extending it: the base would draw its
    // square and X, which a radio button never shows. Draw goes to
    // Control::Draw for the caption, as CheckBox::Draw does after its square;
    // what the radio button takes from CheckBox is the box and the toggling.
    void Draw() override;
    int16_t SetValue(int16_t v) override;
};
