// The static geometry handed to the navigation mesh: which colliders, and closed, outward-facing
// triangle sets for the primitive shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/tests/physics_scene.h"

namespace engine::physics_test {
namespace {

// For a closed surface wound outwards the area vectors sum to zero and the enclosed volume
// (divergence theorem) is positive.
struct SurfaceSums {
    Vector3 area;
    float volume = 0.0f;
};

SurfaceSums Sums(const std::vector<Vector3>& corners) {
    SurfaceSums sums;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Vector3 n = Vector3::Cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]);
        sums.area += n * 0.5f;
        sums.volume += Vector3::Dot(corners[i], n) / 6.0f;
    }
    return sums;
}

TEST(StaticTriangles, PrimitivesAreClosedAndWoundOutwards) {
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&)> build;
        std::size_t triangles;
        float volume;
        float tolerance;
    };
    const std::vector<Case> cases = {
        {"box",
         [](PhysicsScene& s) {
             s.Box("Box", {1, 2, 3}, {2, 4, 6}, Quaternion::Euler(10, 20, 30));
         },
         12, 48, 1e-3f},
        {"scaled box",
         [](PhysicsScene& s) {
             s.Box("Box", {1, 2, 3}, {1, 1, 1}).transform().SetLocalScale({2, 3, 4});
         },
         12, 24, 1e-3f},
        // Tessellated round shapes come a little inside the true volume.
        {"sphere",
         [](PhysicsScene& s) {
             s.Sphere("Ball", {0, 5, 0}, 1);
         },
         0, 4.18879f, 0.35f},
        {"capsule",
         [](PhysicsScene& s) {
             s.Capsule("Pill", {0, 0, 0}, 0.5f, 3);
         },
         0, 2.15984f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        c.build(scene);
        const std::vector<Vector3> corners = scene.world.CollectStaticTriangles(kAllLayers);
        ASSERT_EQ(corners.size() % 3, 0u);
        if (c.triangles > 0) {
            EXPECT_EQ(corners.size(), c.triangles * 3);
        }
        const SurfaceSums sums = Sums(corners);
        EXPECT_NEAR(sums.area.Magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR(sums.volume, c.volume, c.tolerance);
    }
}

TEST(StaticTriangles, OnlyEnabledSolidStaticCollidersOfTheMask) {
    PhysicsScene scene;
    scene.Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Quaternion::Identity(), 1);
    scene.Box("Other layer", {0, 5, 0}, {1, 1, 1}, Quaternion::Identity(), 2);
    scene.Box("Trigger", {0, 5, 0}, {1, 1, 1}, Quaternion::Identity(), 1).GetComponent<Collider>()->SetIsTrigger(true);
    scene.Box("Disabled", {0, 5, 0}, {1, 1, 1}, Quaternion::Identity(), 1).GetComponent<Collider>()->SetEnabled(false);
    scene.Box("Falling", {0, 5, 0}, {1, 1, 1}, Quaternion::Identity(), 1).AddComponent<Rigidbody>();
    scene.Box("Platform", {0, 5, 0}, {1, 1, 1}, Quaternion::Identity(), 1)
        .AddComponent<Rigidbody>()
        .SetIsKinematic(true);
    scene.Character({0, 0, 0}).gameObject().SetLayer(1);
    scene.Mesh("Ramp", {3, 0, 0}, {{0, 0, 0}, {0, 1, 1}, {1, 0, 0}}, 1);

    const std::vector<Vector3> corners = scene.world.CollectStaticTriangles(LayerBit(1));
    // The floor, the kinematic platform, and the mesh's one triangle, moved to where it is.
    ASSERT_EQ(corners.size(), (12 + 12 + 1) * 3);
    const std::vector<Vector3> ramp(corners.end() - 3, corners.end());
    EXPECT_EQ(ramp, (std::vector<Vector3>{{3, 0, 0}, {3, 1, 1}, {4, 0, 0}}));
    // The floor's top faces point up.
    int up = 0;
    for (std::size_t i = 0; i < 36; i += 3) {
        const Vector3 n = Vector3::Cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]).Normalized();
        if (n.y > 0.999f && corners[i].y > -0.01f) ++up;
    }
    EXPECT_EQ(up, 2);
    EXPECT_TRUE(scene.world.CollectStaticTriangles(0).empty());
}

}  // namespace
}  // namespace engine::physics_test
