// The walk's arithmetic on plain numbers: the ±0.1 window tested against the target speed, the
// easing toward the wanted speed, and the rounding to thousandths with halves to even.

#include <gtest/gtest.h>

#include "game/character/core/walk_easing.h"

namespace Vellotrix::Components::WalkEasing {
namespace {

TEST(WalkEasing, NextSpeedEasesOutsideTheWindowAroundTheTargetAndSetsInsideIt) {
    // t is the easing factor and inside is the speed to take within the window. The row for the
    // rigid body mover passes the target there (4 with a wanted speed of 2); the other rows pass
    // the wanted speed.
    struct Case {
        const char* name;
        float current, target, wanted, t, inside;
        float expected;
    };
    // Two rows traced: 3.85 is below 3.9, so it eases to 3.85 + 0.15 x 0.5 = 3.925. With target 0
    // the window is -0.1 to 0.1, so 0.05 is set to 0 at once, which ends a slow drift.
    const Case cases[] = {
        {"half stick from rest eases toward the wanted 2", 0.0f, 4.0f, 2.0f, 1.0f / 3.0f, 2.0f, 0.667f},
        {"half stick at 2 is still outside 3.9..4.1: eased, never set", 2.0f, 4.0f, 2.0f, 0.5f, 2.0f, 2.0f},
        {"half stick near 2 keeps easing", 1.9f, 4.0f, 2.0f, 0.5f, 2.0f, 1.95f},
        {"full stick inside the window is set to the wanted speed", 3.95f, 4.0f, 4.0f, 0.1f, 4.0f, 4.0f},
        {"window edge 3.9 is inside", 3.9f, 4.0f, 4.0f, 0.1f, 4.0f, 4.0f},
        {"just below the window eases", 3.85f, 4.0f, 4.0f, 0.5f, 4.0f, 3.925f},
        {"rigid body mover takes the target inside the window", 3.95f, 4.0f, 2.0f, 0.1f, 4.0f, 4.0f},
        {"no input: target 0, standing still stays 0", 0.05f, 0.0f, 0.0f, 0.3f, 0.0f, 0.0f},
        {"no input while moving eases down", 5.0f, 0.0f, 0.0f, 0.5f, 0.0f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(NextSpeed(c.current, c.target, c.wanted, c.t, c.inside), c.expected);
    }
}

// 0.0625 and 0.1875 are exact in binary, so they are true halves. The first tells the rules apart,
// as rounding halves away from zero would give 0.063; the negative value checks the same on the
// other side.
TEST(WalkEasing, RoundsToThousandthsWithHalvesToEven) {
    EXPECT_FLOAT_EQ(RoundToThousandths(0.0625f), 0.062f);  // 62.5 -> 62
    EXPECT_FLOAT_EQ(RoundToThousandths(0.1875f), 0.188f);  // 187.5 -> 188
    EXPECT_FLOAT_EQ(RoundToThousandths(1.23449f), 1.234f);
    EXPECT_FLOAT_EQ(RoundToThousandths(-0.0625f), -0.062f);
}

// The length of (1, 1) is 1.414 and is capped at 1, so a diagonal is no faster. An input of 1e-4
// squares to 1e-8, above the limit of 1e-10, and so counts.
TEST(WalkEasing, InputStrengthHeadingAndFactor) {
    EXPECT_FLOAT_EQ(InputStrength({0.5f, 0.0f}), 0.5f);
    EXPECT_FLOAT_EQ(InputStrength({1.0f, 1.0f}), 1.0f);
    EXPECT_FALSE(HasInput({0.0f, 0.0f}));
    EXPECT_TRUE(HasInput({1e-4f, 0.0f}));
    EXPECT_FLOAT_EQ(HeadingOf({1.0f, 0.0f}, 0.0f), 90.0f);
    EXPECT_FLOAT_EQ(HeadingOf({0.0f, -1.0f}, 0.0f), 180.0f);
    EXPECT_FLOAT_EQ(HeadingOf({0.0f, 1.0f}, 270.0f), 270.0f);
    EXPECT_FLOAT_EQ(EaseFactor(0.05f, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(EaseFactor(0.5f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseFactor(0.0f, 10.0f), 0.0f);
    const engine::Vector3 east = DirectionOf(90.0f);
    // Compared with a tolerance because 90 degrees has no exact value in radians, which leaves the
    // cosine slightly off 0.
    EXPECT_NEAR(east.x, 1.0f, 1e-6f);
    EXPECT_NEAR(east.z, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace Vellotrix::Components::WalkEasing
