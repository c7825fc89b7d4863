#include "gfx/viewport.h"

#include "platform/graphics.h"

ViewportRec savedViewport;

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
