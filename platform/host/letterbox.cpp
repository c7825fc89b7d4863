#include "platform/host/letterbox.h"

#include <algorithm>

#include "platform/vga.h"

namespace pc {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox box;
    box.scale = std::max(1, std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight));
    box.x = (outputWidth - kScreenWidth * box.scale) / 2;
    box.y = (outputHeight - kScreenHeight * box.scale) / 2;
    return box;
}

namespace {

// Floor division, so that the bar left of or above the screen maps to -1 and
// below, never onto the screen's first pixel by truncation.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

void Letterbox::ToScreen(int64_t outputX, int64_t outputY, int16_t* sx, int16_t* sy) const {
    *sx = int16_t(std::clamp<int64_t>(FloorDiv(outputX - x, scale), 0, kScreenWidth - 1));
    *sy = int16_t(std::clamp<int64_t>(FloorDiv(outputY - y, scale), 0, kScreenHeight - 1));
}

}  // namespace pc
