// The menu tree: the menu bar object, the root item that owns the title row,
// the top-level menus in the bar row, their pull-down boxes and the cascades
// to the right. An item with children opens a box in which they are drawn;
// an item without children is a command and posts MSG_COMMAND when chosen.
// All coordinates are regions.shellViewport-relative.
#pragma once

#include <cstdint>

#include "events/menu_state.h"
#include "events/message_queue.h"
#include "gfx/rect.h"
#include "views/view.h"

class MenuItem : public View {
  public:
    // Appends the item as the parent's last child and lays it out: a cell of
    // the bar row under the root item, else the new bottom row of the
    // parent's box (which grows down, and widens for a label wider than it).
    // Without a parent the item is the root item: the title row.
    MenuItem(int16_t id, const char* label, const char* hint, MenuItem* parent);
    // The menu bar object above the root item; makes itself menus.openMenu.
    MenuItem(const char* label, const char* hint);
    // Releases the saved screen image when one is still held.
    ~MenuItem() override;

    void GainFocus() override;
    void LoseFocus() override;
    // Text only; the caller paints the background.
    void Draw() override;
    int16_t HandleKey(uint16_t key) override;
    int16_t HandleMessage(Message* message) override;

    // Acts on menus.openMenu->current: opens its box, makes a childless bar item
    // the open level, or posts its command and closes the menus.
    static void ChooseCurrent();
    // Closes level's box and gives the level back to its parent (returns 1);
    // on the root item ends the menu's hold on the keyboard (returns 0).
    static int16_t CloseLevel(MenuItem* level);
    static void CloseAll();
    // Opens the boxes from the bar down to item, as choosing each level by
    // its hotkey does, and item's own box when it has children; whatever
    // menu was open closes first.
    static void OpenDownTo(MenuItem* item);
    // One ring step from menus.openMenu->current (1 forward, 0 backward), from the
    // last child when nothing is highlighted.
    static MenuItem* NeighbourOf(int16_t direction);
    static int16_t SwitchTopMenu(MenuItem* receiver, int16_t direction);
    // Hotkeys of menus.openMenu's children, then the accelerator table.
    static int16_t MatchKey(MenuItem* receiver, uint16_t key);
    static void DrawBox(MenuItem* item);
    static void ShowHint(const char* text);
    // Offsets item's bounds, and its box and all its descendants when it has
    // children.
    static void MoveBy(MenuItem* item, int16_t dx, int16_t dy);

    bool HasChildren() const { return firstChild != nullptr; }

    // The caller's text, not copied.
    const char* hint;
    uint8_t childCount = 0;
    int32_t imageSize = 0;
    Rect box;
    // The screen under box while the box is open; null otherwise.
    void* savedImage = nullptr;
    MenuItem* current = nullptr;
    MenuItem* parent = nullptr;
    MenuItem* firstChild = nullptr;
};
