// The state of the menu tree that the rest of the desktop reads: which level
// is open, whether the menu has the keyboard, the accelerators and colours.
#pragma once

#include <cstdint>

#include "pc/graphics.h"

class MenuItem;

constexpr int kMaxAccelerators = 10;

struct MenuState {
    // The level whose children are shown and worked: the menu bar object
    // after its construction, the root item once the desktop is drawn, the
    // item whose box is open while a pull-down is open.
    MenuItem* openMenu = nullptr;
    // 1 while the menu has the keyboard (a pull-down open or a bar item
    // highlighted); events.savedQueue then holds what events.theQueue was when
    // the menu took over.
    uint16_t menuActive = 0;

    // Accelerator table, filled by the application through AddAccelerator.
    uint16_t acceleratorKeys[kMaxAccelerators]{};
    uint16_t acceleratorIds[kMaxAccelerators]{};
    // The accelerator fires only while its item is neither disabled nor hidden.
    MenuItem* acceleratorItems[kMaxAccelerators]{};
    int16_t acceleratorCount = 0;

    // Palette indices, set by the application's Init.
    uint8_t menuTextColour = BLACK;
    uint8_t menuSelectedTextColour = WHITE;
    uint8_t menuDisabledTextColour = DARKGRAY;
    uint8_t menuSelectedFillColour = BLUE;
    uint8_t menuFillColour = WHITE;
    uint8_t hintFillColour = LIGHTGRAY;
    uint8_t hintTextColour = BLACK;

    // No open level, the keyboard free, no accelerators, the first colours.
    void Reset();
    // Appends an entry to the accelerator table; false, with the table as it
    // was, when all kMaxAccelerators entries are in use.
    bool AddAccelerator(uint16_t key, uint16_t commandId, MenuItem* item);
};
extern MenuState menus;
