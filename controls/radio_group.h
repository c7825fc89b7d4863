// A group whose focused child is its one marked choice. A focus move
// unmarks the old child at once (SetValue runs before focusedChild changes)
// and marks the new one when the group's MSG_FOCUS_MOVED comes back to it,
// so the group must then be the focused child of its window's group.
#pragma once

#include <cstdint>

#include "controls/control_group.h"

class RadioGroup : public ControlGroup {
  public:
    RadioGroup(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h);
    ~RadioGroup() override = default;

    // Space does nothing: the choice follows the focus.
    int16_t HandleKey(uint16_t key) override;
    int16_t HandleMessage(Message* message) override;
    int16_t SetValue(int16_t i) override;

    // Set until the first SetValue, which keeps the existing mark and only
    // takes its focus frame away.
    uint8_t firstSelect = 1;
};
