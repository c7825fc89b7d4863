/*
 * Passes viewports between the library's record and ViewportRec, and turns a relative rectangle
 * into an absolute clipping viewport.
 */
#include "gfx/viewport.h"

#include <algorithm>

#include "pc/graphics.h"

void SetViewport(const ViewportRec& v) {
    setviewport(v.x1, v.y1, v.x2, v.y2, v.clip);
}

ViewportRec GetViewport() {
    viewporttype vp;
    getviewsettings(&vp);
    return ViewportRec{static_cast<int16_t>(vp.left), static_cast<int16_t>(vp.top),
                       static_cast<int16_t>(vp.right), static_cast<int16_t>(vp.bottom),
                       static_cast<int16_t>(vp.clip)};
}

bool ViewportWithin(const ViewportRec& outer, const Rect& r, ViewportRec& inner) {
    // The sums stay in int until they are cut. With outer (5, 5, 634, 474), r (-10, 0, 100, 20)
    // gives (5, 5, 105, 25).
    int x1 = outer.x1 + r.x1, y1 = outer.y1 + r.y1, x2 = outer.x1 + r.x2, y2 = outer.y1 + r.y2;
    x1 = std::max<int>(x1, outer.x1);
    y1 = std::max<int>(y1, outer.y1);
    x2 = std::min<int>(x2, outer.x2);
    y2 = std::min<int>(y2, outer.y2);
    inner = ViewportRec{static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                        static_cast<int16_t>(x2), static_cast<int16_t>(y2), 1};
    return x1 <= x2 && y1 <= y2;
}
