// The state of the menu tree that the rest of the desktop reads: which level
// is open, whether the menu has the keyboard, the accelerators and colours.
#pragma once

#include <cstdint>

class MenuItem;

// The level whose children are shown and worked: the menu bar object after
// its construction, the root item once the desktop is drawn, the item whose
// box is open while a pull-down is open.
extern MenuItem* openMenu;
// 1 while the menu has the keyboard (a pull-down open or a bar item
// highlighted); savedQueue and savedMessage then hold what theQueue and
// currentMessage were when the menu took over.
extern uint16_t menuActive;

// Accelerator table, filled by the application.
constexpr int kMaxAccelerators = 10;
extern uint16_t acceleratorKeys[kMaxAccelerators];
extern uint16_t acceleratorIds[kMaxAccelerators];
// The accelerator fires only while its item is neither disabled nor hidden.
extern MenuItem* acceleratorItems[kMaxAccelerators];
extern int16_t acceleratorCount;

// Palette indices, set by the application's Init.
extern uint8_t menuTextColour;
extern uint8_t menuSelectedTextColour;
extern uint8_t menuDisabledTextColour;
extern uint8_t menuSelectedFillColour;
extern uint8_t menuFillColour;
extern uint8_t hintFillColour;
extern uint8_t hintTextColour;
