// The first graph window's client as the benchmarks draw into it: the text
// style the program sets at start-up (so the status line is drawn in the
// stroked font as on the screen), no mouse, the client viewport, and the
// picture area of a new 540 x 340 graph window.
#pragma once

#include "gfx/mouse_cursor.h"
#include "gfx/rect.h"
#include "pc/graphics.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

inline PictureArea FirstWindowArea() {
    PictureArea area;
    area.centreX = (540 - 25) / 2;
    area.centreY = (340 - 25) / 2;
    area.clip = Rect{0, 0, 534, 314};
    area.statusX = 15;
    area.statusY = 340 - 45;
    return area;
}

inline void StartClientGraphics() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    setusercharsize(10, 10, 10, 10);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    input.theMouse = nullptr;
    setviewport(13, 73, 547, 407, 1);
}

// A new graph window's house drawn in green in the client, with the eye that
// sees it, for the benchmarks of what one Left changes on the screen.
struct HouseInClient {
    HouseInClient() {
        StartClientGraphics();
        picture.ProjectHouse(view, area);
        picture.DrawHouse(GREEN);
    }
    // One Left as the graph window draws it: the house in black, the eye
    // turned, the house projected again and drawn in green.
    void TurnLeft() {
        picture.DrawHouse(BLACK);
        view.ApplyKey(KEY_TURN_LEFT);
        picture.ProjectHouse(view, area);
        picture.DrawHouse(GREEN);
    }

    PictureArea area = FirstWindowArea();
    ViewState view;
    Projection picture;
};
