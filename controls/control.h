// The base of every dialog control: a caption at (labelX, labelY) with its
// hotkey, a dotted focus frame around it, and a 16-bit value kept within
// [minValue, maxValue]. Controls are drawn in their window's client viewport.
#pragma once

#include <cstdint>

#include "gfx/mouse_cursor.h"
#include "views/view.h"

// Kind codes kept in View::style.
constexpr uint8_t kPushButtonKind = 1;
constexpr uint8_t kCheckBoxKind = 2;
constexpr uint8_t kRadioButtonKind = 3;
constexpr uint8_t kScrollBarKind = 4;
constexpr uint8_t kStaticTextKind = 7;
constexpr uint8_t kEditFieldKind = 8;
constexpr uint8_t kListGridKind = 9;
constexpr uint8_t kControlGroupKind = 10;

class Control : public View {
  public:
    Control(int16_t id, const char* label, uint8_t flags, uint8_t kind, int16_t x, int16_t y,
            int16_t w, int16_t h, int16_t minValue, int16_t maxValue, int16_t value);
    ~Control() override = default;

    // The focus frame in dark grey; LoseFocus draws it in light grey, which
    // only erases it on a grey face.
    void GainFocus() override;
    void LoseFocus() override;
    // The caption with its hotkey underline, unless hidden.
    void Draw() override;
    int16_t HandleKey(uint16_t key) override;
    // MSG_KEY goes to HandleKey(events.lastKey); anything else is not handled.
    int16_t HandleMessage(Message* message) override;

    // 1 when v is out of range, else 0; the base stores and draws nothing.
    // Derived versions check through this one, then show, store and post.
    virtual int16_t SetValue(int16_t v);
    // Paints bounds white.
    virtual void Erase();
    // Erase, Layout, Draw, SetValue(value), in this order.
    virtual void Repaint();
    virtual void Layout() {}

    int16_t labelX;
    int16_t labelY;
    int16_t minValue;
    int16_t maxValue;
    int16_t value;

  protected:
    void DrawFocusFrame(int colour);
};
