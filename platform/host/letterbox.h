// Where the 640 x 480 screen sits in a host window of any size: at the
// largest integer scale that fits (at least 1), centred between black bars.
#pragma once

#include <cstdint>

namespace pc {

class Letterbox {
  public:
    static Letterbox Fit(int outputWidth, int outputHeight);

    // An output pixel back to the screen pixel shown there; a pixel on the
    // bars gives the nearest screen edge.
    void ToScreen(int64_t outputX, int64_t outputY, int16_t* x, int16_t* y) const;

    int scale = 1;
    int x = 0;  // the screen's top-left corner in the output
    int y = 0;
};

}  // namespace pc
