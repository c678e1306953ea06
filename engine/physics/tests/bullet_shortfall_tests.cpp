// Why some queries are our own code: what Bullet itself answers in these cases, next to what the
// physics world answers. If a Bullet update ever fixes one, its first expectation fails and the
// case can be looked at again.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/tests/physics_scene.h"

namespace engine::physics_test {
namespace {

// Bullet's own sweep of a sphere against a lone 2 m box at the origin.
struct BulletSweep {
    BulletSweep() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
        object.setCollisionShape(&box);
        world.addCollisionObject(&object);
        world.updateAabbs();
    }
    // Distance to the first contact, or -1 for none.
    float Distance(Vector3 from, Vector3 to, float radius) {
        btSphereShape sphere(radius);
        const btVector3 a(from.x, from.y, from.z);
        const btVector3 b(to.x, to.y, to.z);
        btCollisionWorld::ClosestConvexResultCallback result(a, b);
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), a),
                              btTransform(btQuaternion::getIdentity(), b), result);
        return result.hasHit() ? result.m_closestHitFraction * (b - a).length() : -1.0f;
    }
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btBoxShape box{btVector3(1, 1, 1)};
    btCollisionObject object;
};

TEST(BulletShortfalls, ItsSweepsRoundBoxEdgesByTheirMargin) {
    BulletSweep bullet;
    PhysicsScene scene;
    scene.Box("Box", Vector3::Zero(), {2, 2, 2});
    struct Case {
        const char* name;
        Vector3 from;
        float exact;  // worked out by hand
    };
    const std::vector<Case> cases = {
        // 0.45 above the top edge, a 0.5 sphere meets it sqrt(0.5^2 - 0.45^2) short of it.
        {"high over an edge", {-3, 1.45f, 0}, 2.0f - std::sqrt(0.25f - 0.2025f)},
        {"on an edge", {-3, 1.3f, 0}, 1.6f},
        {"on a corner", {-3, 1.2f, 1.2f}, 2.0f - std::sqrt(0.17f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float theirs = bullet.Distance(c.from, c.from + Vector3{10, 0, 0}, 0.5f);
        EXPECT_GT(std::fabs(theirs - c.exact), 0.01f) << "Bullet: " << theirs;
        const auto ours =
            scene.world.SphereCast(c.from, 0.5f, {1, 0, 0}, 10, kAllLayers, QueryTriggerInteraction::Ignore);
        ASSERT_TRUE(ours);
        EXPECT_NEAR(ours->distance, c.exact, 1e-4f);
    }
}

TEST(BulletShortfalls, ItsSweepsTreatStartOverlapsInconsistently) {
    BulletSweep bullet;
    // Both spheres start overlapping the box; Bullet reports one at distance 0 and misses the other.
    EXPECT_EQ(bullet.Distance({0, 0, 0}, {10, 0, 0}, 0.5f), 0.0f);
    EXPECT_EQ(bullet.Distance({-1.3f, 0, 0}, {-11.3f, 0, 0}, 0.5f), -1.0f);
    // Ours: every start overlap at distance 0 in the all-hits form, none in the first-hit form.
    PhysicsScene scene;
    scene.Box("Box", Vector3::Zero(), {2, 2, 2});
    for (const auto& [from, direction] :
         {std::pair{Vector3{0, 0, 0}, Vector3{1, 0, 0}}, std::pair{Vector3{-1.3f, 0, 0}, Vector3{-1, 0, 0}}}) {
        const auto all =
            scene.world.SphereCastAll(from, 0.5f, direction, 10, kAllLayers, QueryTriggerInteraction::Ignore);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].distance, 0.0f);
        EXPECT_EQ(all[0].normal, -direction);
        EXPECT_FALSE(scene.world.SphereCast(from, 0.5f, direction, 10, kAllLayers, QueryTriggerInteraction::Ignore));
    }
}

}  // namespace
}  // namespace engine::physics_test
