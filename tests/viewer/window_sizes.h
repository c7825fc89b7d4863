// The table of window sizes and views the tests of clipped lines run on, the
// house's and a model's alike: a few cases where lines once went wrong, then
// every view at window sizes from 60 x 50 to 630 x 410.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gfx/rect.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

struct SizedView {
    int w, h;
    ViewState view;
};

inline std::vector<SizedView> WindowSizes(std::vector<SizedView> cases,
                                          std::initializer_list<ViewState> views) {
    for (int w = 60; w <= 630; w += 57) {
        for (int h = 50; h <= 410; h += 31) {
            for (const ViewState& view : views) {
                cases.push_back({w, h, view});
            }
        }
    }
    return cases;
}

// The picture area of a w x h window: its client viewport is w - 6 wide and
// reaches 20 rows below the window; the picture leaves those rows out.
inline PictureArea AreaOfWindow(int w, int h) {
    PictureArea area;
    area.centreX = static_cast<int16_t>((w - 25) / 2);
    area.centreY = static_cast<int16_t>((h - 25) / 2);
    area.clip = Rect{0, 0, static_cast<int16_t>(w - 6), static_cast<int16_t>(h - 26)};
    return area;
}

inline ViewState ZoomedIn(ViewState v, int times) {
    for (int i = 0; i < times; ++i) {
        v.ApplyKey(KEY_ZOOM_IN);
    }
    return v;
}
