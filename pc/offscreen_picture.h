// A picture of any size that the graphics library draws into instead of the
// screen while the object lives: getmaxx and getmaxy give its size, the
// viewport starts as the whole of it, and nothing of it reaches the screen
// or its changes. A window's drawing made into a file comes here, at any
// size; a DrawingLog given is told everything drawn meanwhile.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/drawing_log.h"
#include "pc/graphics.h"
#include "pc/raster.h"

namespace pc {

class OffscreenPicture {
  public:
    // Black, width x height, at least 1 x 1. Only one lives at a time.
    OffscreenPicture(int width, int height, DrawingLog* log = nullptr);
    // The screen again, with the viewport, the clip and the log it had.
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Row after row, width pixels each.
    const uint8_t* pixels() const { return pixels_.data(); }

  private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    viewporttype savedViewport_{};
    ClipBox savedClip_{};
    DrawingLog* savedLog_ = nullptr;
    int savedX_ = 0, savedY_ = 0;
};

}  // namespace pc
