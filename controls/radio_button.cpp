/*
 * Paints a black-rimmed circle and the caption, and repaints just the circle when the value
 * changes.
 */
#include "controls/radio_button.h"

#include "gfx/draw.h"
#include "pc/graphics.h"

RadioButton::RadioButton(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w,
                         int16_t h)
    : CheckBox(aId, aLabel, x, y, w, h) {
    style = kRadioButtonKind;
}

void RadioButton::Draw() {
    if (flags & kViewHidden) {
        return;
    }
    setcolor(BLACK);
    DrawEllipseIn(box);
    Control::Draw();
}

int16_t RadioButton::SetValue(int16_t v) {
    if (Control::SetValue(v)) {
        return 1;
    }
    // The disc's outline is black too, whatever was drawn before.
    setcolor(BLACK);
    if (v == 0) {
        FillEllipseIn(box, WHITE);
    } else {
        // Two pixels smaller on each side than the circle, so the rim stays clear: a box from 10
        // to 22 gives a disc from 12 to 20.
        Rect disc = box;
        disc.Inflate(-2, -2);
        FillEllipseIn(disc, BLACK);
    }
    value = v;
    return 1;
}
