// The small grey box that opens a system menu: the desktop's at the left end
// of the title row and the one that sits on the active window's title bar.
// A MenuItem in all that concerns its children; it only looks different:
// the glyph "-", white on dark grey while highlighted, dark grey on light
// grey otherwise.
#pragma once

#include <cstdint>

#include "gfx/rect.h"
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

    // How far the grey face lies inside bounds at each edge (x1, y1 inward,
    // x2, y2 inward), so that highlighting never paints over the box's black
    // frame; set by whoever draws the frame.
    Rect faceInset{0, 0, 0, 0};

  private:
    Rect Face() const;
};
