#include "events/menu_state.h"

MenuState menus;

void MenuState::Reset() {
    *this = MenuState();
}
