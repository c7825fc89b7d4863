// The empty desktop: the white surface in its light grey border, the three
// sunken status fields, the title row, the menu bar row with its frame, the
// desktop system box and two raised boxes at the right.
#pragma once

class Application;

// Also fixes the status fields' text areas (regions.hintRect, statusRect1/2) and
// leaves the root item as menus.openMenu with its bar row open.
void DrawDesktop(Application& app);
