/*
 * Makes the mark follow the focus in two steps: SetValue clears the old focusedChild before
 * ControlGroup::SetValue posts MSG_FOCUS_MOVED, and HandleMessage marks the new one when that
 * message arrives.
 */
#include "controls/radio_group.h"

#include "events/key_codes.h"

RadioGroup::RadioGroup(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w, int16_t h)
    : ControlGroup(aId, aLabel, x, y, w, h) {}

int16_t RadioGroup::HandleKey(uint16_t key) {
    if (key == KEY_SPACE) {
        return 1;
    }
    return ControlGroup::HandleKey(key);
}

int16_t RadioGroup::HandleMessage(Message* message) {
    // The object test leaves the same message from another group, such as a nested one, to
    // ControlGroup.
    if (message->code == MSG_FOCUS_MOVED && message->object == this) {
        if (focusedChild != nullptr) {
            focusedChild->SetValue(focusedChild->maxValue);
        }
        return 1;
    }
    return ControlGroup::HandleMessage(message);
}

int16_t RadioGroup::SetValue(int16_t i) {
    if (focusedChild != nullptr && focusedChild->value != focusedChild->minValue) {
        if (firstSelect == 0) {
            focusedChild->SetValue(focusedChild->minValue);
        } else {
            focusedChild->LoseFocus();
        }
    }
    firstSelect = 0;
    return ControlGroup::SetValue(i);
}
