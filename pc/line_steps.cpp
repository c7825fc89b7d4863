#include "pc/line_steps.h"

#include <algorithm>
#include <cstdlib>

namespace pc {

namespace {

// Clipping bounds of lines far off the screen can exceed 64 bits in between.
using Wide = __int128;

// Coordinates no farther than this from the origin keep every product of
// the clipping inside 64 bits, so the wide arithmetic is only for the rest.
constexpr int64_t kNarrowLimit = int64_t(1) << 29;

template <typename T>
T FloorDiv(T a, T b) {
    T q = a / b;
    if (a % b != 0 && a < 0) {
        --q;
    }
    return q;
}

template <typename T>
T CeilDiv(T a, T b) {
    return -FloorDiv(-a, b);
}

// The steps of a line left inside the clip box, and the minor-axis offset
// and error term of the first of them (see Raster::ThinLine).
struct ClippedSteps {
    int64_t first = 0, last = -1;
    int64_t q = 0, err = 0;
};

template <typename T>
ClippedSteps ClipSteps(int64_t u0, int64_t v0, int64_t du, int64_t dv, int su, int sv, int64_t uLo,
                       int64_t uHi, int64_t vLo, int64_t vHi) {
    ClippedSteps out;
    T iLo = su > 0 ? uLo - u0 : u0 - uHi;
    T iHi = su > 0 ? uHi - u0 : u0 - uLo;
    iLo = std::max<T>(iLo, 0);
    iHi = std::min<T>(iHi, du);
    const T qLo = sv > 0 ? vLo - v0 : v0 - vHi;
    const T qHi = sv > 0 ? vHi - v0 : v0 - vLo;
    if (dv == 0) {
        if (qLo > 0 || qHi < 0) {
            return out;
        }
    } else {
        iLo = std::max(iLo, CeilDiv<T>(2 * T(du) * qLo - du, 2 * T(dv)));
        iHi = std::min(iHi, FloorDiv<T>(2 * T(du) * qHi + du - 1, 2 * T(dv)));
    }
    if (iLo > iHi) {
        return out;
    }
    const T num = 2 * iLo * dv + du;
    out.first = static_cast<int64_t>(iLo);
    out.last = static_cast<int64_t>(iHi);
    out.q = static_cast<int64_t>(num / (2 * T(du)));
    out.err = static_cast<int64_t>(num % (2 * T(du)));
    return out;
}

}  // namespace

LineSteps ClipLineSteps(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const ClipBox& box) {
    LineSteps s = InsideLineSteps(x0, y0, x1, y1);
    auto inside = [&box](int64_t x, int64_t y) {
        return x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
    };
    if (inside(x0, y0) && inside(x1, y1)) {
        return s;
    }
    s.first = 0;
    s.last = -1;
    if (s.du == 0) {
        // One point, and it lies outside.
        return s;
    }
    const int64_t uLo = s.xMajor ? box.x1 : box.y1, uHi = s.xMajor ? box.x2 : box.y2;
    const int64_t vLo = s.xMajor ? box.y1 : box.x1, vHi = s.xMajor ? box.y2 : box.x2;
    const bool narrow =
        std::max({std::llabs(x0), std::llabs(y0), std::llabs(x1), std::llabs(y1)}) <= kNarrowLimit;
    const ClippedSteps steps =
        narrow ? ClipSteps<int64_t>(s.u0, s.v0, s.du, s.dv, s.su, s.sv, uLo, uHi, vLo, vHi)
               : ClipSteps<Wide>(s.u0, s.v0, s.du, s.dv, s.su, s.sv, uLo, uHi, vLo, vHi);
    s.first = steps.first;
    s.last = steps.last;
    s.q = steps.q;
    s.err = steps.err;
    return s;
}

}  // namespace pc
