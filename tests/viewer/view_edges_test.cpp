// The eye's distance range at both of its ends, reached exactly and missed by
// the least step, by the distance keys and by an entered coordinate.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/view_state.h"

namespace {

// The far and zoom-in keys double their field and the near and zoom-out keys halve it, so starting
// at half the largest or twice the least distance lands on the end itself. One float further on,
// the key is refused and the field keeps its value.
TEST(ViewEdges, DistanceKeysReachEachEndExactlyAndRefuseOnePast) {
    const float above = std::nextafter(kMaxDistance / 2, 2 * kMaxDistance);
    const float below = std::nextafter(kMinDistance * 2, 0.0f);
    const struct {
        uint16_t key;
        float ViewState::*field;
        float from;
        ViewChange change;
    } cases[] = {
        {KEY_FAR, &ViewState::rho, kMaxDistance / 2, ViewChange::kChanged},
        {KEY_FAR, &ViewState::rho, above, ViewChange::kRefused},
        {KEY_NEAR, &ViewState::rho, kMinDistance * 2, ViewChange::kChanged},
        {KEY_NEAR, &ViewState::rho, below, ViewChange::kRefused},
        {KEY_ZOOM_IN, &ViewState::screenDistance, kMaxDistance / 2, ViewChange::kChanged},
        {KEY_ZOOM_IN, &ViewState::screenDistance, above, ViewChange::kRefused},
        {KEY_ZOOM_OUT, &ViewState::screenDistance, kMinDistance * 2, ViewChange::kChanged},
        {KEY_ZOOM_OUT, &ViewState::screenDistance, below, ViewChange::kRefused},
    };
    for (const auto& c : cases) {
        ViewState v;
        v.*c.field = c.from;
        v.UpdateEye();
        EXPECT_EQ(v.ApplyKey(c.key), c.change) << c.key << " from " << c.from;
        if (c.change == ViewChange::kChanged) {
            // Exact comparison works here because doubling or halving a float in this range loses
            // no digits.
            EXPECT_TRUE(v.*c.field == kMinDistance || v.*c.field == kMaxDistance) << c.key;
        } else {
            EXPECT_EQ(v.*c.field, c.from) << c.key;
        }
    }
}

// The sign of z does not matter to the range, as the distance is its absolute value: the negative
// least distance is taken too.
TEST(ViewEdges, AnEnteredEyeTakesEachEndOfTheRangeAndRefusesTheNextFloat) {
    const struct {
        float z;
        bool taken;
    } cases[] = {
        {kMinDistance, true},  {std::nextafter(kMinDistance, 0.0f), false},
        {kMaxDistance, true},  {std::nextafter(kMaxDistance, 2 * kMaxDistance), false},
        {-kMinDistance, true}, {-std::nextafter(kMaxDistance, 2 * kMaxDistance), false},
    };
    for (const auto& c : cases) {
        // Straight above the origin, where the distance is |z| exactly.
        ViewState v;
        // With phi 0 the eye's x and y are 0, so z alone decides the distance.
        v.phi = 0.0f;
        v.UpdateEye();
        EXPECT_EQ(v.PlaceEye(Axis::kZ, c.z), c.taken) << c.z;
        // A refused coordinate must leave rho at its starting 40.
        EXPECT_EQ(v.rho, c.taken ? std::fabs(c.z) : 40.0f) << c.z;
    }
}

}  // namespace
