/*
 * Turns keys, mouse presses and ticks into changes of a thumb on a track between two arrow
 * buttons. The constructor fixes the buttons and the track; afterwards just the thumb and the two
 * page areas move, together, in PlaceThumb. Steps and pages start from value and end in SetValue,
 * which repaints the thumb, stores the value and posts MSG_SCROLL_MOVED. Ticks take a separate
 * path that repaints the mark and leaves the value alone.
 */
#include "controls/scroll_bar.h"

#include <algorithm>

#include "controls/blink_state.h"
#include "events/key_codes.h"
#include "events/menu_state.h"
#include "events/message_queue.h"
#include "gfx/draw.h"
#include "gfx/screen_regions.h"
#include "pc/graphics.h"

ScrollBar::ScrollBar(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w, int16_t h,
                     int16_t min, int16_t max, int16_t aValue)
    : Control(aId, aLabel, 0, kScrollBarKind, x, y, w, h, min, max, aValue) {
    labelX = x;
    labelY = static_cast<int16_t>(y - regions.titleBarHeight - 1);
    horizontal = w > h ? 1 : 0;
    if (horizontal) {
        // The length along the bar is capped at the title bar height: if that is 20, a bar 31 high
        // gets buttons 20 by 30, one 16 high gets 15 by 15.
        buttonWidth = std::min(static_cast<int16_t>(h - 1), regions.titleBarHeight);
        buttonHeight = static_cast<int16_t>(h - 1);
    } else {
        buttonWidth = static_cast<int16_t>(w - 1);
        buttonHeight = std::min(static_cast<int16_t>(w - 1), regions.titleBarHeight);
    }
    decButton.Set(x, y, static_cast<int16_t>(x + buttonWidth),
                  static_cast<int16_t>(y + buttonHeight));
    incButton = decButton;
    track = bounds;
    if (horizontal) {
        incButton.Offset(static_cast<int16_t>(w - buttonWidth), 0);
        track.Inflate(static_cast<int16_t>(-buttonWidth), 0);
        thumb = track;
        thumb.x2 = static_cast<int16_t>(thumb.x1 + buttonWidth);
    } else {
        incButton.Offset(0, static_cast<int16_t>(h - buttonHeight));
        track.Inflate(0, static_cast<int16_t>(-buttonHeight));
        thumb = track;
        thumb.y2 = static_cast<int16_t>(thumb.y1 + buttonHeight);
    }
    // Both areas start as the whole track and overlap until PlaceThumb splits them around the
    // thumb.
    pageDecArea = track;
    pageIncArea = track;
}

// Two pixels in from the thumb's left and top but five from its right and bottom: a thumb from 100
// to 120 gives a mark from 102 to 115.
Rect ScrollBar::FocusMark() const {
    Rect m = thumb;
    m.Inflate(-2, -2);
    m.x2 = static_cast<int16_t>(m.x2 - 3);
    m.y2 = static_cast<int16_t>(m.y2 - 3);
    return m;
}

// Paints the mark and does not call Control::GainFocus, so HandleMessage can use it for the
// blinking.
void ScrollBar::GainFocus() {
    FillRect(FocusMark(), DARKGRAY);
}

void ScrollBar::LoseFocus() {
    FillRect(FocusMark(), LIGHTGRAY);
}

void ScrollBar::Draw() {
    if (flags & kViewHidden) {
        return;
    }
    FillRect(bounds, LIGHTGRAY);
    setcolor(BLACK);
    Control::Draw();
    DrawButton(decButton, horizontal ? ArrowLeft : ArrowUp);
    DrawButton(incButton, horizontal ? ArrowRight : ArrowDown);
}

void ScrollBar::DrawButton(const Rect& button, int direction) {
    RaisedBox(button);
    ArrowGlyph(button.x1, button.y1, static_cast<int16_t>(button.x2 - 3), button.y2, direction,
               BLACK);
}

// Touching counts: rectangles that share a single edge line overlap, as the thumb and a button do
// at the track's end.
bool ScrollBar::Overlaps(const Rect& a, const Rect& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

// The added one keeps the step above zero for ranges under ten: 0 to 100 gives 11, 0 to 5 gives 1.
int16_t ScrollBar::PageStep() const {
    return static_cast<int16_t>((maxValue - minValue) / 10 + 1);
}

void ScrollBar::PlaceThumb(int16_t v) {
    const int32_t range = maxValue - minValue;
    // The thumb's start can move by the track's length less the thumb's own. With a travel of 140,
    // value 50 in 0 to 100 gives p = 70, and maxValue puts the thumb's far edge on the track's
    // end.
    const int32_t travel =
        horizontal ? track.x2 - track.x1 - buttonWidth : track.y2 - track.y1 - buttonHeight;
    const int32_t p = range > 0 ? (v - minValue) * travel / range : 0;
    if (horizontal) {
        thumb.Offset(static_cast<int16_t>(track.x1 + p - thumb.x1), 0);
        pageDecArea.x2 = static_cast<int16_t>(pageDecArea.x1 + p);
        pageIncArea.x1 = static_cast<int16_t>(track.x1 + p + buttonWidth);
    } else {
        thumb.Offset(0, static_cast<int16_t>(track.y1 + p - thumb.y1));
        pageDecArea.y2 = static_cast<int16_t>(pageDecArea.y1 + p);
        pageIncArea.y1 = static_cast<int16_t>(track.y1 + p + buttonHeight);
    }
}

int16_t ScrollBar::SetValue(int16_t v) {
    if (Control::SetValue(v)) {
        return 1;
    }
    // Erases the thumb at its old place, so this has to come before PlaceThumb moves the
    // rectangle.
    FillRect(thumb, LIGHTGRAY);
    // The thumb shares its end lines with a button's edge when it stands at
    // either end of the track.
    if (!(flags & kViewHidden)) {
        if (Overlaps(thumb, decButton)) {
            DrawButton(decButton, horizontal ? ArrowLeft : ArrowUp);
        }
        if (Overlaps(thumb, incButton)) {
            DrawButton(incButton, horizontal ? ArrowRight : ArrowDown);
        }
    }
    PlaceThumb(v);
    RaisedBox(thumb);
    // The thumb spans the bar's full thickness, so erasing it also wiped pieces of the frame.
    setcolor(BLACK);
    DrawFrame(bounds);
    value = v;
    events.theQueue.Post(id, MSG_SCROLL_MOVED, this);
    return 1;
}

void ScrollBar::PageBy(int16_t direction) {
    const int target = value + direction * PageStep();
    // std::clamp needs minValue <= maxValue. Paging down from 95 in 0 to 100 aims at 106 and lands
    // on 100.
    SetValue(static_cast<int16_t>(
        std::clamp(target, static_cast<int>(minValue), static_cast<int>(maxValue))));
}

void ScrollBar::StepBy(int16_t direction) {
    // Worked out in int: a step from either 16-bit end must not wrap round.
    const int target = value + direction;
    if (target >= minValue && target <= maxValue) {
        SetValue(static_cast<int16_t>(target));
    }
}

int16_t ScrollBar::HandleKey(uint16_t key) {
    switch (key) {
        case KEY_HOME:
            SetValue(minValue);
            break;
        case KEY_UP:
        case KEY_LEFT:
            StepBy(-1);
            break;
        case KEY_DOWN:
        case KEY_RIGHT:
            StepBy(1);
            break;
        case KEY_END:
            SetValue(maxValue);
            break;
        case KEY_PGUP:
            PageBy(-1);
            break;
        case KEY_PGDN:
            PageBy(1);
            break;
        default:
            return 0;
    }
    return 1;
}

int16_t ScrollBar::HandleMessage(Message* message) {
    if (message->code == MSG_TICK) {
        if (menus.menuActive) {
            return Control::HandleMessage(message);
        }
        // The phase turns even while the bar is hidden; 1 paints the mark in light grey, 0 in dark
        // grey.
        blink.thumbMarkPhase = blink.thumbMarkPhase == 0 ? 1 : 0;
        if (flags & kViewHidden) {
            return 1;
        }
        if (blink.thumbMarkPhase == 1) {
            LoseFocus();
        } else {
            GainFocus();
        }
        return Control::HandleMessage(message);
    }
    if (message->code == MSG_MOUSE_DOWN) {
        if (decButton.Contains(input.clickX, input.clickY)) {
            StepBy(-1);
        } else if (incButton.Contains(input.clickX, input.clickY)) {
            StepBy(1);
        } else if (pageDecArea.Contains(input.clickX, input.clickY)) {
            PageBy(-1);
        } else if (pageIncArea.Contains(input.clickX, input.clickY)) {
            PageBy(1);
        } else {
            return Control::HandleMessage(message);
        }
        return 1;
    }
    return Control::HandleMessage(message);
}
