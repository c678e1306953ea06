// Tests of the scalar helpers, rotations and colours.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {
namespace {

using math::DeltaAngle;

// Limit on each component of a vector difference, absolute rather than scaled. It suits the small
// vectors in the tables: near 3 a float step is about 2.4e-7, which leaves room for some forty
// steps of rounding. Vectors with much larger components would need the tolerance argument of
// VectorNear.
constexpr float kVectorTolerance = 1e-5f;
// Angles near 360 are about 3e-5 apart in float, so a much tighter limit would fail on rounding
// alone.
constexpr float kAngleTolerance = 1e-3f;  // degrees

// Fixed notation prints six decimals, so two vectors that differ by less than about 1e-6 can look
// identical in a trace or a failure message.
std::string Describe(Vector3 v) {
    std::ostringstream text;
    text << std::fixed << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return text.str();
}

std::string Describe(Quaternion q) {
    std::ostringstream text;
    text << std::fixed << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
    return text.str();
}

::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance = kVectorTolerance) {
    // The test asks for closeness instead of for a difference, so a NaN component fails: every
    // comparison with NaN is false and control drops to the failure below.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(actual) << " is not " << Describe(expected);
}

// Degenerate inputs are checked with this before anything else, because a NaN would otherwise show
// up as a string of unrelated failures further on.
bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Dot(q, q) is the squared length, so a limit of 1e-5 here allows the length itself to be off by
// about 5e-6. NaN also gives false.
bool IsUnit(Quaternion q) { return std::fabs(Quaternion::Dot(q, q) - 1.0f) < 1e-5f; }

// Same rotation (q and -q are the same rotation).
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected) {
    // Relies on Quaternion::Angle giving 0 for q against -q, which AngleBetweenRotations checks on
    // its own. A NaN angle is not below the tolerance, so it counts as a failure.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle < kAngleTolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(actual) << " is " << angle << " degrees away from "
                                         << Describe(expected);
}

// Euler angles read back in [0, 360), compared as angles.
::testing::AssertionResult EulerNear(Vector3 actual, Vector3 expected) {
    // The range check and the angle check are both needed. DeltaAngle works modulo 360, so it
    // alone would accept -90 where 270 is expected; a plain difference would reject 359.9999
    // against 0, though they are only 0.0001 degrees apart.
    for (std::size_t i = 0; i < 3; ++i) {
        // Negating the whole condition makes NaN fail as well. Exactly 360 is refused, since a
        // full turn has to read back as 0.
        if (!(actual[i] >= 0.0f && actual[i] < 360.0f))
            return ::testing::AssertionFailure() << Describe(actual) << " has a component outside [0, 360)";
        if (std::fabs(DeltaAngle(actual[i], expected[i])) > kAngleTolerance)
            return ::testing::AssertionFailure() << Describe(actual) << " is not " << Describe(expected);
    }
    return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------------------------
// Euler angles

TEST(EulerTest, RotatesZFirstThenXThenY) {
    // Each case turns a vector by two axes, so a wrong order gives a different answer.
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The last case passes through all three turns: roll takes right to up, pitch takes up to
    // forward, yaw takes forward back to right. Any stage with the wrong sign would end on another
    // axis.
    const std::vector<Case> cases = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw to the right
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // positive pitch looks down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // positive roll lifts the right side
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},  // X before Y (Y first gives right)
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // Z before X (X first gives up)
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},       // Z before Y (Y first gives back)
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + Describe(c.euler) + " * " + Describe(c.input));
        // The vector overload and the three-float overload run on the same data, so they cannot
        // drift apart in axis order or units.
        EXPECT_TRUE(VectorNear(Quaternion::Euler(c.euler) * c.input, c.expected));
        EXPECT_TRUE(VectorNear(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z) * c.input, c.expected));
    }
}

// Inputs may be negative or beyond a full turn, but read-back has one form for each angle: 750 -
// 720 = 30, and -45 + 360 = 315. The pitches stay within 90 degrees of level, so the expected
// triple is the input wrapped component by component.
TEST(EulerTest, ReadsBackInZeroTo360) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {{-90, 0, 0}, {270, 0, 0}},    {{90, 0, 0}, {90, 0, 0}},      {{360, 0, 0}, {0, 0, 0}},
        {{0, 360, 0}, {0, 0, 0}},      {{0, 0, 360}, {0, 0, 0}},      {{-360, 0, 0}, {0, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},    {{0, 0, -45}, {0, 0, 315}},    {{0, 750, 0}, {0, 30, 0}},
        {{0, -0.001f, 0}, {0, 359.999f, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{0, 180, 0}, {0, 180, 0}},
        {{-30, -45, -60}, {330, 315, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + Describe(c.euler));
        EXPECT_TRUE(EulerNear(Quaternion::Euler(c.euler).EulerAngles(), c.expected));
    }
}

// Runs 8 * 8 * 6 = 384 combinations. Pitch is kept within 90 degrees of level because beyond that
// the same rotation has a second triple: (100, 0, 0) equals (80, 180, 180), so the input could not
// be expected back. The values 89 and 271 come within one degree of the lock, where yaw and roll
// are hardest to separate.
TEST(EulerTest, RoundTripsAwayFromGimbalLock) {
    std::vector<Vector3> angles;
    for (const float x : {0.0f, 15.0f, 45.0f, 80.0f, 89.0f, 271.0f, 300.0f, 345.0f})
        for (const float y : {0.0f, 10.0f, 90.0f, 179.0f, 180.0f, 181.0f, 270.0f, 359.5f})
            for (const float z : {0.0f, 5.0f, 90.0f, 135.0f, 200.0f, 330.0f})
                angles.push_back({x, y, z});
    for (const Vector3& e : angles) {
        SCOPED_TRACE("Euler" + Describe(e));
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        // Checks the triple itself; the line after it rebuilds the rotation from the triple, which
        // shows that the small errors allowed in each angle do not add up to a different rotation.
        EXPECT_TRUE(EulerNear(back, e));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
}

TEST(EulerTest, AtGimbalLockTheRotationSurvives) {
    // Looking straight up or down, yaw and roll share an axis: the triple may change, but the
    // pitch and the rotation may not.
    struct Case {
        // Yaw and roll of the input are deliberately not expected back. Only the pitch has a
        // column, already wrapped: -90 is listed as 270.
        Vector3 euler;
        float expectedPitch;
    };
    const std::vector<Case> cases = {
        {{90, 30, 20}, 90}, {{-90, 30, 20}, 270}, {{90, 0, 0}, 90}, {{270, 200, 10}, 270}, {{-90, 0, 0}, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + Describe(c.euler));
        const Quaternion q = Quaternion::Euler(c.euler);
        const Vector3 back = q.EulerAngles();
        // A plain difference is enough here, since 90 and 270 are both far from the wrap at 360.
        EXPECT_NEAR(back.x, c.expectedPitch, kAngleTolerance);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
}

TEST(EulerTest, YawOfAYawedForwardIsTheYaw) {
    // The headings stop short of 180 on both sides. There the result could come out as 180 or -180
    // after rounding, and the plain comparison below would see them as 360 apart.
    for (const float yaw : {-170.0f, -90.0f, -30.0f, 0.0f, 45.0f, 90.0f, 135.0f, 179.0f}) {
        SCOPED_TRACE(yaw);
        // Ties two conventions together: the yaw put into Euler must be the heading that math::Yaw
        // reads from the turned forward vector, with the same sign and zero direction.
        EXPECT_NEAR(math::Yaw(Quaternion::Euler(0, yaw, 0) * Vector3::Forward()), yaw, kAngleTolerance);
        // Pitch and roll do not change the heading.
        EXPECT_NEAR(math::Yaw(Quaternion::Euler(30, yaw, 20) * Vector3::Forward()), yaw, kAngleTolerance);
    }
}

// ---------------------------------------------------------------------------------------------
// Other rotation builders

TEST(QuaternionTest, AngleAxisTurnsAboutTheAxis) {
    struct Case {
        float degrees;
        Vector3 axis;
        Vector3 input;
        Vector3 expected;
    };
    // Sine and cosine of 45 degrees, about 0.7071: the x and z of forward after an eighth of a
    // turn.
    const float half = std::sqrt(0.5f);
    // The 120 degree case sends x to y, y to z and z to x. The full turn is judged by its effect
    // on a vector because its quaternion may be the negated identity, which rotates the same way
    // but has different components.
    const std::vector<Case> cases = {
        {90, Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {-90, Vector3::Up(), Vector3::Forward(), Vector3::Left()},
        {180, Vector3::Up(), Vector3::Forward(), Vector3::Back()},
        {45, Vector3::Up(), Vector3::Forward(), {half, 0, half}},
        {90, {0, 5, 0}, Vector3::Forward(), Vector3::Right()},  // axis need not be unit length
        {120, {1, 1, 1}, Vector3::Right(), Vector3::Up()},       // cycles the axes
        {37, Vector3::Right(), Vector3::Right(), Vector3::Right()},  // the axis itself stays put
        {90, Vector3::Zero(), {1, 2, 3}, {1, 2, 3}},             // no axis: no rotation
        {360, Vector3::Forward(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " about " + Describe(c.axis));
        const Quaternion q = Quaternion::AngleAxis(c.degrees, c.axis);
        // Holds for the zero axis too: that case has to yield a proper unit rotation, not a
        // quaternion of zeros.
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VectorNear(q * c.input, c.expected));
    }
}

TEST(QuaternionTest, ProductAppliesTheRightHandSideFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    // Three different, non-zero components with mixed signs, so that a swapped axis or a lost sign
    // cannot cancel out.
    const Vector3 v{0.3f, -1.2f, 2.5f};
    EXPECT_TRUE(VectorNear((yaw * pitch) * v, yaw * (pitch * v)));
    // Pitch acts first and takes forward to down, which yaw then leaves alone. With the factors
    // swapped, yaw takes forward to right, and right is the pitch axis, so it stays there.
    EXPECT_TRUE(VectorNear((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(VectorNear((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(VectorNear(yaw.Inverse() * (yaw * v), v));
    EXPECT_TRUE(VectorNear(Quaternion::Identity() * v, v));
    // Rotation keeps lengths.
    EXPECT_NEAR((Quaternion::Euler(12, 34, 56) * v).Magnitude(), v.Magnitude(), 1e-5f);
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUp) {
    // None of these is parallel to up, but the last is only about 0.06 degrees from straight down.
    // There the horizontal part that has to fix the roll is a mere 0.001 of the length.
    const std::vector<Vector3> directions = {
        Vector3::Forward(), Vector3::Back(), Vector3::Right(), Vector3::Left(), {1, 0, 1},
        {3, 4, 5},          {-2, -1, 0.5f},  {0, 0.99f, 0.1f},  {0.001f, -1, 0},
    };
    for (const Vector3& d : directions) {
        SCOPED_TRACE("forward " + Describe(d));
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VectorNear(q * Vector3::Forward(), d.Normalized()));
        // Up stays in the vertical plane through forward and on the upper side; right stays level.
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, kVectorTolerance);
        // A level right vector alone would also allow an upside-down result; this rules it out.
        // For the near-vertical direction the y of up is only about 0.001, so the check asks for
        // the sign and not for a size.
        EXPECT_GT((q * Vector3::Up()).y, 0.0f);
        EXPECT_NEAR(Vector3::Dot(q * Vector3::Up(), d.Normalized()), 0.0f, kVectorTolerance);
    }
}

TEST(QuaternionTest, LookRotationHonoursAGivenUp) {
    // Asking for up along world right forces a roll of a quarter turn, so an implementation that
    // ignored its second argument would fail.
    const Quaternion q = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    EXPECT_TRUE(VectorNear(q * Vector3::Forward(), Vector3::Forward()));
    EXPECT_TRUE(VectorNear(q * Vector3::Up(), Vector3::Right()));
    // An up that is not perpendicular is made perpendicular.
    const Quaternion tilted = Quaternion::LookRotation(Vector3::Forward(), {0, 1, 1});
    // Taking the part along forward, (0, 0, 1), out of (0, 1, 1) leaves (0, 1, 0). Forward wins:
    // it is kept exactly and up gives way.
    EXPECT_TRUE(VectorNear(tilted * Vector3::Up(), Vector3::Up()));
}

TEST(QuaternionTest, LookRotationDegenerateCases) {
    // Exact equality, because with no usable direction the identity itself is expected and not a
    // computed near match. The next line sets the same rule for a length of 1e-7, which counts as
    // no direction.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::LookRotation({1e-7f, 0, 0}), Quaternion::Identity());

    // Forward along up: still finite, still pointing where asked, and no surprise roll:
    // straight up is the forward rotation pitched up, straight down pitched down.
    struct Case {
        Vector3 forward;
        Vector3 up;
        Quaternion expected;
    };
    // With up parallel to forward the cross product of the two is zero and gives no right vector,
    // so another reference is needed. The cases cover both signs, a parallel vector of another
    // length, a parallel pair away from the vertical, and a zero up. The expected rotations pin
    // the roll as well as the direction.
    const std::vector<Case> cases = {
        {Vector3::Up(), Vector3::Up(), Quaternion::Euler(-90, 0, 0)},
        {Vector3::Down(), Vector3::Up(), Quaternion::Euler(90, 0, 0)},
        {{0, 5, 0}, Vector3::Up(), Quaternion::Euler(-90, 0, 0)},
        {Vector3::Right(), Vector3::Right(), Quaternion::Euler(0, 90, 0)},
        {Vector3::Up(), Vector3::Zero(), Quaternion::Euler(-90, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forward " + Describe(c.forward) + " up " + Describe(c.up));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // ASSERT leaves the whole test at once, so the remaining cases are not run after a
        // non-finite result.
        ASSERT_TRUE(IsFinite(q)) << Describe(q);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VectorNear(q * Vector3::Forward(), c.forward.Normalized()));
        EXPECT_TRUE(SameRotation(q, c.expected));
    }
    // Looking straight back along up as well.
    const Quaternion back = Quaternion::LookRotation(Vector3::Back(), Vector3::Back());
    // Only finiteness and direction are pinned for this case; the roll is left open.
    ASSERT_TRUE(IsFinite(back));
    EXPECT_TRUE(VectorNear(back * Vector3::Forward(), Vector3::Back()));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    // An angle chosen to be hard for a cosine. Its cosine is about 1 - 3.8e-7, only some six float
    // steps below 1, and one such step shifts the angle by about 0.004 degrees, twice the
    // tolerance used below.
    const float small = 0.05f * math::kDeg2Rad;
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 to;
        float expectedDegrees;
    };
    // For opposite vectors each perpendicular axis gives a valid half turn, so no particular
    // rotation is expected, only the end direction and an angle of 180. All three axes are tried
    // because a fixed helper axis would be parallel to one of them.
    const std::vector<Case> cases = {
        {"quarter turn", Vector3::Forward(), Vector3::Right(), 90},
        {"unnormalised", {0, 0, 4}, {0, 2, 0}, 90},
        {"same", {1, 2, 3}, {2, 4, 6}, 0},
        {"tiny angle", Vector3::Forward(), {std::sin(small), 0, std::cos(small)}, 0.05f},
        {"opposite along z", Vector3::Forward(), Vector3::Back(), 180},
        {"opposite along x", Vector3::Right(), Vector3::Left(), 180},
        {"opposite along y", Vector3::Up(), Vector3::Down(), 180},
        {"general", {1, -2, 0.5f}, {-3, 0.2f, 1}, Vector3::Angle({1, -2, 0.5f}, {-3, 0.2f, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ASSERT_TRUE(IsFinite(q));
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VectorNear(q * c.from.Normalized(), c.to.Normalized()));
        // Landing on the target is not enough, since an extra twist about the target direction
        // would still land there. Matching the angle between the vectors shows that the turn is
        // the shortest one.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), c.expectedDegrees, 2e-3f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, AngleBetweenRotations) {
    const Quaternion yaw30 = Quaternion::AngleAxis(30, Vector3::Up());
    struct Case {
        const char* name;
        Quaternion a;
        Quaternion b;
        float expected;
    };
    // For the relative case 100 - 30 = 70, and 270 reads as 360 - 270 = 90. In the small case the
    // cosine of the half angle is about 1 - 4e-9, which rounds to 1 in float, so an arc cosine of
    // the dot product would return 0. The last case uses a quaternion of length 2, which must not
    // distort the angle.
    const std::vector<Case> cases = {
        {"same", yaw30, yaw30, 0},
        {"negated is the same rotation", yaw30, {-yaw30.x, -yaw30.y, -yaw30.z, -yaw30.w}, 0},
        {"quarter", Quaternion::Identity(), Quaternion::AngleAxis(90, Vector3::Right()), 90},
        {"half", Quaternion::Identity(), Quaternion::AngleAxis(180, Vector3::Forward()), 180},
        {"more than half reads the short way", Quaternion::Identity(), Quaternion::AngleAxis(270, Vector3::Up()), 90},
        {"relative", yaw30, Quaternion::AngleAxis(100, Vector3::Up()), 70},
        {"small", Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up()), 0.01f},
        {"not unit length", {0, 0, 0, 2}, Quaternion::AngleAxis(40, Vector3::Up()), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run in both orders, because the angle between two rotations has no direction.
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.expected, 1e-4f);
    }
}

TEST(QuaternionTest, SlerpFollowsTheShortArc) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    // Its dot product with the identity is negative. Blending without a sign flip would go round
    // the other way, from 0 to -270, and be at -135 instead of 45 at the midpoint.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    struct Case {
        float t;
        Quaternion to;
        float expectedYaw;
    };
    const std::vector<Case> cases = {
        {0.0f, b, 0},    {1.0f, b, 90},         {0.5f, b, 45},   {0.25f, b, 22.5f},
        {-1.0f, b, 0},   {2.0f, b, 90},         // t is clamped
        {0.5f, negatedB, 45},                   // -b is the same rotation: no long way round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        const Quaternion q = Quaternion::Slerp(a, c.to, c.t);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(SameRotation(q, Quaternion::AngleAxis(c.expectedYaw, Vector3::Up())));
    }
    // Nearly equal rotations take the linear path and stay unit length.
    const Quaternion near = Quaternion::AngleAxis(0.5f, Vector3::Up());
    // Unit length is checked here as well, because a straight blend of two unit quaternions is
    // slightly shorter than 1 unless it is normalised.
    const Quaternion halfway = Quaternion::Slerp(a, near, 0.5f);
    EXPECT_TRUE(IsUnit(halfway));
    EXPECT_TRUE(SameRotation(halfway, Quaternion::AngleAxis(0.25f, Vector3::Up())));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheLimit) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::Up());
    struct Case {
        float maxDegrees;
        float expectedYaw;
    };
    // A limit of 500 must stop at the target, and a limit of 0 must not move at all.
    for (const Case c : {Case{10, 10}, Case{45, 45}, Case{90, 90}, Case{500, 90}, Case{0, 0}}) {
        SCOPED_TRACE(c.maxDegrees);
        EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, c.maxDegrees),
                                 Quaternion::AngleAxis(c.expectedYaw, Vector3::Up())));
    }
    // Start and target coincide, so the angle to divide the step by is zero. The target is
    // expected back exactly.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);

    // Repeated steps arrive and then stay.
    Quaternion q = from;
    int steps = 0;
    // 90 / 7 is about 12.86: twelve full steps reach 84 degrees and the thirteenth covers the last
    // 6. The bound of 100 ends the loop if the steps never arrive, and the count check then
    // reports it.
    while (Quaternion::Angle(q, to) > kAngleTolerance && steps < 100) {
        q = Quaternion::RotateTowards(q, to, 7);
        ++steps;
    }
    EXPECT_EQ(steps, 13);
    EXPECT_TRUE(SameRotation(q, to));
}

// ---------------------------------------------------------------------------------------------
// Vectors

TEST(VectorTest, NormalizedAndAngle) {
    EXPECT_TRUE(VectorNear(Vector3{3, 0, 4}.Normalized(), {0.6f, 0, 0.8f}));
    // A length of 1e-6 is treated as no direction. The result has to be exactly zero, so callers
    // can compare it with Zero().
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());

    struct Case {
        Vector3 from;
        Vector3 to;
        float expected;
    };
    // The zero vector would lead to a division by zero length, so an answer of 0 is fixed for it.
    // The second case shows that length does not affect the angle.
    const std::vector<Case> cases = {
        {Vector3::Forward(), Vector3::Right(), 90}, {Vector3::Forward(), {0, 0, 7}, 0},
        {Vector3::Forward(), Vector3::Back(), 180}, {{1, 0, 1}, Vector3::Right(), 45},
        {Vector3::Zero(), Vector3::Right(), 0},     // no direction: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.from) + " to " + Describe(c.to));
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, kAngleTolerance);
    }
}

TEST(VectorTest, FlattenedDropsHeightAndNormalises) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // In the second case the height 7 is dropped first and (3, 4) has length 5, giving 0.6 and
    // 0.8; normalising before dropping the height would give a shorter vector. The last two cases
    // bracket the cutoff, which applies to the flat length and not to the full one.
    const std::vector<Case> cases = {
        {{1, 5, 0}, {1, 0, 0}},
        {{3, 7, 4}, {0.6f, 0, 0.8f}},
        {{-0.3f, -2, 0.4f}, {-0.6f, 0, 0.8f}},
        {{0, 1, 0}, Vector3::Zero()},
        {{0, 0, 0}, Vector3::Zero()},
        {{1e-5f, 1, 0}, Vector3::Zero()},  // a flat length of exactly 1e-5 is too short
        {{2e-5f, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        EXPECT_TRUE(VectorNear(math::Flattened(c.input), c.expected));
    }
}

TEST(VectorTest, YawIsTheHeadingFromForward) {
    struct Case {
        Vector3 direction;
        float expected;
    };
    // Results run from -180 to 180, with right positive. Straight back is expected as +180, and
    // -180 would fail because the comparison does not wrap.
    const std::vector<Case> cases = {
        {Vector3::Forward(), 0}, {Vector3::Right(), 90},  {Vector3::Back(), 180},
        {Vector3::Left(), -90},  {{1, 0, 1}, 45},          {{1, 50, 1}, 45},  // height does not count
        {{-1, 0, -1}, -135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.direction));
        EXPECT_NEAR(math::Yaw(c.direction), c.expected, kAngleTolerance);
    }
}

// ---------------------------------------------------------------------------------------------
// Scalars

TEST(MathfTest, Approximately) {
    // The smallest positive float. Its multiples are exact, so the floor of the tolerance near
    // zero can be tested to the step.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float inf = std::numeric_limits<float>::infinity();
    const float one = 1.0f;
    // The gap between 1 and the next float above it, about 1.19e-7.
    const float ulp = std::nextafter(one, 2.0f) - one;
    struct Case {
        const char* name;
        float a;
        float b;
        bool expected;
    };
    // Floats near 1e6 are 0.0625 apart, so the offsets 0.9375 and 1.0625 are exact and lie one
    // step either side of 1.0. Near 1, eight steps make about 9.5e-7, inside the tolerance, and
    // nine about 1.07e-6, outside. Equal infinities need care because their difference is NaN, and
    // opposite ones because a tolerance scaled by them is infinite too.
    const std::vector<Case> cases = {
        {"zeros", 0.0f, 0.0f, true},
        {"signed zeros", 0.0f, -0.0f, true},
        {"zero and the smallest subnormal", 0.0f, tiny, true},
        {"zero and 7 subnormal steps", 0.0f, 7.0f * tiny, true},
        {"zero and 8 subnormal steps (the floor, exclusive)", 0.0f, 8.0f * tiny, false},
        {"zero and 1e-30", 0.0f, 1e-30f, false},
        // 1e6 + 0.5 is exact in float; the tolerance there is about 1.0.
        {"1e6 and 1e6 + 0.5", 1e6f, 1e6f + 0.5f, true},
        {"1e6 and 1e6 + 0.9375", 1e6f, 1000000.9375f, true},
        {"1e6 and 1e6 + 1.0625", 1e6f, 1000001.0625f, false},
        {"1e6 and 1e6 + 2", 1e6f, 1000002.0f, false},
        // Near 1 the tolerance is 1e-6 and one step is about 1.19e-7.
        {"1 and 1 + 8 steps", one, one + 8.0f * ulp, true},
        {"1 and 1 + 9 steps", one, one + 9.0f * ulp, false},
        {"order does not matter", one + 9.0f * ulp, one, false},
        {"negative", -1e6f, -1e6f - 0.5f, true},
        {"opposite signs", 1e-3f, -1e-3f, false},
        {"same infinity", inf, inf, true},
        {"opposite infinities", inf, -inf, false},
        {"not a number", std::nanf(""), std::nanf(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(math::Approximately(c.a, c.b), c.expected);
        // The swapped call guards against a tolerance taken from the first argument only.
        EXPECT_EQ(math::Approximately(c.b, c.a), c.expected);
    }
}

TEST(MathfTest, Repeat) {
    struct Case {
        float v;
        float length;
        float expected;
    };
    // Negative values wrap upwards, -10 + 360 = 350, unlike std::fmod, which keeps the sign. A
    // length of zero or less has no range to wrap into and gives 0. In the last case 360 - 1e-7 is
    // not representable and rounds to 360, which must become 0 to keep the upper end exclusive.
    const std::vector<Case> cases = {
        {370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {0, 360, 0},   {5.5f, 2, 1.5f},
        {-0.5f, 2, 1.5f}, {3, 0, 0},     {3, -1, 0},
        {-1e-7f, 360, 0},  // rounds up to the length itself, which is the same place as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + " in " + std::to_string(c.length));
        const float r = math::Repeat(c.v, c.length);
        EXPECT_NEAR(r, c.expected, 1e-5f);
        // The range check is skipped for lengths of zero or less, where no result could be both at
        // least 0 and below the length. For the others it is stricter than the comparison above,
        // which would accept a tiny negative value.
        if (c.length > 0.0f) {
            EXPECT_GE(r, 0.0f);
            EXPECT_LT(r, c.length);
        }
    }
}

TEST(MathfTest, DeltaAngle) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // The result lies in (-180, 180]: a half turn is reported as +180, also for 540. From -170 to
    // 170 the raw difference is 340, and 340 - 360 = -20 is the short way.
    const std::vector<Case> cases = {
        {0, 90, 90},    {90, 0, -90},   {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
        {0, 540, 180},  {0, -90, -90},  {720, 0, 0},    {-170, 170, -20}, {45, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " -> " + std::to_string(c.target));
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f);
    }
}

TEST(MathfTest, MoveTowardsAndMoveTowardsAngle) {
    struct Case {
        float current;
        float target;
        float maxDelta;
        float expected;
        float expectedAngle;
    };
    // From 350 to 10 the plain version heads down to 345, while the angle version sees a
    // difference of +20 and goes up to 355. With a step of 30 the target is within reach, so it
    // returns 10 and not 370. In the last case the angles differ by only 10, so a step of 20
    // arrives and returns 370 unwrapped.
    const std::vector<Case> cases = {
        // current target step   plain  angle
        {0, 10, 3, 3, 3},
        {0, 10, 30, 10, 10},        // never past the target
        {10, 0, 4, 6, 6},
        {5, 5, 1, 5, 5},
        {350, 10, 5, 345, 355},     // the angle goes the short way over 360
        {350, 10, 30, 320, 10},     // and lands on the target as given
        {10, 350, 5, 15, 5},
        {0, 370, 20, 20, 370},      // within reach: the target itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " -> " + std::to_string(c.target) + " by " +
                     std::to_string(c.maxDelta));
        EXPECT_NEAR(math::MoveTowards(c.current, c.target, c.maxDelta), c.expected, 1e-4f);
        EXPECT_NEAR(math::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expectedAngle, 1e-4f);
    }
}

TEST(MathfTest, InverseLerp) {
    struct Case {
        float a;
        float b;
        float v;
        float expected;
    };
    // The range may run backwards: (2 - 10) / (0 - 10) = 0.8. Values outside are clamped to 0 or
    // 1.
    const std::vector<Case> cases = {
        {0, 10, 5, 0.5f}, {10, 0, 2, 0.8f}, {0, 10, -5, 0}, {0, 10, 15, 1},
        {3, 3, 3, 0},     {3, 3, 100, 0},    // an empty range gives 0, never a division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b) + " at " + std::to_string(c.v));
        EXPECT_FLOAT_EQ(math::InverseLerp(c.a, c.b, c.v), c.expected);
    }
}

// ---------------------------------------------------------------------------------------------
// SmoothDamp

TEST(SmoothDampTest, NoTimeStepReturnsCurrentAndKeepsVelocity) {
    // A step of zero would make any speed computed as distance over time divide by zero, and a
    // negative one would run the motion backwards. Exact equality is used throughout, because a
    // paused frame must not cause any drift.
    for (const float dt : {0.0f, -0.02f, -1.0f}) {
        SCOPED_TRACE(dt);
        float velocity = 3.5f;
        EXPECT_EQ(math::SmoothDamp(2.0f, 10.0f, velocity, 0.3f, dt), 2.0f);
        EXPECT_EQ(velocity, 3.5f);

        float angleVelocity = -1.5f;
        // The angle is also returned as given: 350 must not come back as -10, the equivalent angle
        // nearest to the target.
        EXPECT_EQ(math::SmoothDampAngle(350.0f, 10.0f, angleVelocity, 0.3f, dt), 350.0f);
        EXPECT_EQ(angleVelocity, -1.5f);

        Vector3 vectorVelocity{1, 2, 3};
        EXPECT_EQ(math::SmoothDamp(Vector3{1, 1, 1}, Vector3{5, 0, 0}, vectorVelocity, 0.3f, dt),
                  Vector3(1, 1, 1));
        EXPECT_EQ(vectorVelocity, Vector3(1, 2, 3));
    }
}

TEST(SmoothDampTest, FloatConvergesWithoutOvershoot) {
    struct Case {
        float start;
        float target;
        float smoothTime;
        float dt;
    };
    const std::vector<Case> cases = {
        {0, 10, 0.3f, 0.02f}, {10, 0, 0.3f, 0.02f}, {-5, 5, 1.0f, 1.0f / 60.0f},
        {0, 1, 0.05f, 0.1f},  // a step longer than the smoothing time
        {0, 1, 0.0f, 0.02f},  // no smoothing time at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.target) + " smooth " +
                     std::to_string(c.smoothTime) + " dt " + std::to_string(c.dt));
        // Multiplying by this sign lets one pair of checks serve rising and falling motion.
        const float direction = c.target > c.start ? 1.0f : -1.0f;
        float value = c.start;
        // Passed by reference and carried from call to call. It is the memory of the motion, so
        // each moving value needs its own, and resetting it inside the loop would restart the
        // motion at every step.
        float velocity = 0.0f;
        for (int i = 0; i < 1000; ++i) {
            const float next = math::SmoothDamp(value, c.target, velocity, c.smoothTime, c.dt);
            // Progress must be monotonic: no step may go back, and none may cross the target even
            // when dt is twice the smoothing time. ASSERT stops at the first bad step instead of
            // reporting up to a thousand.
            ASSERT_GE((next - value) * direction, 0.0f) << "moved away at step " << i;
            ASSERT_LE((next - c.target) * direction, 0.0f) << "overshot at step " << i;
            value = next;
        }
        EXPECT_NEAR(value, c.target, 1e-4f);
    }
}

TEST(SmoothDampTest, FloatMaxSpeedCapsTheSpeed) {
    // At 2 units per second the 40 simulated seconds cover at most 80 of the 100 units, so the
    // value never arrives and the cap stays in force.
    const float maxSpeed = 2.0f;
    const float dt = 0.02f;
    float value = 0.0f;
    float velocity = 0.0f;
    float fastest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float next = math::SmoothDamp(value, 100.0f, velocity, 0.5f, dt, maxSpeed);
        // Measured from the distance covered, not read from velocity, so it tests the motion a
        // caller would see.
        fastest = std::max(fastest, (next - value) / dt);
        value = next;
    }
    EXPECT_LE(fastest, maxSpeed * 1.001f);
    EXPECT_GT(fastest, maxSpeed * 0.9f);  // and it does get going
    // Capped all the way: no further than full speed from the start, and not far behind it.
    EXPECT_LE(value, 2000 * dt * maxSpeed);
    // The value must end above 80 - 3 = 77. The 3 units allow for the time spent getting up to
    // speed, equal to 1.5 seconds at full speed.
    EXPECT_GT(value, 2000 * dt * maxSpeed - 3.0f);
}

TEST(SmoothDampTest, VectorConvergesWithoutOvershoot) {
    const Vector3 target{4, -2, 7};
    // The last start shares x and y with the target, so two of the three components have no
    // distance to cover.
    for (const Vector3 start : {Vector3::Zero(), Vector3{10, 10, -10}, Vector3{4, -2, 0}}) {
        SCOPED_TRACE(Describe(start));
        // The original direction of travel. A positive dot product of value - target with it means
        // the value has crossed the plane through the target; the 1e-6 in the check absorbs
        // rounding.
        const Vector3 toTarget = target - start;
        Vector3 value = start;
        Vector3 velocity;
        for (int i = 0; i < 1000; ++i) {
            value = math::SmoothDamp(value, target, velocity, 0.25f, 0.02f);
            // Never past the target along the way it came.
            ASSERT_LE(Vector3::Dot(value - target, toTarget), 1e-6f) << "overshot at step " << i;
        }
        EXPECT_TRUE(VectorNear(value, target, 1e-4f));
    }
}

TEST(SmoothDampTest, VectorMaxSpeedCapsTheSpeed) {
    const float maxSpeed = 3.0f;
    const float dt = 0.02f;
    Vector3 value;
    Vector3 velocity;
    float fastest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        // The target lies on a diagonal to show that the cap applies to the length of the motion.
        // Capping each axis separately would allow 3 * 1.414, about 4.24. Ten seconds at 3 units
        // per second cover 30 of about 141 units, so the motion never slows down for arrival.
        const Vector3 next = math::SmoothDamp(value, Vector3{100, 0, 100}, velocity, 0.5f, dt, maxSpeed);
        fastest = std::max(fastest, Vector3::Distance(next, value) / dt);
        value = next;
    }
    EXPECT_LE(fastest, maxSpeed * 1.001f);
    EXPECT_GT(fastest, maxSpeed * 0.9f);
}

TEST(SmoothDampTest, AngleTakesTheShortWay) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const float next = math::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 0.02f);
        // This also requires that the result is not wrapped: the angle climbs from 350 past 360
        // towards 370, and a jump down to 0 would fail.
        ASSERT_GE(next, angle) << "went the long way at step " << i;
        angle = next;
    }
    // The final angle is near 370, so it is compared modulo 360 and not directly with 10.
    EXPECT_NEAR(DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Colours

TEST(ColorTest, ParsesHexAndNames) {
    struct Case {
        std::string_view text;
        Color expected;
    };
    // Six digits mean an opaque colour; eight add alpha as the last pair, so 80 gives 128 / 255,
    // about 0.502. Digits may be in either case. The mixed values give each channel its own
    // number, so swapped channels would show.
    const std::vector<Case> cases = {
        {"#FF0000", Color::Red()},
        {"#00ff00", Color::Green()},
        {"#0000FF", Color::Blue()},
        {"#000000", Color::Black()},
        {"#FFFFFF", Color::White()},
        {"#336699", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f}},
        {"#aBcDeF", {0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 1.0f}},
        {"#FF000080", {1.0f, 0.0f, 0.0f, 0x80 / 255.0f}},
        {"#00000000", Color::Clear()},
        {"#12345678", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}},
        {"white", Color::White()},
        {"black", Color::Black()},
        {"red", Color::Red()},
        {"green", Color::Green()},
        {"blue", Color::Blue()},
        {"yellow", Color::Yellow()},
        {"clear", Color::Clear()},
        {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> parsed = Color::Parse(c.text);
        // Has to stop the test, since the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_FLOAT_EQ(parsed->r, c.expected.r);
        EXPECT_FLOAT_EQ(parsed->g, c.expected.g);
        EXPECT_FLOAT_EQ(parsed->b, c.expected.b);
        EXPECT_FLOAT_EQ(parsed->a, c.expected.a);
    }
    // The other names at least parse, opaque.
    for (const std::string_view name : {"orange", "purple", "cyan", "magenta"}) {
        SCOPED_TRACE(name);
        const std::optional<Color> parsed = Color::Parse(name);
        ASSERT_TRUE(parsed.has_value());
        // Only the alpha of these names is pinned, so their exact shades can change without
        // breaking the test.
        EXPECT_EQ(parsed->a, 1.0f);
    }
}

TEST(ColorTest, RefusesAnythingElse) {
    // Names are case-sensitive and surrounding spaces are not trimmed. Several entries have the
    // right length but contain a space, a sign or an 0x prefix, which library number parsers such
    // as strtol may accept. The last entry has a null character inside: the literal is split so
    // that the zeros after it are not read as part of the escape, and the explicit length 7 keeps
    // the view from ending at the null.
    const std::vector<std::string_view> refused = {
        "",          "#",          "#FFF",       "#FFFF",       "#FFFFF",      "#FFFFFFF",
        "#FFFFFFFFF", "#GG0000",   "#00000G",    "#12 456",     "#-12345",     "#0x1234",
        "FF0000",    "Red",        "RED",        " red",        "red ",        "redd",
        "nocolour",  "#FF0000 ",   std::string_view("#FF\0" "000", 7),
    };
    for (const std::string_view text : refused) {
        SCOPED_TRACE(std::string(text));
        EXPECT_FALSE(Color::Parse(text).has_value());
    }
}

TEST(ColorTest, LerpClampsAndBlendsEveryChannel) {
    const Color from{0.0f, 0.2f, 1.0f, 0.0f};
    const Color to{1.0f, 0.6f, 0.0f, 1.0f};
    // The channels differ in start, distance and direction, so a channel that was skipped or mixed
    // up would show: green goes 0.2 + 0.4 * 0.5 = 0.4, while blue falls from 1 to 0.5.
    const Color half = Color::Lerp(from, to, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.4f);
    EXPECT_FLOAT_EQ(half.b, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.5f);
    // Beyond the ends the result must equal the end colour exactly, not just closely, so a
    // finished fade compares equal to its target.
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
}

}  // namespace
}  // namespace engine
