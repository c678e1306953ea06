#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/navigation/tests/nav_test_scenes.h"

namespace engine {
namespace {

// The floor is 20 x 20 m with its top at y = 0; its walkable edge is 0.3 m in from x = 10.
TEST(SamplePosition, FindsTheNearestPointWithinAStraightLineDistance) {
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        NavAreaMask mask;
        bool found;
        Vector3 expected;
    };
    // From x = 11 the edge at 9.7 is 1.3 m away, between the limits 1.5 and 1.0. A point 1.5 m
    // above the floor is likewise found with 2.0 and missed with 1.0.
    const std::vector<Case> cases = {
        {"on the floor", {2.0f, 0.0f, 2.0f}, 0.5f, kNavAllAreas, true, {2.0f, 0.0f, 2.0f}},
        {"above, in reach", {2.0f, 1.5f, 2.0f}, 2.0f, kNavAllAreas, true, {2.0f, 0.0f, 2.0f}},
        {"above, out of reach", {2.0f, 1.5f, 2.0f}, 1.0f, kNavAllAreas, false, {}},
        {"below the floor", {-3.0f, -1.0f, 1.0f}, 1.5f, kNavAllAreas, true, {-3.0f, 0.0f, 1.0f}},
        {"past the edge, in reach", {11.0f, 0.0f, 0.0f}, 1.5f, kNavAllAreas, true, {9.7f, 0.0f, 0.0f}},
        {"past the edge, out of reach", {11.0f, 0.0f, 0.0f}, 1.0f, kNavAllAreas, false, {}},
        // 1.1 m across and 1 m up: 1.49 m away in 3D, more than either distance alone.
        {"diagonal, in reach", {10.8f, 1.0f, 0.0f}, 1.6f, kNavAllAreas, true, {9.7f, 0.0f, 0.0f}},
        {"diagonal, out of reach", {10.8f, 1.0f, 0.0f}, 1.4f, kNavAllAreas, false, {}},
        {"area excluded by the mask", {2.0f, 0.0f, 2.0f}, 5.0f, ~NavAreaBit(kNavAreaWalkable), false, {}},
    };
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    NavigationModule& navigation = nav_test::Navigation(*engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMeshHit hit = navigation.SamplePosition(c.point, c.maxDistance, c.mask);
        ASSERT_EQ(hit.found, c.found);
        // A miss has no position to compare.
        if (!c.found) continue;
        // The tolerance allows for a baked surface and edge that lie slightly off the exact
        // geometry.
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.1f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.1f);
        // Measured to the point returned, not to the expected one, so the bake's inaccuracy
        // cancels out and the tolerance can be tight.
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
    }
}

// Two levels: the 20 x 20 m floor at y = 0 and, 3 m above its middle, a 6 x 6 m slab whose
// walkable edge is about 0.4 m in from x = 3 (the voxels round it). Polygons far across the
// ground from a point are passed over only when that alone puts them farther than the nearest
// found so far: a point between the levels, or beside the slab, still gets the truly nearest.
TEST(SamplePosition, FindsTheNearestOfStackedLevels) {
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"between the levels, nearer the slab", {0.5f, 2.0f, 0.5f}, 5.0f, {0.5f, 3.0f, 0.5f}},
        {"between the levels, nearer the floor", {0.5f, 1.0f, 0.5f}, 5.0f, {0.5f, 0.0f, 0.5f}},
        {"beside the slab, level with it", {3.3f, 3.1f, 0.0f}, 5.0f, {2.62f, 3.0f, 0.0f}},
        {"beside the slab, level with it, near search", {3.3f, 3.1f, 0.0f}, 1.0f, {2.62f, 3.0f, 0.0f}},
        {"beside the slab, low", {3.3f, 0.4f, 0.0f}, 5.0f, {3.3f, 0.0f, 0.0f}},
        {"above the slab's edge", {2.6f, 4.5f, 2.6f}, 5.0f, {2.6f, 3.0f, 2.6f}},
        {"far out on the floor", {8.0f, 0.5f, -8.0f}, 5.0f, {8.0f, 0.0f, -8.0f}},
        {"just above the floor", {-6.0f, 0.05f, 6.0f}, 5.0f, {-6.0f, 0.0f, 6.0f}},
        {"just off the slab's edge", {2.7f, 2.95f, 0.0f}, 5.0f, {2.62f, 3.0f, 0.0f}},
        {"a little farther off it", {3.0f, 2.85f, 0.0f}, 5.0f, {2.62f, 3.0f, 0.0f}},
    };
    NavMeshBuildInput input = nav_test::OpenFloor();
    nav_test::AddFloor(input, {0.0f, 3.0f, 0.0f}, 6.0f, 6.0f);
    const auto engine = nav_test::EngineWithMesh(input);
    NavigationModule& navigation = nav_test::Navigation(*engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMeshHit hit = navigation.SamplePosition(c.point, c.maxDistance);
        ASSERT_TRUE(hit.found);
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.1f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.1f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
    }
}

TEST(SamplePosition, BadQueriesAndAMissingMeshFindNothingWithAWarning) {
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
    };
    const std::vector<Case> cases = {
        {"non-finite point", {NAN, 0.0f, 0.0f}, 1.0f},
        {"negative distance", {0.0f, 0.0f, 0.0f}, -1.0f},
        {"distance not a number", {0.0f, 0.0f, 0.0f}, NAN},
    };
    // A mesh is present, so a miss in the loop can only come from the bad argument.
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingLogSink log;
        EXPECT_FALSE(nav_test::Navigation(*engine).SamplePosition(c.point, c.maxDistance).found);
        // The warning has to name the query, so a reader of the log can tell which call was wrong.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "SamplePosition"));
    }
    // An infinite distance is as good as a very large one.
    EXPECT_TRUE(nav_test::Navigation(*engine).SamplePosition({0.0f, 50.0f, 0.0f}, INFINITY).found);

    // Nothing is baked here and the query itself is valid, which leaves the missing mesh as the
    // only cause.
    Engine bare;
    CapturingLogSink log;
    EXPECT_FALSE(nav_test::Navigation(bare).SamplePosition(Vector3::Zero(), 1.0f).found);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no navigation mesh"));
}

}  // namespace
}  // namespace engine
