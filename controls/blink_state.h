// The blink phases that the timer ticks turn: one for every edit field's
// caret and one for every scroll bar's thumb mark.
#pragma once

#include <cstdint>

struct BlinkState {
    int16_t caretPhase = 0;
    int16_t thumbMarkPhase = 0;

    // Both phases at 0.
    void Reset();
};
extern BlinkState blink;
