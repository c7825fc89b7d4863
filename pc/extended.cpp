/*
 * Computes the square root in Value itself through Root, whose form follows the build, while the
 * other three go out to long double and are then converted back to Value.
 */
#include "pc/extended.h"

#include <cmath>

namespace {

#ifdef ORB3D_NATIVE_EXTENDED
long double Root(long double v) {
    return std::sqrt(v);
}
#else
SoftExtended Root(SoftExtended v) {
    return Sqrt(v);
}
#endif

}  // namespace

Extended Sqrt(Extended a) {
    return Extended::Raw(Root(a.value_));
}

Extended Acos(Extended a) {
    return Extended::Raw(Extended::Value(std::acos(a.value())));
}

Extended Atan2(Extended y, Extended x) {
    return Extended::Raw(Extended::Value(std::atan2(y.value(), x.value())));
}

Extended Hypot(Extended x, Extended y) {
    return Extended::Raw(Extended::Value(std::hypot(x.value(), y.value())));
}
