/*
 * Copies the graphics library's drawing state into members on construction and writes it back on
 * destruction. Savers may nest, as scope ends them innermost first; each puts back what it found.
 */
#include "gfx/graphics_state_saver.h"

GraphicsStateSaver::GraphicsStateSaver() : colour_(getcolor()), writeMode_(getwritemode()) {
    getviewsettings(&viewport_);
    getlinesettings(&line_);
    getfillsettings(&fill_);
}

GraphicsStateSaver::~GraphicsStateSaver() {
    setviewport(viewport_.left, viewport_.top, viewport_.right, viewport_.bottom, viewport_.clip);
    setcolor(colour_);
    // The user pattern first, so that it comes back under any style.
    setlinestyle(USERBIT_LINE, line_.upattern, line_.thickness);
    if (line_.linestyle != USERBIT_LINE) {
        setlinestyle(line_.linestyle, line_.upattern, line_.thickness);
    }
    setwritemode(writeMode_);
    setfillstyle(fill_.pattern, fill_.color);
}
