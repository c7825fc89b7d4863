#include "host/letterbox.h"

#include <algorithm>

#include "pc/vga.h"

namespace pc {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox box;
    box.scale = std::max(1, std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight));
    box.width = kScreenWidth * box.scale;
    box.height = kScreenHeight * box.scale;
    box.x = (outputWidth - box.width) / 2;
    box.y = (outputHeight - box.height) / 2;
    return box;
}

Letterbox Letterbox::FitSmooth(int outputWidth, int outputHeight) {
    // A multiple of 4 wide keeps the height whole at 4:3.
    const int width = std::min(outputWidth, outputHeight * 4 / 3) / 4 * 4;
    if (width <= kScreenWidth || width % kScreenWidth == 0) {
        return Fit(outputWidth, outputHeight);
    }
    Letterbox box;
    box.scale = (width + kScreenWidth - 1) / kScreenWidth;
    box.width = width;
    box.height = width / 4 * 3;
    box.x = (outputWidth - box.width) / 2;
    box.y = (outputHeight - box.height) / 2;
    return box;
}

bool Letterbox::smooth() const {
    return width != kScreenWidth * scale;
}

// The centre of the output pixel, (2d + 1) / 2, scaled to the screen; a bar
// pixel left of or above the screen gives 0 or below, and the clamp takes
// both to the first pixel.
void Letterbox::ToScreen(int64_t outputX, int64_t outputY, int16_t* sx, int16_t* sy) const {
    const int64_t cx = (2 * (outputX - x) + 1) * kScreenWidth / (2 * int64_t(width));
    const int64_t cy = (2 * (outputY - y) + 1) * kScreenHeight / (2 * int64_t(height));
    *sx = int16_t(std::clamp<int64_t>(outputX < x ? 0 : cx, 0, kScreenWidth - 1));
    *sy = int16_t(std::clamp<int64_t>(outputY < y ? 0 : cy, 0, kScreenHeight - 1));
}

void Letterbox::ToOutput(int screenX, int screenY, int64_t* ox, int64_t* oy) const {
    *ox = x + (2 * int64_t(screenX) + 1) * width / (2 * kScreenWidth);
    *oy = y + (2 * int64_t(screenY) + 1) * height / (2 * kScreenHeight);
}

}  // namespace pc
