// A light grey bar with an arrow button at each end and a thumb whose place
// along the track shows the value. Horizontal when wider than high. Every
// accepted value posts MSG_SCROLL_MOVED; while focused, a mark in the thumb
// blinks with the timer ticks. Steps stop at the range's ends; a bar whose
// range is empty pages to its one value.
#pragma once

#include <cstdint>

#include "controls/control.h"
#include "gfx/rect.h"

class ScrollBar : public Control {
  public:
    ScrollBar(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h,
              int16_t min, int16_t max, int16_t value);
    ~ScrollBar() override = default;

    void GainFocus() override;
    void LoseFocus() override;
    void Draw() override;
    int16_t HandleKey(uint16_t key) override;
    int16_t HandleMessage(Message* message) override;
    int16_t SetValue(int16_t v) override;

    // Moves the thumb and the two page areas for value v. An empty range
    // keeps the thumb at the track's start.
    void PlaceThumb(int16_t v);
    // A tenth of the range plus one: what PgUp, PgDn and the page areas move.
    int16_t PageStep() const;
    // The blinking mark inside the thumb.
    Rect FocusMark() const;

    uint8_t horizontal;
    int16_t buttonWidth;
    int16_t buttonHeight;
    Rect decButton;
    Rect incButton;
    Rect track;
    Rect thumb;
    Rect pageDecArea;
    Rect pageIncArea;

  private:
    void PageBy(int16_t direction);
    void StepBy(int16_t direction);
    void DrawButton(const Rect& button, int direction);
    static bool Overlaps(const Rect& a, const Rect& b);
};
