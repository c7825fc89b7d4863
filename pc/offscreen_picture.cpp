/*
 * Redirects the machine's shared graphics state into a private pixel buffer for the object's
 * lifetime.
 */
#include "pc/offscreen_picture.h"

#include <algorithm>

#include "pc/graphics_state.h"
#include "pc/machine.h"

namespace pc {

OffscreenPicture::OffscreenPicture(int width, int height, DrawingLog* log)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(size_t(width_) * size_t(height_), BLACK) {
    GraphicsState& g = TheMachine().graphics();
    // Saved before setviewport below replaces the viewport.
    savedViewport_ = g.viewport;
    savedClip_ = g.clip;
    savedLog_ = g.log;
    savedX_ = g.cpX;
    savedY_ = g.cpY;
    g.target = pixels_.data();
    g.width = width_;
    g.height = height_;
    g.log = log;
    setviewport(0, 0, width_ - 1, height_ - 1, 1);
}

OffscreenPicture::~OffscreenPicture() {
    GraphicsState& g = TheMachine().graphics();
    // Target and size return to the screen's fixed values, not saved ones, so ending a nested
    // picture would end the outer redirection too.
    g.target = nullptr;
    g.width = kScreenWidth;
    g.height = kScreenHeight;
    g.log = savedLog_;
    g.viewport = savedViewport_;
    g.clip = savedClip_;
    g.cpX = savedX_;
    g.cpY = savedY_;
}

}  // namespace pc
