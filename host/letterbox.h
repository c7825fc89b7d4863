// Where the 640 x 480 screen sits in a host window of any size, centred
// between black bars: at the largest integer scale that fits (at least 1),
// or as large as fits at 4:3, smoothed down from the next integer scale up.
#pragma once

#include <cstdint>

namespace pc {

class Letterbox {
  public:
    static Letterbox Fit(int outputWidth, int outputHeight);
    // The largest 4:3 picture that fits; where that is a whole multiple of
    // the screen it is the integer one.
    static Letterbox FitSmooth(int outputWidth, int outputHeight);

    // True when the picture is smoothed, not whole blocks of scale pixels.
    bool smooth() const;

    // An output pixel back to the screen pixel whose area holds its centre;
    // a pixel on the bars gives the nearest screen edge.
    void ToScreen(int64_t outputX, int64_t outputY, int16_t* x, int16_t* y) const;
    // The output pixel at the centre of a screen pixel.
    void ToOutput(int screenX, int screenY, int64_t* x, int64_t* y) const;

    int scale = 1;  // the integer scale, or the one a smoothed picture is made from
    int x = 0;      // the picture's top-left corner in the output
    int y = 0;
    int width = 640;  // the picture's size in the output
    int height = 480;
};

}  // namespace pc
