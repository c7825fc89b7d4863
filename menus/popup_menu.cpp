/*
 * Paints a small grey menu box in its two states: the focus methods fill the face and update
 * parent->current, from which Draw then picks the glyph's colour.
 */
#include "menus/popup_menu.h"

#include "gfx/draw.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"

PopupMenu::PopupMenu(int16_t aId, const char* text, const char* hintText, MenuItem* parentItem)
    : MenuItem(aId, text, hintText, parentItem) {}

// Fixed palette colours: the system boxes do not follow the menu colours.
void PopupMenu::GainFocus() {
    const GraphicsStateSaver saved;
    SetViewport(regions.shellViewport);
    FillRectMode(Face(), DARKGRAY, 0);
    // Must come before Draw, which compares this pointer with the item; otherwise the glyph would
    // be dark grey on dark grey.
    if (parent != nullptr) {
        parent->current = this;
    }
    Draw();
    ShowHint(hint);
}

void PopupMenu::LoseFocus() {
    const GraphicsStateSaver saved;
    SetViewport(regions.shellViewport);
    FillRectMode(Face(), LIGHTGRAY, 0);
    parent->current = nullptr;
    Draw();
}

void PopupMenu::Draw() {
    const GraphicsStateSaver saved;
    SetViewport(regions.shellViewport);
    const bool selected = parent != nullptr && parent->current == this;
    setcolor(selected ? WHITE : DARKGRAY);
    moveto(bounds.x1 + 5, bounds.y1);
    CursorHidden hidden;
    outtext("-");
}

// The x2 and y2 insets are subtracted: x from 10 to 30 with insets of 1 gives 11 to 29.
Rect PopupMenu::Face() const {
    return Rect{static_cast<int16_t>(bounds.x1 + faceInset.x1),
                static_cast<int16_t>(bounds.y1 + faceInset.y1),
                static_cast<int16_t>(bounds.x2 - faceInset.x2),
                static_cast<int16_t>(bounds.y2 - faceInset.y2)};
}
