// The pixels a line between two integer ends lights inside a box, worked out
// apart from the graphics library: stepped along its main direction from the
// first end, with the nearest pixel across it and halves rounded up, for
// ends anywhere in 60 bits. Only the steps that fall into the box's range
// along the main direction are visited.
#pragma once

#include <cstdint>

namespace reference {

struct Box {
    int64_t x1, y1, x2, y2;  // inclusive
};

// Calls step(x, y, t) once for every pixel of the line inside the box, t
// how far along the line it lies (0 at the first end, 1 at the other).
template <typename Step>
void TruncatedSteps(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Box& box, Step step) {
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int64_t du = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const int64_t dv = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
    const int64_t su = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t sv = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t u0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
    const int64_t uLo = xMajor ? box.x1 : box.y1, uHi = xMajor ? box.x2 : box.y2;
    const int64_t vLo = xMajor ? box.y1 : box.x1, vHi = xMajor ? box.y2 : box.x2;
    for (int64_t u = uLo; u <= uHi; ++u) {
        const int64_t k = su * (u - u0);
        if (k < 0 || k > du) {
            continue;
        }
        const __int128 q = du == 0 ? 0 : (2 * __int128(k) * dv + du) / (2 * __int128(du));
        const int64_t v = v0 + sv * static_cast<int64_t>(q);
        if (v >= vLo && v <= vHi) {
            step(xMajor ? u : v, xMajor ? v : u, du == 0 ? 0.0 : double(k) / double(du));
        }
    }
}

// Calls lit(x, y) once for every pixel of the line inside the box.
template <typename Lit>
void TruncatedLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Box& box, Lit lit) {
    TruncatedSteps(x0, y0, x1, y1, box, [&lit](int64_t x, int64_t y, double) { lit(x, y); });
}

}  // namespace reference
