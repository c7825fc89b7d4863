/*
 * Checks a camera held in spherical coordinates: keys and typed coordinates change rho, theta, phi
 * or screenDistance, and the Cartesian eye in viewX, viewY and viewZ has to follow. ApplyKey steps
 * one quantity, while PlaceEye replaces one coordinate of the eye and works back to the distance
 * and angles. A change that would leave the permitted range must leave the view as it was. The
 * status line compares the eye and its polar values at one decimal; it leaves screenDistance out,
 * so that field is checked separately.
 */
#include "viewer/view_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

std::string Status(const ViewState& v) {
    char text[kStatusSize];
    v.FormatStatus(text, sizeof text);
    return text;
}

// Straight above the origin at height 40, with an azimuth that only this
// view keeps: sin 0 makes the eye's x and y exactly 0.
ViewState AboveTheOrigin() {
    ViewState v;
    v.theta = 1.0f;
    v.phi = 0.0f;
    // theta and phi were set directly, so the derived eye keeps its initial place near (40, 0, 0)
    // until this call.
    v.UpdateEye();
    return v;
}

TEST(ViewState, StartsFacingTheFrontWall) {
    ViewState v;
    EXPECT_EQ(v.rho, 40.0f);
    EXPECT_EQ(v.theta, 0.0f);
    EXPECT_EQ(v.screenDistance, 450.0f);
    EXPECT_EQ(v.viewX, 40.0f);
    EXPECT_EQ(v.viewY, 0.0f);
    // phi is a hair below pi/2, so the eye is a few millionths above z = 0.
    EXPECT_GT(v.viewZ, 0.0f);
    EXPECT_LT(v.viewZ, 1e-5f);
    EXPECT_EQ(Status(v), "X=40.0,Y= 0.0,Z= 0.0,rho=40.0,theta= 0.0,phi= 1.6");
}

TEST(ViewState, FarThenNearAndZoomInThenOutAreExact) {
    ViewState v;
    EXPECT_EQ(v.ApplyKey(KEY_FAR), ViewChange::kChanged);
    EXPECT_EQ(v.rho, 80.0f);
    EXPECT_EQ(v.ApplyKey(KEY_NEAR), ViewChange::kChanged);
    EXPECT_EQ(v.rho, 40.0f);
    EXPECT_EQ(v.ApplyKey(KEY_ZOOM_IN), ViewChange::kChanged);
    EXPECT_EQ(v.screenDistance, 900.0f);
    EXPECT_EQ(v.ApplyKey(KEY_ZOOM_OUT), ViewChange::kChanged);
    EXPECT_EQ(v.screenDistance, 450.0f);
    EXPECT_EQ(v.viewX, 40.0f);
}

// The first turn stores the step rounded to float; taking the step away again leaves just that
// rounding error, about -1.2e-8. It prints as -0.0 because one decimal drops the digits but keeps
// the sign.
TEST(ViewState, LeftThenRightLeavesTheRoundingOfTheSum) {
    ViewState v;
    v.ApplyKey(KEY_TURN_LEFT);
    v.ApplyKey(KEY_TURN_RIGHT);
    EXPECT_NE(v.theta, 0.0f);
    EXPECT_NEAR(v.theta, -1.2e-8, 0.1e-8);
    EXPECT_NE(Status(v).find("theta=-0.0,"), std::string::npos) << Status(v);
}

TEST(ViewState, EachTurnMovesItsAngleByOneStep) {
    struct Case {
        uint16_t key;
        double dTheta, dPhi;
    };
    const Case cases[] = {
        {KEY_TURN_LEFT, AngleStep, 0},
        {KEY_TURN_RIGHT, -AngleStep, 0},
        {KEY_TURN_UP, 0, AngleStep},
        {KEY_TURN_DOWN, 0, -AngleStep},
    };
    for (const Case& c : cases) {
        ViewState v;
        const ViewState before;
        EXPECT_EQ(v.ApplyKey(c.key), ViewChange::kChanged);
        EXPECT_NEAR(v.theta, before.theta + c.dTheta, 1e-7) << c.key;
        EXPECT_NEAR(v.phi, before.phi + c.dPhi, 1e-7) << c.key;
        EXPECT_EQ(v.rho, 40.0f);
        // The eye moves with the angles and stays at distance rho.
        EXPECT_NEAR(v.viewX, 40 * std::sin(v.phi) * std::cos(v.theta), 1e-4) << c.key;
        EXPECT_NEAR(v.viewY, 40 * std::sin(v.phi) * std::sin(v.theta), 1e-4) << c.key;
        EXPECT_NEAR(v.viewZ, 40 * std::cos(v.phi), 1e-4) << c.key;
    }
    // One step up takes phi past pi/2, so the eye drops below z = 0: 40 * cos(pi/2 + AngleStep) is
    // about -15.31.
    ViewState up;
    up.ApplyKey(KEY_TURN_UP);
    EXPECT_NEAR(up.viewZ, -15.31, 0.01);
}

// theta adds up to about 2 pi and is not brought back to 0, so the status shows 6.3 although the
// eye is where it began.
TEST(ViewState, SixteenLeftsGoOnceRoundWithoutWrapping) {
    ViewState v;
    for (int i = 0; i < 16; ++i) {
        v.ApplyKey(KEY_TURN_LEFT);
    }
    EXPECT_NEAR(v.theta, 16 * AngleStep, 1e-5);
    EXPECT_NEAR(v.viewX, 40.0f, 1e-4);
    EXPECT_NEAR(v.viewY, 0.0f, 1e-4);
    EXPECT_EQ(Status(v), "X=40.0,Y= 0.0,Z= 0.0,rho=40.0,theta= 6.3,phi= 1.6");
}

TEST(ViewState, OtherKeysChangeNothing) {
    // The digit keys themselves carry their scan byte; only the keypad's
    // Alt codes zoom.
    for (uint16_t key : {uint16_t{0x1E61}, uint16_t{0x0837}, uint16_t{0x0938}, uint16_t{0x3D00}}) {
        ViewState v;
        EXPECT_EQ(v.ApplyKey(key), ViewChange::kNone) << key;
        EXPECT_EQ(Status(v), Status(ViewState{}));
        EXPECT_EQ(v.screenDistance, 450.0f);
    }
}

TEST(ViewState, DistanceStepsStopAtTheRangeAndCanComeBack) {
    struct Case {
        uint16_t key, back;
        float ViewState::*field;
        int steps;  // taken before the first refusal
    };
    // 40 * 2^24 <= 1e9 < 40 * 2^25; 40 / 2^15 >= 1/1024 > 40 / 2^16;
    // 450 * 2^21 <= 1e9 < 450 * 2^22; 450 / 2^18 >= 1/1024 > 450 / 2^19.
    const Case cases[] = {
        {KEY_FAR, KEY_NEAR, &ViewState::rho, 24},
        {KEY_NEAR, KEY_FAR, &ViewState::rho, 15},
        {KEY_ZOOM_IN, KEY_ZOOM_OUT, &ViewState::screenDistance, 21},
        {KEY_ZOOM_OUT, KEY_ZOOM_IN, &ViewState::screenDistance, 18},
    };
    for (const Case& c : cases) {
        ViewState v;
        const float start = v.*c.field;
        for (int i = 0; i < c.steps; ++i) {
            ASSERT_EQ(v.ApplyKey(c.key), ViewChange::kChanged) << c.key << " step " << i;
        }
        const float last = v.*c.field;
        const std::string status = Status(v);
        // A known key at its limit answers kRefused, unlike a foreign key, which answers kNone.
        EXPECT_EQ(v.ApplyKey(c.key), ViewChange::kRefused) << c.key;
        EXPECT_EQ(v.*c.field, last);
        EXPECT_EQ(Status(v), status);
        // A text cut to fit the buffer would be exactly kStatusSize - 1 long, so a shorter one is
        // whole even at the extreme values.
        EXPECT_LT(status.size(), kStatusSize - 1);
        for (int i = 0; i < c.steps; ++i) {
            ASSERT_EQ(v.ApplyKey(c.back), ViewChange::kChanged) << c.back << " step " << i;
        }
        // Doubling and halving only change a float's exponent here, so the way back ends on
        // exactly the starting value.
        EXPECT_EQ(v.*c.field, start);
    }
}

TEST(ViewState, EnteringXKeepsTheInitialView) {
    ViewState v;
    ASSERT_TRUE(v.PlaceEye(Axis::kX, 40.0f));
    EXPECT_EQ(Status(v), Status(ViewState{}));
    EXPECT_NEAR(v.rho, 40.0f, 1e-5);
    EXPECT_EQ(v.theta, 0.0f);
    EXPECT_NEAR(v.phi, ViewState{}.phi, 1e-7);
}

// Replacing y by -10 gives rho = sqrt(40 * 40 + 10 * 10) = 41.23 and theta = -acos(40 / 41.23),
// about -0.245; theta takes its sign from y.
TEST(ViewState, EnteringANegativeYPutsTheEyeThere) {
    ViewState v;
    ASSERT_TRUE(v.PlaceEye(Axis::kY, -10.0f));
    EXPECT_NEAR(v.rho, std::sqrt(1700.0), 1e-4);
    EXPECT_NEAR(v.theta, -std::acos(40 / std::sqrt(1700.0)), 1e-6);
    EXPECT_NEAR(v.viewX, 40.0f, 1e-4);
    EXPECT_NEAR(v.viewY, -10.0f, 1e-4);
    EXPECT_EQ(Status(v), "X=40.0,Y=-10.0,Z= 0.0,rho=41.2,theta=-0.2,phi= 1.6");
}

TEST(ViewState, EnteringAPointOnTheZAxisKeepsTheAzimuth) {
    // From (40, 0, 0) up to (40, 0, 20), then over the origin at (0, 0, 20).
    ViewState v;
    ASSERT_TRUE(v.PlaceEye(Axis::kZ, 20.0f));
    ASSERT_TRUE(v.PlaceEye(Axis::kX, 0.0f));
    EXPECT_NEAR(v.rho, 20.0f, 1e-5);
    EXPECT_EQ(v.phi, 0.0f);
    EXPECT_EQ(v.theta, 0.0f);
    EXPECT_EQ(v.viewX, 0.0f);
    EXPECT_EQ(v.viewY, 0.0f);
    EXPECT_NEAR(v.viewZ, 20.0f, 1e-5);

    // A start at theta = 1 tells a kept azimuth from one reset to 0, which the first half cannot
    // do because its theta was 0 all along.
    ViewState above = AboveTheOrigin();
    ASSERT_TRUE(above.PlaceEye(Axis::kZ, -30.0f));
    EXPECT_EQ(above.theta, 1.0f);
    EXPECT_EQ(above.rho, 30.0f);
    EXPECT_NEAR(above.phi, std::numbers::pi, 1e-6);
    EXPECT_EQ(above.viewZ, -30.0f);
}

// With x and y exactly 0, z alone gives the new distance, so each entry tests the range of rho
// directly: 1e-4 is below 1/1024, 2e9 is above 1e9, and a NaN fails every ordered comparison.
TEST(ViewState, EntriesOutsideTheRangeAreRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {0.0f, -0.0f, 1e-4f, 2e9f, inf, -inf, std::nanf("")};
    for (float z : cases) {
        ViewState v = AboveTheOrigin();
        const std::string status = Status(v);
        EXPECT_FALSE(v.PlaceEye(Axis::kZ, z)) << z;
        EXPECT_EQ(Status(v), status) << z;
        EXPECT_EQ(v.rho, 40.0f);
        EXPECT_EQ(v.theta, 1.0f);
    }
}

}  // namespace
