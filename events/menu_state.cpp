/*
 * Holds the shared menu state and fills its fixed-size accelerator table from the front.
 */
#include "events/menu_state.h"

MenuState menus;

void MenuState::Reset() {
    *this = MenuState();
}

bool MenuState::AddAccelerator(uint16_t key, uint16_t commandId, MenuItem* item) {
    // The last usable index is 9; an eleventh entry is refused before anything is written.
    if (acceleratorCount < 0 || acceleratorCount >= kMaxAccelerators) {
        return false;
    }
    acceleratorKeys[acceleratorCount] = key;
    acceleratorIds[acceleratorCount] = commandId;
    acceleratorItems[acceleratorCount] = item;
    ++acceleratorCount;
    return true;
}
