#include "viewer/view_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "pc/extended.h"

namespace {

// A plain number, so that it stays in read-only data where Extended is made
// at run time (the page's).
constexpr long double kAxisTolerance = 1e-6L;

// Doubles or halves a distance; false, with the value kept, when the result
// would leave the range.
bool ScaleDistance(float& value, bool up) {
    const Extended next = up ? Extended(value) * DistanceFactor : Extended(value) / DistanceFactor;
    if (!(next >= kMinDistance && next <= kMaxDistance)) {
        return false;
    }
    value = static_cast<float>(next);
    return true;
}

// The sum is rounded to 32 bits, so a turn and its reverse need not cancel.
float Turn(float angle, Extended step) {
    return static_cast<float>(Extended(angle) + step);
}

}  // namespace

ViewState::ViewState()
    : rho(40.0f), theta(0.0f), phi(__builtin_bit_cast(float, 0x3FC90FDAu)), screenDistance(450.0f) {
    UpdateEye();
}

ViewState ViewState::Framing(double radius, double share, int pictureSide) {
    ViewState v;
    v.theta = static_cast<float>(std::numbers::pi / 6);
    v.phi = static_cast<float>(7 * std::numbers::pi / 18);
    // The sphere's outline, seen from rho, is a circle of angular radius
    // asin(radius / rho); on the picture plane its radius is
    // screenDistance * radius / sqrt(rho^2 - radius^2).
    const double half = share * pictureSide / 2;
    const double across = v.screenDistance * radius / half;
    v.rho = static_cast<float>(std::sqrt(across * across + radius * radius));
    v.UpdateEye();
    return v;
}

ViewChange ViewState::ApplyKey(uint16_t key) {
    bool done = true;
    switch (key) {
        case KEY_FAR:
            done = ScaleDistance(rho, true);
            break;
        case KEY_NEAR:
            done = ScaleDistance(rho, false);
            break;
        case KEY_TURN_LEFT:
            theta = Turn(theta, AngleStep);
            break;
        case KEY_TURN_RIGHT:
            theta = Turn(theta, -AngleStep);
            break;
        case KEY_TURN_UP:
            phi = Turn(phi, AngleStep);
            break;
        case KEY_TURN_DOWN:
            phi = Turn(phi, -AngleStep);
            break;
        case KEY_ZOOM_IN:
            done = ScaleDistance(screenDistance, true);
            break;
        case KEY_ZOOM_OUT:
            done = ScaleDistance(screenDistance, false);
            break;
        default:
            return ViewChange::kNone;
    }
    if (!done) {
        return ViewChange::kRefused;
    }
    UpdateEye();
    return ViewChange::kChanged;
}

bool ViewState::PlaceEye(Axis axis, float value) {
    return PlaceEyeAt(axis == Axis::kX ? value : viewX, axis == Axis::kY ? value : viewY,
                      axis == Axis::kZ ? value : viewZ);
}

bool ViewState::PlaceEyeAt(float eyeX, float eyeY, float eyeZ) {
    const Extended x = eyeX;
    const Extended y = eyeY;
    const Extended z = eyeZ;
    const float newRho = static_cast<float>(Sqrt(x * x + y * y + z * z));
    if (!(newRho >= kMinDistance && newRho <= kMaxDistance)) {
        return false;
    }
    rho = newRho;
    // newRho is never below |z|: z holds a float, and the sum, the root and the
    // rounding to 32 bits all round to nearest, so the quotient stays within
    // [-1, 1]. The clamp keeps Acos in its domain without leaning on that.
    phi = static_cast<float>(Acos(std::clamp(z / newRho, Extended(-1), Extended(1))));
    // Straight above or below the origin every azimuth is the same view. The
    // coordinate kept from the last eye carries rounding noise of about
    // 1e-7 rho, which must not turn the picture.
    if (Hypot(x, y) > newRho * Extended(kAxisTolerance)) {
        theta = static_cast<float>(Atan2(y, x));
    }
    UpdateEye();
    return true;
}

float ViewState::Coordinate(Axis axis) const {
    switch (axis) {
        case Axis::kX:
            return viewX;
        case Axis::kY:
            return viewY;
        case Axis::kZ:
            break;
    }
    return viewZ;
}

void ViewState::FormatStatus(char* text, size_t size) const {
    std::snprintf(text, size, StatusFormat, static_cast<double>(viewX), static_cast<double>(viewY),
                  static_cast<double>(viewZ), static_cast<double>(rho), static_cast<double>(theta),
                  static_cast<double>(phi));
}

void ViewState::UpdateEye() {
    sinTheta = static_cast<float>(std::sin(static_cast<double>(theta)));
    cosTheta = static_cast<float>(std::cos(static_cast<double>(theta)));
    sinPhi = static_cast<float>(std::sin(static_cast<double>(phi)));
    cosPhi = static_cast<float>(std::cos(static_cast<double>(phi)));
    const Extended r = rho;
    viewX = static_cast<float>(r * sinPhi * cosTheta);
    viewY = static_cast<float>(r * sinPhi * sinTheta);
    viewZ = static_cast<float>(r * cosPhi);
}
