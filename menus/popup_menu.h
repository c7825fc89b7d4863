// The small grey box that opens a system menu: the desktop's at the left end
// of the title row and the one that sits on the active window's title bar.
// A MenuItem in all that concerns its children; it only looks different:
// the glyph "-", white on dark grey while highlighted, dark grey on light
// grey otherwise.
#pragma once

#include <cstdint>

#include "menus/menu_item.h"

class PopupMenu : public MenuItem {
  public:
    // Placed first as a cell of the bar row; the application sets its
    // bounds afterwards.
    PopupMenu(int16_t id, const char* label, const char* hint, MenuItem* parent);
    ~PopupMenu() override = default;

    void GainFocus() override;
    void LoseFocus() override;
    void Draw() override;
};
