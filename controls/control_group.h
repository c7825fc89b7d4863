// A control that owns other controls in a View ring entered at firstChild,
// draws them, and keeps the keyboard focus on one of them. Every window has
// one as its client area; groups nest.
//
// AddChild links each child after the first directly after firstChild, so
// children added A, B, C, D are visited A, D, C, B: that is the drawing and
// the Tab order. value counts the focus moves modulo the child count and is
// published with MSG_FOCUS_MOVED; the group itself only uses focusedChild.
#pragma once

#include <cstdint>

#include "controls/control.h"

constexpr int kMaxGroupChildren = 255;

class ControlGroup : public Control {
  public:
    ControlGroup(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h);
    ~ControlGroup() override;

    void GainFocus() override;
    void LoseFocus() override;
    void Draw() override;
    // Tab and Shift+Tab, hotkeys of the other children, then the focused
    // child, then the arrow keys it left unused.
    int16_t HandleKey(uint16_t key) override;
    // A press focuses the child under (input.clickX, input.clickY), or goes to it when
    // it already has the focus; other messages go to the focused child.
    int16_t HandleMessage(Message* message) override;
    // Stores the focus index and posts MSG_FOCUS_MOVED.
    int16_t SetValue(int16_t i) override;
    void Repaint() override;
    void Layout() override;

    // The group takes ownership of child. A child beyond kMaxGroupChildren
    // is destroyed at once and not added.
    void AddChild(Control* child);
    void DestroyChildren();
    // To the next enabled child for Tab (0x0F09), the previous one for any
    // other key; 0 when the group is empty.
    int16_t CycleFocus(uint16_t key);

    uint8_t childCount = 0;
    Control* firstChild = nullptr;
    Control* focusedChild = nullptr;
};
