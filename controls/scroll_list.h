// A one-column ListGrid with a vertical ScrollBar along its right edge, kept
// in step through the queue: each half follows the other's notification.
// To its own group it is one control.
#pragma once

#include <cstdint>

#include "controls/control_group.h"

class ListGrid;
class ScrollBar;

class ScrollList : public ControlGroup {
  public:
    // The children take the ids id x 256 + 222 (grid) and id x 256 + 111 (bar).
    ScrollList(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h,
               int16_t count, const char* const* items);
    ~ScrollList() override = default;

    void GainFocus() override;
    void LoseFocus() override;
    // Every key goes to the grid.
    int16_t HandleKey(uint16_t key) override;
    int16_t HandleMessage(Message* message) override;
    void Layout() override;

    ScrollBar* scrollBar;
    ListGrid* list;
};
