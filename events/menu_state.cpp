#include "events/menu_state.h"

#include "platform/graphics.h"

MenuItem* openMenu = nullptr;
uint16_t menuActive = 0;

uint16_t acceleratorKeys[kMaxAccelerators];
uint16_t acceleratorIds[kMaxAccelerators];
MenuItem* acceleratorItems[kMaxAccelerators];
int16_t acceleratorCount = 0;

uint8_t menuTextColour = BLACK;
uint8_t menuSelectedTextColour = WHITE;
uint8_t menuDisabledTextColour = DARKGRAY;
uint8_t menuSelectedFillColour = BLUE;
uint8_t menuFillColour = WHITE;
uint8_t hintFillColour = LIGHTGRAY;
uint8_t hintTextColour = BLACK;
