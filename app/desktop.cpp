#include "app/desktop.h"

#include <initializer_list>

#include "app/application.h"
#include "app/graphics_startup.h"
#include "gfx/draw.h"
#include "gfx/viewport.h"
#include "menus/menu.h"
#include "platform/graphics.h"

void DrawDesktop(Application& app) {
    const int16_t T = titleBarHeight;
    const int16_t h = shellViewport.y2 - shellViewport.y1;
    const int16_t W = shellViewport.x2 - shellViewport.x1;

    openMenu = app.menuBar;
    app.menuBar->current = app.menuItems[0];

    SetViewport(screenViewport);
    setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
    setcolor(BLACK);
    FillRect(shellViewport.AsRect(), WHITE);

    hintRect.Set(0, h - T - 10, 250, h);
    app.statusRect1.Set(270, h - T - 10, 360, h);
    app.statusRect2.Set(380, h - T - 10, W, h);

    SetViewport(shellViewport);
    for (Rect* field : {&hintRect, &app.statusRect1, &app.statusRect2}) {
        FillRect(*field, hintFillColour);
        field->Inflate(-5, -5);
        SunkenFrame(*field);
        field->Inflate(-1, -1);
    }

    // The root item has no parent; it borrows the menu bar object's for the
    // moment it is highlighted.
    if (MenuItem* root = openMenu->current) {
        root->parent = app.menuBar;
        root->GainFocus();
        root->parent = nullptr;
    }
    MenuItem::ChooseCurrent();

    setcolor(BLACK);
    if (openMenu != nullptr) {
        SetViewport(shellViewport);
        Rect row = openMenu->box;
        row.Inflate(0, 1);
        DrawFrame(row);
    }

    if (desktopMenuBox != nullptr) {
        FillRect(desktopMenuBox->bounds, LIGHTGRAY);
        setcolor(BLACK);
        DrawFrame(desktopMenuBox->bounds);
        desktopMenuBox->bounds.x2 -= 1;
        desktopMenuBox->bounds.y2 -= 1;
        // The frame's top and left lines lie inside the bounds now.
        desktopMenuBox->faceInset = Rect{1, 1, 0, 0};
        desktopMenuBox->Draw();
    }

    // Decoration at the right end of the title row; no input reaches them.
    Rect r = app.menuItems[0]->bounds;
    r.x1 = r.x2 - T + 1;
    r.x2 -= 1;
    r.y2 -= 1;
    r.Offset(2, 0);
    Rect r2 = r;
    r2.Offset(1 - T, 0);
    RaisedBox(r);
    RaisedBox(r2);
}
