// The menus of the desktop: the menu tree with its shared state and the
// system-menu boxes.
#pragma once

#include "menus/menu_item.h"
#include "menus/popup_menu.h"
