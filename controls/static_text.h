// Fixed text of one or more lines ('\n' separates them) on a white box,
// each line optionally centred; never focused, reacts to nothing. The
// caption sits above the box, outside bounds.
#pragma once

#include <cstdint>

#include "controls/control.h"

constexpr int kStaticTextSize = 255;

class StaticText : public Control {
  public:
    // A text longer than kStaticTextSize - 1 characters is cut.
    StaticText(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h,
               const char* text, uint16_t centred);
    ~StaticText() override = default;

    void Draw() override;

    int16_t textX;
    int16_t textY;
    // 1 centres every line on its own width; anything else aligns at textX.
    uint16_t centred;
    char text[kStaticTextSize];
};
