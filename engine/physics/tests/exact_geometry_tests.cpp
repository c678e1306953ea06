// Our exact geometry against answers worked out by hand: casts meet box edges and corners where
// the rounded solid really is, not a margin away; overlaps and distances are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/physics/internal/closest_points.h"
#include "engine/physics/internal/overlaps.h"
#include "engine/physics/internal/sweeps.h"

namespace engine::physics_detail {
namespace {

// Expected distances here go up to 2.5, where neighbouring floats lie 2.4e-7 apart, so this allows
// for dozens of rounding steps. It stays far below the 0.1 by which a square-cornered margin would
// be off at a box edge: 1.5 instead of 1.6.
constexpr float kTolerance = 2e-5f;

// Compares axis by axis without ending the test. A NaN in `expected` always fails, so callers must
// leave such vectors out.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A capsule whose two ends coincide; with radius 0 it serves as a ray. The geometry therefore has
// to cope with segments of zero length.
CapsuleShape Sphere(Vector3 c, float r) { return {c, c, r}; }
// The last argument is half the size: the box runs from -1 to 1 on each axis.
const BoxShape kUnitBox = BoxShape::Make({0, 0, 0}, Quaternion::Identity(), {1, 1, 1});
// Floor triangle in y = 0, normal +y.
const TriangleShape kFloorTriangle{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};

struct SweepCase {
    std::string name;
    CapsuleShape caster;
    Vector3 direction;
    std::variant<CapsuleShape, BoxShape, TriangleShape> target;
    std::optional<float> distance;  // empty: a miss
    // Points from the target back towards the caster: a cast along +x onto a face expects -x.
    Vector3 normal;
    Vector3 point;  // NaN: they meet along a line, any point of which will do
    // False where the contact lies on an edge or corner of a box or triangle. Capsule and sphere
    // targets keep true, and a row that expects a miss leaves it unread.
    bool onFace = true;
};

const float kAnywhere = std::nanf("");
const Vector3 kAlongALine{kAnywhere, kAnywhere, kAnywhere};

TEST(ExactSweeps, MeetShapesWhereTheyAre) {
    const float sqrt2 = std::sqrt(2.0f);
    // Turned by 45 degrees, the box points a vertical edge at -x, sqrt(2) from its centre. A
    // sphere of radius 0.5 coming from x = -4 stops after 4 - 1.414 - 0.5 = 2.086.
    const BoxShape turnedBox = BoxShape::Make({0, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1});
    // Round contacts come from a right triangle: the hypotenuse is the sum of the radii, one side
    // the sideways offset, the other how far short the centre stops. At the box corner the offsets
    // are 0.2 and 0.2, so the centre stops sqrt(0.25 - 0.04 - 0.04) = 0.412 short and travels 2 -
    // 0.412 = 1.588. The capsule beside the sphere has radii 0.25 + 1 and offset 0.5, hence
    // sqrt(1.5625 - 0.25) = sqrt(1.3125).
    const std::vector<SweepCase> cases = {
        {"ray onto a box face", Sphere({-3, 0.5f, 0.5f}, 0), {1, 0, 0}, kUnitBox, 2.0f, {-1, 0, 0}, {-1, 0.5f, 0.5f}},
        {"sphere onto a box face", Sphere({-3, 0, 0}, 0.5f), {1, 0, 0}, kUnitBox, 1.5f, {-1, 0, 0}, {-1, 0, 0}},
        // 0.3 above the top edge: the sphere touches the edge itself, 0.4 short of it.
        {"sphere onto a box edge",
         Sphere({-3, 1.3f, 0}, 0.5f),
         {1, 0, 0},
         kUnitBox,
         1.6f,
         {-0.8f, 0.6f, 0},
         {-1, 1, 0},
         false},
        {"sphere onto a box corner",
         Sphere({-3, 1.2f, 1.2f}, 0.5f),
         {1, 0, 0},
         kUnitBox,
         2.0f - std::sqrt(0.17f),
         Vector3{-std::sqrt(0.17f), 0.2f, 0.2f} / 0.5f,
         {-1, 1, 1},
         false},
        {"sphere passing just over a box edge",
         Sphere({-3, 1.51f, 0}, 0.5f),
         {1, 0, 0},
         kUnitBox,
         std::nullopt,
         {},
         {}},
        {"sphere onto the edge of a turned box",
         Sphere({-4, 0, 0}, 0.5f),
         {1, 0, 0},
         turnedBox,
         4.0f - sqrt2 - 0.5f,
         {-1, 0, 0},
         {-sqrt2, 0, 0},
         false},
        {"capsule end onto a box face",
         {{-4, 0, 0}, {-3, 0, 0}, 0.5f},
         {1, 0, 0},
         kUnitBox,
         1.5f,
         {-1, 0, 0},
         {-1, 0, 0}},
        {"capsule body along a box edge",
         {{-3, 1.3f, -2}, {-3, 1.3f, 2}, 0.5f},
         {1, 0, 0},
         kUnitBox,
         1.6f,
         {-0.8f, 0.6f, 0},
         kAlongALine,
         false},
        {"capsule body across a capsule body",
         {{-3, -1, 0}, {-3, 1, 0}, 0.25f},
         {1, 0, 0},
         CapsuleShape{{0, 0, -2}, {0, 0, 2}, 0.25f},
         2.5f,
         {-1, 0, 0},
         {-0.25f, 0, 0}},
        {"tilted capsule, ends swapped",
         {{-3, 1, 1}, {-3, -1, -1}, 0.25f},
         {1, 0, 0},
         CapsuleShape{{0, 0, -2}, {0, 0, 2}, 0.25f},
         2.5f,
         {-1, 0, 0},
         {-0.25f, 0, 0}},
        {"capsule body beside a sphere",
         {{-3, -1, 0.5f}, {-3, 1, 0.5f}, 0.25f},
         {1, 0, 0},
         Sphere({0, 0, 0}, 1),
         3.0f - std::sqrt(1.3125f),
         Vector3{-std::sqrt(1.3125f), 0, 0.5f} / 1.25f,
         Vector3{-std::sqrt(1.3125f), 0, 0.5f} / 1.25f},
        {"ray onto a capsule's side",
         Sphere({-3, 0, 0.5f}, 0),
         {1, 0, 0},
         CapsuleShape{{0, -1, 0}, {0, 1, 0}, 1},
         3.0f - std::sqrt(0.75f),
         {-std::sqrt(0.75f), 0, 0.5f},
         {-std::sqrt(0.75f), 0, 0.5f}},
        {"ray onto a capsule's end",
         Sphere({-3, 1.5f, 0}, 0),
         {1, 0, 0},
         CapsuleShape{{0, -1, 0}, {0, 1, 0}, 1},
         3.0f - std::sqrt(0.75f),
         {-std::sqrt(0.75f), 0.5f, 0},
         {-std::sqrt(0.75f), 1.5f, 0}},
        {"ray down onto a triangle",
         Sphere({0.2f, 2, 0.2f}, 0),
         {0, -1, 0},
         kFloorTriangle,
         2.0f,
         {0, 1, 0},
         {0.2f, 0, 0.2f}},
        {"ray up onto a triangle's back",
         Sphere({0.2f, -2, 0.2f}, 0),
         {0, 1, 0},
         kFloorTriangle,
         2.0f,
         {0, -1, 0},
         {0.2f, 0, 0.2f}},
        {"sphere onto a triangle's face",
         Sphere({0.2f, 2, 0.2f}, 0.5f),
         {0, -1, 0},
         kFloorTriangle,
         1.5f,
         {0, 1, 0},
         {0.2f, 0, 0.2f}},
        {"sphere onto a triangle's edge",
         Sphere({-0.3f, 2, 0.5f}, 0.5f),
         {0, -1, 0},
         kFloorTriangle,
         1.6f,
         {-0.6f, 0.8f, 0},
         {0, 0, 0.5f},
         false},
        {"capsule body onto a triangle's edge",
         {{-0.3f, 2, -1}, {-0.3f, 2, 2}, 0.5f},
         {0, -1, 0},
         kFloorTriangle,
         1.6f,
         {-0.6f, 0.8f, 0},
         kAlongALine,
         false},
        {"sphere beside a triangle", Sphere({-0.6f, 2, 0.5f}, 0.5f), {0, -1, 0}, kFloorTriangle, std::nullopt, {}, {}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 d = c.direction.Normalized();
        // `std::visit` picks the overload for the shape the row holds. The limit of 10 carries the
        // casters well past their targets, so an empty result means a miss and not a cast cut
        // short.
        const auto hit = std::visit([&](const auto& target) { return Sweep(c.caster, d, 10.0f, target); }, c.target);
        // Has to be an ASSERT, as the lines below dereference both optionals. It ends the whole
        // test, so rows after a mismatch don't run.
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *c.distance, kTolerance);
        ExpectNear(hit->normal, c.normal.Normalized());
        // Looks at x alone, so a row that leaves the point open must have NaN there.
        if (!std::isnan(c.point.x)) ExpectNear(hit->point, c.point);
        EXPECT_EQ(hit->onFace, c.onFace);
    }
}

// The sphere's front starts at x = -2.5 and the face is at -1, so contact comes at 1.5, between
// the limits 1.49 and 1.51. The ray has 2 to go to the triangle and is stopped at 1.99.
TEST(ExactSweeps, StopAtTheirMaximumDistance) {
    EXPECT_FALSE(Sweep(Sphere({-3, 0, 0}, 0.5f), {1, 0, 0}, 1.49f, kUnitBox));
    EXPECT_TRUE(Sweep(Sphere({-3, 0, 0}, 0.5f), {1, 0, 0}, 1.51f, kUnitBox));
    EXPECT_FALSE(Sweep(Sphere({0.2f, 2, 0.2f}, 0), {0, -1, 0}, 1.99f, kFloorTriangle));
}

TEST(ClosestPoints, SegmentToBoxIsExact) {
    struct Case {
        const char* name;
        Vector3 a;
        Vector3 b;
        float distance;
    };
    const float sqrt2 = std::sqrt(2.0f);
    // In the row over a face, each end is sqrt(4 + 0.25) = 2.06 from the box while the middle is
    // 0.5 from it, so measuring from the ends alone would fail.
    const std::vector<Case> cases = {
        {"beyond a face", {2, 0, 0}, {3, 0, 0}, 1.0f},
        {"towards a corner", {2, 2, 0}, {0, 4, 0}, sqrt2},
        {"through the box", {-2, 0, 0}, {2, 0, 0}, 0.0f},
        {"skew past an edge", {2, 2, -5}, {2, 2, 5}, sqrt2},
        {"over a face, ends beyond it", {-3, 1.5f, 0}, {3, 1.5f, 0}, 0.5f},
        {"a point", {0, 3, 0}, {0, 3, 0}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClosestPair pair = ClosestPointsSegmentBox(c.a, c.b, kUnitBox);
        EXPECT_NEAR(std::sqrt(pair.distanceSquared), c.distance, kTolerance);
        // The two points have to be as far apart as the squared distance stored with them says.
        // Which points they are is left open, since a segment parallel to a face has many equally
        // close pairs.
        EXPECT_NEAR((pair.onFirst - pair.onSecond).Magnitude(), c.distance, kTolerance);
    }
}

TEST(ClosestPoints, SegmentToTriangleAndSegment) {
    EXPECT_NEAR(
        std::sqrt(ClosestPointsSegmentTriangle({0.2f, 0.5f, 0.2f}, {0.2f, 2, 0.2f}, kFloorTriangle).distanceSquared),
        0.5f, kTolerance);
    // Both ends are 1 from the plane, yet the segment pierces the triangle at (0.2, 0, 0.2). The
    // comparison is exact: a crossing has to give 0 itself, not a small remainder.
    EXPECT_EQ(ClosestPointsSegmentTriangle({0.2f, -1, 0.2f}, {0.2f, 1, 0.2f}, kFloorTriangle).distanceSquared, 0.0f);
    // Beside the hypotenuse x + z = 1, lying parallel to it 0.5 / sqrt(2) away.
    EXPECT_NEAR(std::sqrt(ClosestPointsSegmentTriangle({1, 0, 0.5f}, {0.5f, 0, 1}, kFloorTriangle).distanceSquared),
                0.5f / std::sqrt(2.0f), kTolerance);
    // Parallel segments and crossing segments.
    EXPECT_NEAR(std::sqrt(ClosestPointsSegmentSegment({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0}).distanceSquared),
                1.0f, kTolerance);
    // Seen along z the segments cross at the origin, so the closest points are inside both and the
    // gap in z is the distance.
    EXPECT_NEAR(std::sqrt(ClosestPointsSegmentSegment({-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}).distanceSquared),
                2.0f, kTolerance);
}

TEST(ExactOverlaps, SeparateExactlyAtTheBoundary) {
    const float sqrt2 = std::sqrt(2.0f);
    const auto turned = [](Vector3 c, float yaw, Vector3 half) {
        return BoxShape::Make(c, Quaternion::Euler(0, yaw, 0), half);
    };
    struct Case {
        const char* name;
        bool expected;
        // Worked out while the table is built; the loop below only compares.
        bool actual;
    };
    // Near the box corner, 0.3 * sqrt(3) = 0.52 is beyond the radius 0.5 and 0.28 * sqrt(3) =
    // 0.485 within it. The turned box at 0.63 lies (1.26 - 1) / sqrt(2) = 0.184 from the
    // hypotenuse, less than its half size 0.2; at 0.65 it is 0.212 away. Its axis-aligned bounds
    // would still reach the triangle there, so the direction across the hypotenuse has to be
    // tested too.
    const std::vector<Case> cases = {
        {"box and turned box, just touching", true,
         Overlaps(kUnitBox, turned({1 + sqrt2 - 0.01f, 0, 0}, 45, {1, 1, 1}))},
        {"box and turned box, just apart", false, Overlaps(kUnitBox, turned({1 + sqrt2 + 0.01f, 0, 0}, 45, {1, 1, 1}))},
        {"box and box on the diagonal, apart", false,
         Overlaps(kUnitBox, turned({1.72f, 1.72f, 0}, 0, {0.7f, 0.7f, 1}))},
        {"sphere near a box corner, apart", false, Overlaps(Sphere({1.3f, 1.3f, 1.3f}, 0.5f), kUnitBox)},
        {"sphere near a box corner, touching", true, Overlaps(Sphere({1.28f, 1.28f, 1.28f}, 0.5f), kUnitBox)},
        {"capsule over a face", true, Overlaps(CapsuleShape{{-3, 1.49f, 0}, {3, 1.49f, 0}, 0.5f}, kUnitBox)},
        {"capsule above a face", false, Overlaps(CapsuleShape{{-3, 1.51f, 0}, {3, 1.51f, 0}, 0.5f}, kUnitBox)},
        {"capsules crossing apart", false,
         Overlaps(CapsuleShape{{-1, 0, 0}, {1, 0, 0}, 0.5f}, CapsuleShape{{0, -1, 1.01f}, {0, 1, 1.01f}, 0.5f})},
        {"capsules crossing touching", true,
         Overlaps(CapsuleShape{{-1, 0, 0}, {1, 0, 0}, 0.5f}, CapsuleShape{{0, -1, 0.99f}, {0, 1, 0.99f}, 0.5f})},
        {"box resting just above a triangle", false,
         Overlaps(BoxShape::Make({0.3f, 0.51f, 0.3f}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}), kFloorTriangle)},
        {"box sunk just into a triangle", true,
         Overlaps(BoxShape::Make({0.3f, 0.49f, 0.3f}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}), kFloorTriangle)},
        // Past the hypotenuse x + z = 1: a corner in reach, then just out of it.
        {"box corner over the hypotenuse", true,
         Overlaps(turned({0.69f, 0, 0.69f}, 0, {0.2f, 0.2f, 0.2f}), kFloorTriangle)},
        {"box corner past the hypotenuse", false,
         Overlaps(turned({0.71f, 0, 0.71f}, 0, {0.2f, 0.2f, 0.2f}), kFloorTriangle)},
        {"turned box face on the hypotenuse", true,
         Overlaps(turned({0.63f, 0, 0.63f}, 45, {0.2f, 0.2f, 0.2f}), kFloorTriangle)},
        {"turned box face past the hypotenuse", false,
         Overlaps(turned({0.65f, 0, 0.65f}, 45, {0.2f, 0.2f, 0.2f}), kFloorTriangle)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// The normal is the way the first shape leaves the second, and the depth is how far it has to go.
// At y = 1.3 the sphere's lowest point is at 0.8, which is 0.2 below the top face.
TEST(ExactOverlaps, PenetrationPointsTheShortestWayOut) {
    const auto shallow = Penetration(Sphere({0, 1.3f, 0}, 0.5f), kUnitBox, 1e-4f);
    ASSERT_TRUE(shallow);
    ExpectNear(shallow->normal, {0, 1, 0});
    EXPECT_NEAR(shallow->depth, 0.2f, kTolerance);

    // The centre is inside the box now. The top face is 0.2 from it and the nearest side 0.8, so
    // the way out is up: 0.2 to bring the centre to the face, plus the radius 0.5.
    const auto deep = Penetration(Sphere({0.2f, 0.8f, 0}, 0.5f), kUnitBox, 1e-4f);
    ASSERT_TRUE(deep);
    ExpectNear(deep->normal, {0, 1, 0});
    EXPECT_NEAR(deep->depth, 0.7f, kTolerance);

    // A bare touch, with the centre exactly one radius above the face, is no penetration.
    EXPECT_FALSE(Penetration(Sphere({0, 1.5f, 0}, 0.5f), kUnitBox, 1e-4f));
    // The sphere straddles the triangle's plane and leaves on the side its centre is on, by 0.5 -
    // 0.3 = 0.2.
    const auto crossing = Penetration(Sphere({0.2f, 0.3f, 0.2f}, 0.5f), kFloorTriangle, 1e-4f);
    ASSERT_TRUE(crossing);
    ExpectNear(crossing->normal, {0, 1, 0});
    EXPECT_NEAR(crossing->depth, 0.2f, kTolerance);
}

}  // namespace
}  // namespace engine::physics_detail
