// The picture area of a new 540 x 340 graph window at (5, 5) on a desktop
// whose top-left corner is (5, 45), with a 20-row title bar: its client
// viewport starts 3 pixels inside the frame and reaches 20 rows below the
// window.
#pragma once

#include "gfx/rect.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

constexpr int kTitle = 20;
constexpr int kLeft = 5 + 5 + 3;
constexpr int kTop = 5 + 45 + kTitle + 3;
constexpr int kRight = 545 + 5 - 3;
constexpr int kBottom = 345 + 45 + kTitle - 3;
// What the picture may cover, client-relative.
constexpr int kClipRight = kRight - kLeft;
constexpr int kClipBottom = kBottom - kTop - kTitle;

inline PictureArea FirstWindowArea() {
    PictureArea area;
    area.centreX = (540 - 25) / 2;
    area.centreY = (340 - 25) / 2;
    area.clip = Rect{0, 0, kClipRight, kClipBottom};
    area.statusX = 15;
    area.statusY = 340 - 45;
    return area;
}

inline ViewState Placed(float rho, float theta, float phi, float screenDistance) {
    ViewState v;
    v.rho = rho;
    v.theta = theta;
    v.phi = phi;
    v.screenDistance = screenDistance;
    v.UpdateEye();
    return v;
}
