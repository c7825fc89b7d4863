/*
 * Paints the empty desktop once and fixes the rectangles that later output uses. Init must have
 * run, since the menu bar, the root item and the colours are read here, and StartGraphics must
 * have set the regions. The white surface is filled in screen coordinates; after that drawing is
 * relative to the shell viewport.
 */
#include "app/desktop.h"

#include <initializer_list>

#include "app/application.h"
#include "app/graphics_startup.h"
#include "app/session_state.h"
#include "gfx/draw.h"
#include "gfx/viewport.h"
#include "menus/menu.h"
#include "pc/graphics.h"

void DrawDesktop(Application& app) {
    const int16_t T = regions.titleBarHeight;
    const int16_t h = regions.shellViewport.y2 - regions.shellViewport.y1;
    const int16_t W = regions.shellViewport.x2 - regions.shellViewport.x1;

    // Set before the root item is highlighted and chosen below, both of which work on the open
    // menu.
    menus.openMenu = app.menuBar;
    app.menuBar->current = app.menuItems[0];

    SetViewport(regions.screenViewport);
    setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
    setcolor(BLACK);
    FillRect(regions.shellViewport.AsRect(), WHITE);

    // On a 640 by 480 screen h is 469 and T is 20, so the fields start at row 439.
    const auto top = static_cast<int16_t>(h - T - 10);
    regions.hintRect.Set(0, top, 250, h);
    app.statusRect1.Set(270, top, 360, h);
    app.statusRect2.Set(380, top, W, h);

    SetViewport(regions.shellViewport);
    for (Rect* field : {&regions.hintRect, &app.statusRect1, &app.statusRect2}) {
        FillRect(*field, menus.hintFillColour);
        field->Inflate(-5, -5);
        SunkenFrame(*field);
        // The frame is drawn 5 pixels in and the stored rectangle ends up 6 pixels in, so text
        // stays inside the frame.
        field->Inflate(-1, -1);
    }

    // The root item has no parent; it borrows the menu bar object's for the
    // moment it is highlighted.
    if (MenuItem* root = menus.openMenu->current) {
        root->parent = app.menuBar;
        root->GainFocus();
        root->parent = nullptr;
    }
    MenuItem::ChooseCurrent();

    setcolor(BLACK);
    if (menus.openMenu != nullptr) {
        SetViewport(regions.shellViewport);
        // A copy, so that widening it for the frame leaves the menu's own box unchanged.
        Rect row = menus.openMenu->box;
        row.Inflate(0, 1);
        DrawFrame(row);
    }

    if (session.desktopMenuBox != nullptr) {
        FillRect(session.desktopMenuBox->bounds, LIGHTGRAY);
        setcolor(BLACK);
        DrawFrame(session.desktopMenuBox->bounds);
        // Leaves the frame's right and bottom lines outside the bounds, so Draw does not paint
        // over them.
        session.desktopMenuBox->bounds.x2 -= 1;
        session.desktopMenuBox->bounds.y2 -= 1;
        // The frame's top and left lines lie inside the bounds now.
        session.desktopMenuBox->faceInset = Rect{1, 1, 0, 0};
        session.desktopMenuBox->Draw();
    }

    // Decoration at the right end of the title row; no input reaches them.
    Rect r = app.menuItems[0]->bounds;
    r.x1 = static_cast<int16_t>(r.x2 - T + 1);
    r.x2 -= 1;
    r.y2 -= 1;
    r.Offset(2, 0);
    Rect r2 = r;
    // With T = 20 the second box is 19 pixels further left. Each is 19 pixels wide, so they stand
    // side by side without overlapping.
    r2.Offset(1 - T, 0);
    RaisedBox(r);
    RaisedBox(r2);
}
