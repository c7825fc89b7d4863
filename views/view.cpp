/*
 * Holds the label, the hotkey test and the ring links shared by screen objects. The constructor
 * cuts the '&' markers out of the label and leaves the view as a ring of one, which InsertAfter
 * enlarges. The searches walk the ring from the view they are called on and leave the distance in
 * its stepCount, 0 when they end where they began, so it must be read before the next search on
 * that view.
 */
#include "views/view.h"

#include <cctype>
#include <cstdio>

uint16_t AltLetterKeyCode(char letter) {
    // Scan codes of the letter keys, A to Z.
    static constexpr uint8_t kScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    if (upper < 'A' || upper > 'Z') {
        return 0;
    }
    // The scan code goes into the high byte and the low byte stays 0, so 'a' and 'A' both give
    // 0x1E00.
    return static_cast<uint16_t>(kScanCodes[upper - 'A'] << 8);
}

void ParseLabel(char* text, uint8_t& index) {
    // Every kept character lands at or before the place it was read from, so
    // the text can be its own working copy.
    int j = 0;
    for (int i = 0;; ++i) {
        const char c = text[i];
        if (c == '&') {
            // j is where the next kept character lands: "E&xit" becomes "Exit" with index 1. A '&'
            // at the very end points index at the terminator, which matches no key.
            index = static_cast<uint8_t>(j);
            continue;
        }
        text[j++] = c;
        if (c == '\0') {
            return;
        }
    }
}

View::View(int16_t aId, const char* aLabel, uint8_t aFlags, uint8_t aStyle, int16_t x, int16_t y,
           int16_t w, int16_t h)
    : id(aId), hotkeyIndex(kNoHotkey), flags(aFlags), style(aStyle), prev(this), next(this) {
    // A longer text (the application title) is cut to what the field holds.
    std::snprintf(this->label, sizeof this->label, "%s", aLabel != nullptr ? aLabel : "");
    ParseLabel(this->label, hotkeyIndex);
    bounds.Set(x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h));
}

int16_t View::HandleKey(uint16_t) {
    return 0;
}

int16_t View::HandleMessage(Message*) {
    return 0;
}

bool View::MatchesHotkey(uint16_t key) const {
    if (hotkeyIndex == kNoHotkey || hotkeyIndex >= kLabelSize) {
        return false;
    }
    const uint16_t code = AltLetterKeyCode(label[hotkeyIndex]);
    return code != 0 && code == key;
}

void View::InsertAfter(View* v) {
    v->next = next;
    v->prev = this;
    // Must come before next is replaced, or the old neighbour is out of reach.
    next->prev = v;
    next = v;
}

// This view's own hotkey is not tested; coming back to it means that nothing matched. With
// stepOnce the neighbour is returned even if it is skipped.
View* View::FindByHotkey(uint16_t key, bool stepOnce) {
    stepCount = 0;
    View* current = this;
    if (next != this) {
        for (;;) {
            ++stepCount;
            current = current->next;
            if (stepOnce || current == this) {
                break;
            }
            if (!current->IsSkipped() && current->MatchesHotkey(key)) {
                break;
            }
        }
    }
    if (current == this) {
        stepCount = 0;
    }
    return current;
}

View* View::Step(int16_t direction, bool stepOnce) {
    stepCount = 0;
    View* current = this;
    if (next != this) {
        for (;;) {
            if (direction == 1) {
                ++stepCount;
                current = current->next;
            } else {
                --stepCount;
                current = current->prev;
            }
            if (stepOnce || current == this || !current->IsSkipped()) {
                break;
            }
        }
    }
    if (current == this) {
        stepCount = 0;
    }
    return current;
}

// This view is tested last and is also the result when nothing was hit, so getting it back does
// not prove that the point lies in it.
View* View::FindAtPoint(int16_t x, int16_t y, bool includeSkipped) {
    stepCount = 0;
    View* current = this;
    if (next != this) {
        for (;;) {
            ++stepCount;
            current = current->next;
            if (current->bounds.Contains(x, y) && (includeSkipped || !current->IsSkipped())) {
                break;
            }
            if (current == this) {
                break;
            }
        }
    }
    if (current == this) {
        stepCount = 0;
    }
    return current;
}

void View::MoveFocus(View* from, View* to) {
    if (from != nullptr) {
        from->LoseFocus();
    }
    if (to != nullptr) {
        to->GainFocus();
    }
}
