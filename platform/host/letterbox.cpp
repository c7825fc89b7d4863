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

// Plain division is enough: a bar pixel left of or above the screen gives a
// quotient of 0 or below, and the clamp takes both to the first pixel.
void Letterbox::ToScreen(int64_t outputX, int64_t outputY, int16_t* sx, int16_t* sy) const {
    *sx = int16_t(std::clamp<int64_t>((outputX - x) / scale, 0, kScreenWidth - 1));
    *sy = int16_t(std::clamp<int64_t>((outputY - y) / scale, 0, kScreenHeight - 1));
}

}  // namespace pc
