// Where the eye of a graph window stands and how it moves. The eye looks at
// the world origin from distance rho, azimuth theta (from +x towards +y) and
// polar angle phi (from +z). Every change keeps the derived fields (eye
// position, sines and cosines) true to rho, theta and phi.
#pragma once

#include <cstddef>
#include <cstdint>

#include "events/key_codes.h"

// One turn: pi/8 to nine places.
constexpr double AngleStep = 0.392699075;
constexpr float DistanceFactor = 2.0f;
// rho and screenDistance stay within this range, from where the user can
// always come back; a step or an entry that would leave it is refused.
constexpr float kMinDistance = 1.0f / 1024.0f;
constexpr float kMaxDistance = 1.0e9f;

// The view keys. The two zoom codes are what Alt+7 and Alt+8 typed on the
// numeric keypad deliver (a zero scan byte).
constexpr uint16_t KEY_FAR = KEY_F1;   // rho doubled
constexpr uint16_t KEY_NEAR = KEY_F2;  // rho halved
constexpr uint16_t KEY_TURN_LEFT = KEY_LEFT;
constexpr uint16_t KEY_TURN_RIGHT = KEY_RIGHT;
constexpr uint16_t KEY_TURN_UP = KEY_UP;
constexpr uint16_t KEY_TURN_DOWN = KEY_DOWN;
constexpr uint16_t KEY_ZOOM_IN = 0x0037;   // screenDistance doubled
constexpr uint16_t KEY_ZOOM_OUT = 0x0038;  // screenDistance halved

constexpr char StatusFormat[] = "X=%4.1f,Y=%4.1f,Z=%4.1f,rho=%4.1f,theta=%4.1f,phi=%4.1f";
constexpr size_t kStatusSize = 100;

enum class ViewChange : uint8_t {
    kNone,     // not a view key
    kChanged,  // the view moved
    kRefused,  // the step would leave the distance range; nothing changed
};

enum class Axis : uint8_t { kX, kY, kZ };

class ViewState {
  public:
    // rho 40, theta 0, phi 1.5707963, screenDistance 450: the eye at
    // (40, 0, ~0) facing the front wall.
    ViewState();
    // Where a model's window starts: theta 30 degrees and phi 70 (20 above
    // the horizontal), off every axis, screenDistance 450, and rho where a
    // sphere of radius `radius` about the origin spans `share` of
    // `pictureSide` pixels.
    static ViewState Framing(double radius, double share, int pictureSide);

    // One step of a view key. Results are formed in extended precision and
    // stored as 32-bit floats; angles are never wrapped.
    ViewChange ApplyKey(uint16_t key);
    // Moves the eye so that one coordinate becomes value and the other two
    // stay. theta = atan2(viewY, viewX), kept as it is on the z axis. False,
    // with nothing changed, when the new rho leaves the distance range (the
    // origin among them) or is not finite.
    bool PlaceEye(Axis axis, float value);
    // Moves the eye to (x, y, z) at once, by the same rule.
    bool PlaceEyeAt(float x, float y, float z);
    float Coordinate(Axis axis) const;

    // StatusFormat filled with viewX, viewY, viewZ, rho, theta, phi; cut
    // short at size - 1 characters.
    void FormatStatus(char* text, size_t size) const;

    // Recomputes the derived fields; call after setting rho, theta or phi
    // directly.
    void UpdateEye();

    float rho;
    float theta;
    float phi;
    float screenDistance;
    float viewX = 0, viewY = 0, viewZ = 0;
    float sinTheta = 0, cosTheta = 0, sinPhi = 0, cosPhi = 0;
};
