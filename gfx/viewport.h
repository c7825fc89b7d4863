// Viewports as the graphics library describes them: absolute corners and a
// clip flag. Code that switches viewports for a moment gives the caller's
// back through a GraphicsStateSaver (graphics_state_saver.h).
#pragma once

#include <cstdint>

#include "gfx/rect.h"

struct ViewportRec {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t clip = 0;  // 1 = drawing is clipped to the viewport

    // The corners as a Rect, for the geometry that only reads them.
    Rect AsRect() const { return Rect{x1, y1, x2, y2}; }
    bool operator==(const ViewportRec&) const = default;
};

void SetViewport(const ViewportRec& v);
ViewportRec GetViewport();

// A clipping viewport on r, given relative to outer and cut to outer's
// corners; false when nothing of r is left.
bool ViewportWithin(const ViewportRec& outer, const Rect& r, ViewportRec& inner);
