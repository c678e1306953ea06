/*
 * Bakes small box scenes and checks what comes out: the walkable surface, the area types on it,
 * the connections between surfaces and the log lines for bad input. An input is built from
 * triangles and area volumes, baked, and then probed with SamplePosition or FindPath. The failure
 * test bakes through a NavigationModule instead of NavMesh::Bake, because only a module has an
 * earlier mesh to keep. Where a log line is expected, a CapturingLogSink is created before the
 * bake, so that it is listening when the line is written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/tests/nav_test_scenes.h"

namespace engine {
namespace {

using nav_test::AddFloor;
using nav_test::OpenFloor;

TEST(NavMeshBake, FloorBakesIntoOneWalkableTile) {
    const std::unique_ptr<NavMesh> mesh = NavMesh::Bake(OpenFloor());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->stats().tiles, 1);
    EXPECT_GT(mesh->stats().polygons, 0);
    const NavMeshHit hit = mesh->SamplePosition({3.0f, 0.0f, -2.0f}, 0.5f);
    ASSERT_TRUE(hit.found);
    EXPECT_NEAR(hit.position.x, 3.0f, 1e-4f);
    // Height gets a wider tolerance than x, because the baked surface may lie slightly off the
    // floor's top.
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    EXPECT_EQ(hit.area, kNavAreaWalkable);
    // The walkable surface keeps the agent's radius from the floor's edge.
    EXPECT_FALSE(mesh->SamplePosition({9.9f, 0.0f, 0.0f}, 0.1f).found);
    // The floor ends at x = 10 and the mesh 0.3 m before it, at 9.7. The probe above reaches only
    // to 9.9 - 0.1 = 9.8 and misses, while 9.5 already lies on the mesh.
    EXPECT_TRUE(mesh->SamplePosition({9.5f, 0.0f, 0.0f}, 0.1f).found);
}

TEST(NavMeshBake, NothingToWalkFailsWithAReasonAndKeepsThePreviousMesh) {
    struct Case {
        const char* name;
        NavMeshBuildInput input;
        const char* reason;
    };
    // The wall's top is level but only 0.3 m wide, so keeping an agent radius of 0.3 m from both
    // long edges leaves no surface.
    NavMeshBuildInput wallOnly;
    AppendBoxTriangles(wallOnly.triangles, {0.0f, 1.5f, 0.0f}, {0.3f, 3.0f, 10.0f});
    // A single NaN coordinate must be enough to refuse the input, although the rest of the
    // triangle is finite.
    NavMeshBuildInput nonFinite;
    nonFinite.triangles = {{NAN, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    const std::vector<Case> cases = {
        {"empty", {}, "no triangles"},
        {"non-finite", nonFinite, "non-finite"},
        {"only a thin wall", wallOnly, "nothing in the input is walkable"},
    };
    Engine engine;
    NavigationModule& navigation = nav_test::Navigation(engine);
    ASSERT_TRUE(navigation.Bake(OpenFloor()));
    // Kept as a plain address: the check in the loop is that a failed bake leaves this very object
    // in place, not an equal copy.
    const NavMesh* previous = navigation.navMesh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sink for each case, so a line logged by an earlier case cannot satisfy this one.
        CapturingLogSink log;
        EXPECT_FALSE(navigation.Bake(c.input));
        // The reason may come at either level; the line saying that the old mesh is kept must be
        // an error.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason) || log.Contains(LogLevel::Error, c.reason));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the previous mesh stays"));
        EXPECT_EQ(navigation.navMesh(), previous);
    }
}

TEST(NavMeshBake, OutOfRangeSettingsFallBackToDefaultsWithAWarning) {
    struct Case {
        const char* field;
        NavMeshBakeSettings settings;
    };
    // Starts from default settings and changes one field, so a warning in a case can be traced to
    // that field alone.
    const auto with = [](auto change) {
        NavMeshBakeSettings settings;
        change(settings);
        return settings;
    };
    const std::vector<Case> cases = {
        {"agentRadius", with([](NavMeshBakeSettings& s) { s.agentRadius = -1.0f; })},
        {"agentHeight", with([](NavMeshBakeSettings& s) { s.agentHeight = 0.0f; })},
        {"maxClimb", with([](NavMeshBakeSettings& s) { s.maxClimb = NAN; })},
        {"maxSlope", with([](NavMeshBakeSettings& s) { s.maxSlope = 90.0f; })},
        {"cellSize", with([](NavMeshBakeSettings& s) { s.cellSize = 0.0f; })},
        {"cellHeight", with([](NavMeshBakeSettings& s) { s.cellHeight = INFINITY; })},
        {"tileSize", with([](NavMeshBakeSettings& s) { s.tileSize = 0.5f; })},
        {"minRegionArea", with([](NavMeshBakeSettings& s) { s.minRegionArea = -3.0f; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        CapturingLogSink log;
        const std::unique_ptr<NavMesh> mesh = NavMesh::Bake(OpenFloor(), c.settings);
        ASSERT_NE(mesh, nullptr);
        // The trailing space makes the match end with the field's name, so a longer word that
        // begins the same way does not count.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(c.field) + " "));
        // A bake that had used the bad value could still return a mesh, so the origin is sampled
        // to show that the floor is really there.
        EXPECT_TRUE(mesh->SamplePosition(Vector3::Zero(), 0.2f).found);
    }
}

// A platform beside the floor, reached by a step or a ramp: the bake settings decide whether a
// path onto it exists.
TEST(NavMeshBake, ClimbAndSlopeLimitsDecideWhatConnects) {
    struct Case {
        const char* name;
        float stepHeight;    // 0: reached by a ramp instead
        // Angle from the horizontal, read only when stepHeight is 0.
        float rampDegrees;
        NavPathStatus expected;
    };
    const std::vector<Case> cases = {
        {"step 0.3 m", 0.3f, 0.0f, NavPathStatus::Complete},
        {"step 0.6 m", 0.6f, 0.0f, NavPathStatus::Partial},
        {"ramp 30 degrees", 0.0f, 30.0f, NavPathStatus::Complete},
        {"ramp 60 degrees", 0.0f, 60.0f, NavPathStatus::Partial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshBuildInput input;
        AddFloor(input, Vector3::Zero(), 20.0f, 10.0f);
        // Ramp cases use a 1 m platform. That is higher than the 0.6 m step that already fails, so
        // only the ramp can connect it to the floor.
        const float height = c.stepHeight > 0.0f ? c.stepHeight : 1.0f;
        // The box spans x from 3 to 9 and z from -3 to 3, standing on the floor with its top at
        // `height`.
        AppendBoxTriangles(input.triangles, {6.0f, height * 0.5f, 0.0f}, {6.0f, height, 6.0f});
        if (c.stepHeight == 0.0f) {
            const float radians = c.rampDegrees * 3.14159265f / 180.0f;
            // The ramp must end at the platform's edge, x = 3, so its foot lies height /
            // tan(angle) before it: 30 degrees gives 3 - 1.73 = 1.27, and 60 degrees gives 3 -
            // 0.58 = 2.42.
            const Vector3 foot{3.0f - height / std::tan(radians), 0.0f, 0.0f};
            const Vector3 top{3.0f, height, 0.0f};
            const Vector3 along = (top - foot).Normalized();
            // `along` turned a quarter turn in the xy plane, which points up out of the ramp.
            const Vector3 normal{-along.y, along.x, 0.0f};
            const float thickness = 0.2f;
            // The box's centre is moved down by half its thickness, so that its upper face, not
            // its middle, runs from foot to top. The extra 0.05 m of length makes the ends overlap
            // the floor and the platform instead of just touching them.
            AppendBoxTriangles(input.triangles, (foot + top) * 0.5f - normal * (thickness * 0.5f),
                               {Vector3::Distance(foot, top) + 0.05f, thickness, 4.0f},
                               Quaternion::FromToRotation(Vector3::Right(), along));
        }
        const std::unique_ptr<NavMesh> mesh = NavMesh::Bake(input);
        ASSERT_NE(mesh, nullptr);
        const NavMeshHit start = mesh->SamplePosition({-6.0f, 0.0f, 0.0f}, 0.5f);
        const NavMeshHit end = mesh->SamplePosition({7.0f, height, 0.0f}, 0.5f);
        // Both ends must be on the mesh; otherwise a path that is not complete would say nothing
        // about the connection between them.
        ASSERT_TRUE(start.found && end.found);
        const NavPath path = mesh->FindPath(start.position, end.position, {});
        EXPECT_EQ(path.status, c.expected);
    }
}

TEST(NavMeshBake, AreaVolumesMarkTheSurfaceInsideTheirRotatedBox) {
    NavMeshBuildInput input = OpenFloor();
    // A strip 6 m x 1 m along the diagonal x = z.
    input.areaVolumes.push_back({Vector3::Zero(), {1.0f, 2.0f, 6.0f}, Quaternion::Euler(0.0f, 45.0f, 0.0f), 5});
    // A later volume wins where they overlap.
    input.areaVolumes.push_back({{-2.0f, 0.0f, -2.0f}, {1.0f, 2.0f, 1.0f}, Quaternion::Identity(), 6});
    // A not-walkable block, kept the agent's radius away.
    input.areaVolumes.push_back({{5.0f, 0.0f, -5.0f}, {2.0f, 2.0f, 2.0f}, Quaternion::Identity(), kNavAreaNotWalkable});
    // Ignored with a warning.
    input.areaVolumes.push_back({Vector3::Zero(), {1.0f, 1.0f, 1.0f}, Quaternion::Identity(), kNavAreaCount});
    CapturingLogSink log;
    const std::unique_ptr<NavMesh> mesh = NavMesh::Bake(input);
    ASSERT_NE(mesh, nullptr);
    // Volumes are counted from 0 in the order they were added, so 3 is the last one. Its area, 16,
    // is kNavAreaCount, the first value past the valid areas.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "area volume 3 has area 16"));

    struct Probe {
        Vector3 point;
        int area;  // -1: no mesh there
    };
    // The strip reaches 3 m from the origin along the diagonal and 0.5 m across it. (1.2, 1.2) is
    // 1.7 m along it and inside; (1.2, -1.2) is 1.7 m across it and outside. The block starts at x
    // = 4, so the mesh ends at 3.7: the probe at 3.9 reaches only to 3.8, while 3.5 is on the
    // mesh.
    const std::vector<Probe> probes = {
        {{1.2f, 0.0f, 1.2f}, 5},            // on the diagonal
        {{1.2f, 0.0f, -1.2f}, kNavAreaWalkable},  // inside the strip's bounding box, outside the strip
        {{-2.0f, 0.0f, -2.0f}, 6},
        {{5.0f, 0.0f, -5.0f}, -1},
        {{3.9f, 0.0f, -5.0f}, -1},          // within the radius of the block
        {{3.5f, 0.0f, -5.0f}, kNavAreaWalkable},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.point.x << ", " << probe.point.z);
        const NavMeshHit hit = mesh->SamplePosition(probe.point, 0.1f);
        // A miss becomes -1, so one comparison covers both whether there is mesh and which area it
        // has.
        EXPECT_EQ(hit.found ? hit.area : -1, probe.area);
    }
}

TEST(NavMeshBake, BoxTrianglesFaceOutward) {
    std::vector<Vector3> triangles;
    const Vector3 center{1.0f, 2.0f, 3.0f};
    // Uneven sides, an offset centre and a turn about two axes keep a wrong winding from being
    // hidden by symmetry.
    AppendBoxTriangles(triangles, center, {2.0f, 1.0f, 4.0f}, Quaternion::Euler(10.0f, 30.0f, 0.0f));
    // Six faces of two triangles, with three vertices each.
    ASSERT_EQ(triangles.size(), 36u);
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        // The cross product's direction follows the vertex order; swapping two vertices would
        // reverse it.
        const Vector3 normal = Vector3::Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]);
        const Vector3 middle = (triangles[i] + triangles[i + 1] + triangles[i + 2]) / 3.0f;
        // A box is convex and its centre lies inside, so an outward normal has a positive dot
        // product with the line from the centre to the triangle.
        EXPECT_GT(Vector3::Dot(normal, middle - center), 0.0f) << "triangle " << i / 3;
    }
}

}  // namespace
}  // namespace engine
