// Casts and overlaps through the physics world: start overlaps, one hit per collider, order,
// layer masks, trigger mode, disabled colliders, and colliders that follow their transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/tests/physics_scene.h"

namespace engine::physics_test {
namespace {

// Slack for distances and points that come out of floating-point geometry, a tenth of a
// millimetre. Values the queries set by rule, such as distance 0 and the reversed direction of a
// start overlap, are compared exactly instead.
constexpr float kTolerance = 1e-4f;
constexpr auto kCollide = QueryTriggerInteraction::Collide;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;

// Keeps the order of the hits, so comparing the result with a list of names checks the order and
// the number of hits as well as which colliders were met. A hit whose collider has been destroyed
// shows as "?" and is not dereferenced.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider ? hit.collider->gameObject().name() : "?");
    return names;
}

// The same for overlap results. These are plain pointers with no empty state to test, so call it
// while the colliders still exist.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(collider->gameObject().name());
    return names;
}

// Along +z from the origin: a box around the start, a box, a two-triangle mesh wall and a sphere.
class CastScene : public ::testing::Test {
protected:
    // Sizes are full edge lengths, so along the z axis the first box covers -1 to 1 and the second
    // 4 to 6. The wall lies at z = 8 and the sphere begins at z = 10.
    CastScene() {
        scene.Box("Around start", {0, 0, 0}, {2, 2, 2});
        scene.Box("Box", {0, 0, 5}, {2, 2, 2});
        // The two triangles share the diagonal through the wall's centre, which is where the ray
        // passes, so a hit counted per triangle would show up as a duplicate. They are wound to
        // face +z, away from the start, so the casts also have to meet a mesh from behind.
        scene.Mesh("Mesh wall", {0, 0, 8}, {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
        scene.Sphere("Sphere", {0, 0, 11}, 1.0f);
    }
    PhysicsScene scene;
};

// One cast in both its forms, so that a test can run the same expectations over every shape. The
// expected distance to a surface at z is z - reach: for the face at 4, a reach of 0.5 gives 3.5.
struct CastCase {
    std::string name;
    std::function<std::vector<RaycastHit>(PhysicsWorld&)> all;
    std::function<std::optional<RaycastHit>(PhysicsWorld&)> first;
    float reach;  // of the cast's shape along +z beyond its centre line
};

// The lambdas copy the origin and the direction, because they run after this function has
// returned.
std::vector<CastCase> CastsAlongZ() {
    const Vector3 o{0, 0, 0};
    const Vector3 d{0, 0, 1};
    return {
        {"ray", [=](PhysicsWorld& w) { return w.RaycastAll(o, d, 20, kAllLayers, kCollide); },
         [=](PhysicsWorld& w) { return w.Raycast(o, d, 20, kAllLayers, kCollide); }, 0.0f},
        {"sphere", [=](PhysicsWorld& w) { return w.SphereCastAll(o, 0.5f, d, 20, kAllLayers, kCollide); },
         [=](PhysicsWorld& w) { return w.SphereCast(o, 0.5f, d, 20, kAllLayers, kCollide); }, 0.5f},
        {"capsule across the path",
         [=](PhysicsWorld& w) {
             // Lying along x, the capsule extends beyond its centre line only by its radius, so
             // its reach is 0.5 like the sphere's.
             return w.CapsuleCastAll({-0.5f, 0, 0}, {0.5f, 0, 0}, 0.5f, d, 20, kAllLayers, kCollide);
         },
         [=](PhysicsWorld& w) {
             return w.CapsuleCast({-0.5f, 0, 0}, {0.5f, 0, 0}, 0.5f, d, 20, kAllLayers, kCollide);
         },
         0.5f},
        {"capsule along the path",
         [=](PhysicsWorld& w) {
             return w.CapsuleCastAll({0, 0, -0.5f}, {0, 0, 0.5f}, 0.5f, d, 20, kAllLayers, kCollide);
         },
         [=](PhysicsWorld& w) {
             // The ends are swapped compared with the all-hits form above, so both orders are
             // covered with the axis along the path. The reach is half the segment plus the
             // radius, 0.5 + 0.5 = 1.
             return w.CapsuleCast({0, 0, 0.5f}, {0, 0, -0.5f}, 0.5f, d, 20, kAllLayers, kCollide);
         },
         1.0f},
    };
}

// Four shapes share one set of expectations, shifted by their reach. The capsule along the path,
// for instance, meets the box at 3, the wall at 7 and the sphere at 9.
TEST_F(CastScene, AllHitsGiveOneHitPerColliderInDistanceOrderWithStartOverlapsAtZero) {
    for (const CastCase& c : CastsAlongZ()) {
        SCOPED_TRACE(c.name);
        const std::vector<RaycastHit> hits = c.all(scene.world);
        // An assertion that stops the test, since the lines below index four hits.
        ASSERT_EQ(Names(hits), (std::vector<std::string>{"Around start", "Box", "Mesh wall", "Sphere"}));
        // The collider around the start.
        EXPECT_EQ(hits[0].distance, 0.0f);
        EXPECT_EQ(hits[0].point, Vector3::Zero());
        EXPECT_EQ(hits[0].normal, (Vector3{0, 0, -1}));
        // The others where the cast's front meets them.
        EXPECT_NEAR(hits[1].distance, 4.0f - c.reach, kTolerance);
        // The contact lies on the box's near face at z = 4 whatever the shape, while the distance
        // changes with the reach: the point is where the surface was met, not where the shape's
        // centre stopped.
        EXPECT_NEAR(hits[1].point.z, 4.0f, kTolerance);
        EXPECT_NEAR(hits[1].normal.z, -1.0f, kTolerance);
        EXPECT_NEAR(hits[2].distance, 8.0f - c.reach, kTolerance);
        EXPECT_NEAR(hits[3].distance, 10.0f - c.reach, kTolerance);
    }
}

// The distance expected here is the one the all-hits form gives for its second hit, so the two
// forms must agree once the start overlap is left out.
TEST_F(CastScene, FirstHitSkipsCollidersAroundTheStart) {
    for (const CastCase& c : CastsAlongZ()) {
        SCOPED_TRACE(c.name);
        const auto hit = c.first(scene.world);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), "Box");
        EXPECT_NEAR(hit->distance, 4.0f - c.reach, kTolerance);
    }
}

TEST_F(CastScene, MaximumDistanceAndDirectionLength) {
    // The direction is normalised: distances stay in metres however long it is.
    const auto hit = scene.world.Raycast({0, 0, 0}, {0, 0, 25}, 20, kAllLayers, kCollide);
    // The near face is at 4 m. With a direction 25 long, a distance left in units of that
    // direction would come out as 0.16.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, kTolerance);
    // The limit of 7.9 ends just short of the wall at 8. The start overlap still counts, at
    // distance 0.
    EXPECT_EQ(Names(scene.world.RaycastAll({0, 0, 0}, {0, 0, 1}, 7.9f, kAllLayers, kCollide)),
              (std::vector<std::string>{"Around start", "Box"}));
    // An infinite maximum distance is a valid argument and finds all four colliders.
    EXPECT_EQ(scene.world.RaycastAll({0, 0, 0}, {0, 0, 1}, math::kInfinity, kAllLayers, kCollide).size(), 4u);
}

// Results must not depend on the order in which the search happens to visit colliders, so a tie
// needs a fixed rule. The box created first is expected first.
TEST(Queries, EqualDistancesAreOrderedByInstanceId) {
    PhysicsScene scene;
    // Created right to left; both faces are 3 m ahead.
    scene.Box("Right", {1, 0, 4}, {1, 2, 2});
    scene.Box("Left", {-1, 0, 4}, {1, 2, 2});
    // The two boxes mirror each other about the path, with their inner edges 0.5 to either side. A
    // sphere of radius 1.5 meets both edges at 3 - sqrt(1.5^2 - 0.5^2), about 1.586, so distance
    // cannot separate them.
    const auto hits = scene.world.SphereCastAll({0, 0, 0}, 1.5f, {0, 0, 1}, 10, kAllLayers, kCollide);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Right", "Left"}));
    // The single-hit form has to settle the tie the same way, or it would disagree with the front
    // of the all-hits list.
    const auto first = scene.world.SphereCast({0, 0, 0}, 1.5f, {0, 0, 1}, 10, kAllLayers, kCollide);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider->gameObject().name(), "Right");
    EXPECT_EQ(Names(scene.world.OverlapSphere({0, 0, 4}, 2, kAllLayers, kCollide)),
              (std::vector<std::string>{"Right", "Left"}));
}

// The trigger fills z = 2.5 to 3.5 on layer 3 and the solid box z = 5.5 to 6.5 on layer 5. A
// collider is found only when it passes both the mask and the trigger mode, which is why the fifth
// case is empty although its layer matches.
TEST(Queries, LayerMaskAndTriggerMode) {
    PhysicsScene scene;
    scene.Box("Trigger", {0, 0, 3}, {2, 2, 1}, Quaternion::Identity(), 3)
        .GetComponent<BoxCollider>()
        ->SetIsTrigger(true);
    scene.Box("Solid", {0, 0, 6}, {2, 2, 1}, Quaternion::Identity(), 5);
    struct Case {
        const char* name;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"everything", kAllLayers, kCollide, {"Trigger", "Solid"}},
        {"triggers ignored", kAllLayers, kIgnore, {"Solid"}},
        {"the trigger's layer only", LayerBit(3), kCollide, {"Trigger"}},
        {"the solid's layer only", LayerBit(5), kCollide, {"Solid"}},
        {"the trigger's layer, triggers ignored", LayerBit(3), kIgnore, {}},
        {"no layer", 0, kCollide, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(scene.world.RaycastAll({0, 0, 0}, {0, 0, 1}, 10, c.mask, c.triggers)), c.expected);
        // Overlaps are ordered by instance id and casts by distance. One expected list serves both
        // because the nearer box is also created first; keep that order when adding colliders. The
        // capsule reaches from z = 1.5 to 7.5 and so touches both boxes.
        EXPECT_EQ(Names(scene.world.OverlapCapsule({0, 0, 2}, {0, 0, 7}, 0.5f, c.mask, c.triggers)), c.expected);
        // The sphere reaches to z = 6.5, past the solid box's near face at 5.5, so the answer
        // depends on the filters and not on the range.
        EXPECT_EQ(scene.world.CheckSphere({0, 0, 3}, 3.5f, c.mask, c.triggers), !c.expected.empty());
        const auto first = scene.world.Raycast({0, 0, 0}, {0, 0, 1}, 10, c.mask, c.triggers);
        // No collider surrounds the ray's start, so the first hit must be the front of the
        // expected list, or nothing when that list is empty.
        EXPECT_EQ(first ? first->collider->gameObject().name() : "", c.expected.empty() ? "" : c.expected.front());
    }
}

TEST(Queries, CollidersThatNeverMovedAndOnesThatDidAreMetInOneOrder) {
    // Colliders that have not moved since they were enabled are kept apart from those that have;
    // a cast must still find the nearest of both kinds, whichever is nearer.
    const struct {
        const char* name;
        float stillZ;
        float movedZ;
        std::vector<std::string> order;
    } cases[] = {
        {"the still one nearer", 3.0f, 6.0f, {"Still", "Moved"}},
        {"the moved one nearer", 6.0f, 3.0f, {"Moved", "Still"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        scene.Box("Still", {0, 0, c.stillZ}, {2, 2, 1});
        GameObject& moved = scene.Box("Moved", {0, 0, 20}, {2, 2, 1});
        // Both boxes stand still through these steps, so the second one begins as a collider that
        // has not moved and changes kind only with the line below.
        scene.Run(2);
        moved.transform().SetPosition({0, 0, c.movedZ});
        // No step runs between the move and this cast, so the query itself has to take the new
        // pose into account.
        const auto first = scene.world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 30, kAllLayers, kCollide);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->collider->gameObject().name(), c.order.front());
        // The face is half the box's depth before its centre and the sphere's front 0.5 ahead of
        // its own, hence the 1: a box at z = 3 is met at 2.
        EXPECT_NEAR(first->distance, std::min(c.stillZ, c.movedZ) - 1.0f, kTolerance);
        EXPECT_EQ(Names(scene.world.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 30, kAllLayers, kCollide)), c.order);
        // Looks where the moved box used to stand; an entry left at its old pose would be found
        // here.
        EXPECT_FALSE(scene.world.CheckSphere({0, 0, 20}, 0.5f, kAllLayers, kCollide)) << "nothing left behind";
    }
}

TEST(Queries, DisabledCollidersAreInvisible) {
    PhysicsScene scene;
    GameObject& box = scene.Box("Box", {0, 0, 3}, {2, 2, 2});
    // Casts afresh at each call, so every change below is seen through a new query.
    const auto visible = [&] {
        return scene.world.Raycast({0, 0, 0}, {0, 0, 1}, 10, kAllLayers, kCollide).has_value();
    };
    ASSERT_TRUE(visible());
    // Visibility is switched in two ways, by the collider's own flag here and by the whole
    // object's active state further down. Each has to hide the collider and bring it back without
    // a step in between.
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(visible());
    EXPECT_FALSE(scene.world.CheckSphere({0, 0, 3}, 0.5f, kAllLayers, kCollide));
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(visible());
    box.SetActive(false);
    EXPECT_FALSE(visible());
    box.SetActive(true);
    EXPECT_TRUE(visible());
    scene.engine.Destroy(box);
    EXPECT_TRUE(visible()) << "destroying waits for the end of the frame";
    // Finishes the frame and with it the destruction. `box` must not be used after this.
    scene.Run(1);
    EXPECT_FALSE(visible());
}

TEST(Queries, CollidersFollowTheirTransformsAtOnce) {
    PhysicsScene scene;
    GameObject& parent = scene.engine.CreateGameObject("Parent");
    GameObject& box = scene.Box("Box", {0, 0, 3}, {1, 1, 1});
    // Distance to whatever lies ahead, or -1 for a miss, a value no real hit can have.
    const auto distanceAhead = [&](Vector3 origin) {
        const auto hit = scene.world.Raycast(origin, {0, 0, 1}, 50, kAllLayers, kCollide);
        return hit ? hit->distance : -1.0f;
    };
    EXPECT_NEAR(distanceAhead({0, 0, 0}), 2.5f, kTolerance);
    box.transform().SetPosition({0, 0, 10});  // a teleport, no step in between
    EXPECT_NEAR(distanceAhead({0, 0, 0}), 9.5f, kTolerance);
    // The parent is still at the origin without turn or scale, so the box stays at z = 10 when it
    // is attached.
    box.transform().SetParent(&parent.transform());
    parent.transform().SetPosition({5, 0, 0});  // moving the parent moves the child
    EXPECT_EQ(distanceAhead({0, 0, 0}), -1.0f);
    EXPECT_NEAR(distanceAhead({5, 0, 0}), 9.5f, kTolerance);
    // The box's centre goes from z = 10 to 40 and its half depth from 0.5 to 2, so its face is at
    // 38.
    parent.transform().SetLocalScale({1, 1, 4});  // scale reaches the box's size and offset
    EXPECT_NEAR(distanceAhead({5, 0, 0}), 38.0f, kTolerance);
    // The turn carries the offset of 40 from +z to +x, which puts the centre at x = 5 + 40 = 45.
    // The box is now 4 long in x and 1 deep in z, so a ray from z = -1 meets its face at -0.5
    // after 0.5.
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // and rotation its pose: long along x now
    EXPECT_NEAR(distanceAhead({45, 0, -1}), 0.5f, kTolerance);
    EXPECT_NEAR(box.GetComponent<Collider>()->bounds().center.x, 45.0f, kTolerance);
}

TEST(Queries, CollidersDisabledWhileTheirHierarchyMovedFollowItAgainWhenEnabled) {
    // Moves are looked for only below transforms that hold enabled colliders: one enabled again
    // must be found where its object is now, and keep following it; its neighbours on the same
    // object follow it whatever becomes of it.
    PhysicsScene scene;
    GameObject& root = scene.engine.CreateGameObject("Root");
    GameObject& bone = scene.engine.CreateGameObject("Bone");
    bone.transform().SetParent(&root.transform());
    bone.transform().SetLocalPosition({0, 0, 3});
    // Both colliders sit on one object, the box in front: its face is 2.5 ahead and the sphere,
    // centred at 3 + 4 = 7, begins at 6.5. While the box is enabled it hides the sphere from a
    // first-hit ray.
    auto& first = bone.AddComponent<BoxCollider>(Vector3::Zero(), Vector3{1, 1, 1});
    auto& second = bone.AddComponent<SphereCollider>(Vector3{0, 0, 4}, 0.5f);
    // The nearest hit straight ahead of `x`: which one, and how far to the centimetre.
    const auto ahead = [&](float x) -> std::string {
        const auto hit = scene.world.Raycast({x, 0, 0}, {0, 0, 1}, 50, kAllLayers, kCollide);
        if (!hit) return "";
        char distance[16];
        std::snprintf(distance, sizeof distance, "%.2f", hit->distance);
        // Anything that is not the box is reported as the sphere, which holds only while the scene
        // has no third collider.
        return std::string(hit->collider.get() == &first ? "box " : "sphere ") + distance;
    };
    scene.Run(1);
    EXPECT_EQ(ahead(0), "box 2.50");

    // With both off, no enabled collider is left below the root, so the move that follows happens
    // while nothing there is being watched.
    first.SetEnabled(false);
    second.SetEnabled(false);
    scene.Run(1);
    root.transform().SetPosition({4, 0, 0});  // moves them while neither is enabled
    // A step passes after the move, so enabling cannot rely on a change still waiting to be
    // noticed; it has to read where the object is now.
    scene.Run(1);
    EXPECT_EQ(ahead(4), "") << "disabled colliders stay invisible";
    // The sphere comes back first and alone, because with the box in front its position could not
    // be checked.
    second.SetEnabled(true);
    EXPECT_EQ(ahead(0), "") << "nothing left where it was disabled";
    EXPECT_EQ(ahead(4), "sphere 6.50");
    first.SetEnabled(true);
    EXPECT_EQ(ahead(4), "box 2.50");

    // Each in turn disabled: the other still follows every move above it.
    for (Collider* off : std::vector<Collider*>{&second, &first}) {
        SCOPED_TRACE(off == &first ? "box disabled" : "sphere disabled");
        off->SetEnabled(false);
        // No step runs inside this loop, so each query has to pick up the move by itself.
        root.transform().SetPosition({8, 0, 0});
        EXPECT_EQ(ahead(8), off == &first ? "sphere 6.50"
                                          : "box 2.50");
        // The place just left must be empty too, or a collider could be found at two poses.
        EXPECT_EQ(ahead(4), "");
        off->SetEnabled(true);
        root.transform().SetPosition({4, 0, 0});
        // The box is the one seen here in both passes. The sphere, enabled again in the first
        // pass, is checked in the second, when the box is off.
        EXPECT_EQ(ahead(4), "box 2.50");
        EXPECT_EQ(ahead(8), "");
    }
    // Destroyed while disabled, then its neighbour moves on alone.
    first.SetEnabled(false);
    scene.engine.Destroy(first);
    // Lets the destruction take effect before the next move. Nothing may read through `first` from
    // here on.
    scene.Run(1);
    root.transform().SetPosition({12, 0, 0});
    EXPECT_EQ(ahead(12), "sphere 6.50");
}

// Checks sizes through the world bounds, which are given as half extents. The colliders may all
// sit at the origin, as no query is made.
TEST(Queries, ScaleReachesEveryShape) {
    PhysicsScene scene;
    struct Case {
        const char* name;
        Collider& collider;
        Vector3 extents;  // of its bounds once its object is scaled by (2, 3, 4)
    };
    GameObject& box = scene.Box("Box", Vector3::Zero(), {1, 1, 1});
    GameObject& ball = scene.Sphere("Ball", Vector3::Zero(), 0.5f);
    GameObject& pill = scene.engine.CreateGameObject("Pill");
    // The arguments are centre, radius, full height including the round ends, and axis (0 for x, 1
    // for y). Scaled, the radius is 0.5 * max(2, 4) = 2 and the height 2 * 3 = 6, so the half
    // extents are 2, 3 and 2.
    pill.AddComponent<CapsuleCollider>(Vector3::Zero(), 0.5f, 2.0f, 1);
    GameObject& rod = scene.engine.CreateGameObject("Rod");
    // Along x the height becomes 2 * 2 = 4 and the radius 0.5 * max(3, 4) = 2. The height is then
    // exactly twice the radius, so the capsule has shrunk to a sphere and its bounds are equal on
    // each axis.
    rod.AddComponent<CapsuleCollider>(Vector3::Zero(), 0.5f, 2.0f, 0);
    const std::vector<Case> cases = {
        {"box: each axis", *box.GetComponent<Collider>(), {1, 1.5f, 2}},
        {"sphere: the largest axis", *ball.GetComponent<Collider>(), {2, 2, 2}},
        {"upright capsule: height by y, radius by the larger of x and z", *pill.GetComponent<Collider>(), {2, 3, 2}},
        {"capsule along x: height by x, radius by the larger of y and z", *rod.GetComponent<Collider>(), {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.collider.transform().SetLocalScale({2, 3, 4});
        const Vector3 extents = c.collider.bounds().extents;
        EXPECT_NEAR(extents.x, c.extents.x, kTolerance);
        EXPECT_NEAR(extents.y, c.extents.y, kTolerance);
        EXPECT_NEAR(extents.z, c.extents.z, kTolerance);
    }
}

TEST(Queries, CapsuleCastsTakeTheirEndsInAnyOrderAndTilt) {
    PhysicsScene scene;
    // A ledge: its front top edge runs along x at y = 2, z = 3.
    scene.Box("Ledge", {0, 1, 4}, {6, 2, 2});
    struct Case {
        const char* name;
        Vector3 p1;
        Vector3 p2;
        float distance;
    };
    // A horizontal capsule 0.3 above the edge meets it 0.4 short of it (radius 0.5).
    const std::vector<Case> cases = {
        {"level", {-1, 2.3f, 0}, {1, 2.3f, 0}, 3.0f - 0.4f},
        {"level, ends swapped", {1, 2.3f, 0}, {-1, 2.3f, 0}, 3.0f - 0.4f},
        {"tilted: its lower end reaches the edge first", {-1, 2.3f, 0}, {1, 3.3f, 0}, 3.0f - 0.4f},
        {"upright above the edge: its lower end", {0, 2.3f, 0}, {0, 4, 0}, 3.0f - 0.4f},
        {"upright, lower end below the top: the face", {0, 1, 0}, {0, 4, 0}, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = scene.world.CapsuleCast(c.p1, c.p2, 0.5f, {0, 0, 1}, 10, kAllLayers, kCollide);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.distance, kTolerance);
    }
}

// Each shape is tried just outside and just inside contact, so a test by bounding boxes alone
// would fail: the first sphere's bounds reach into the box although the sphere does not.
TEST(Queries, OverlapsAreExactAtEdgesAndWithMeshes) {
    PhysicsScene scene;
    scene.Box("Box", {0, 0, 0}, {2, 2, 2});
    // y = (z + 1) / 2: at z = 0 a capsule of radius 0.3 touches it from y = 0.5 + 0.3 * sqrt(5) / 2.
    scene.Mesh("Ramp", {10, 0, 0}, {{-1, 0, -1}, {-1, 1, 1}, {1, 1, 1}, {-1, 0, -1}, {1, 1, 1}, {1, 0, -1}});
    struct Case {
        const char* name;
        std::function<std::vector<Collider*>()> query;
        std::vector<std::string> expected;
    };
    // Along each axis the centre is about 0.299 past the corner, which is 0.299 * sqrt(3) = 0.517
    // away, more than the radius. At 1.28 in the next case it is 0.485 away, so the sphere
    // overlaps slightly.
    const float justOff = 1.0f + 0.5f / std::sqrt(3.0f) + 0.01f;  // a 0.5 sphere past the box's corner
    const std::vector<Case> cases = {
        {"sphere just past a corner",
         [&] {
             return scene.world.OverlapSphere({justOff, justOff, justOff}, 0.5f, kAllLayers, kCollide);
         },
         {}},
        {"sphere just touching a corner",
         [&] {
             return scene.world.OverlapSphere({1.28f, 1.28f, 1.28f}, 0.5f, kAllLayers, kCollide);
         },
         {"Box"}},
        {"turned box just clear of the box",
         [&] {
             // Turned by 45 degrees, the box points a corner at the other one, half a diagonal or
             // about 0.707 from its centre. The 0.01 added here and subtracted in the next case is
             // the gap or the depth.
             return scene.world.OverlapBox({1 + std::sqrt(2.0f) * 0.5f + 0.01f, 0, 0}, {0.5f, 0.5f, 0.5f},
                                           Quaternion::Euler(0, 45, 0), kAllLayers, kCollide);
         },
         {}},
        {"turned box just into the box",
         [&] {
             return scene.world.OverlapBox({1 + std::sqrt(2.0f) * 0.5f - 0.01f, 0, 0}, {0.5f, 0.5f, 0.5f},
                                           Quaternion::Euler(0, 45, 0), kAllLayers, kCollide);
         },
         {"Box"}},
        {"capsule just above the ramp",
         [&] {
             // The touching height worked out above is about 0.835, so 0.85 clears the ramp and
             // 0.82 cuts into it.
             return scene.world.OverlapCapsule({9.5f, 0.85f, 0}, {10.5f, 0.85f, 0}, 0.3f, kAllLayers, kCollide);
         },
         {}},
        {"capsule resting on the ramp",
         [&] {
             return scene.world.OverlapCapsule({9.5f, 0.82f, 0}, {10.5f, 0.82f, 0}, 0.3f, kAllLayers, kCollide);
         },
         {"Ramp"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(c.query()), c.expected) << c.name;
}

TEST(Queries, BadArgumentsAreLoggedAndFindNothing) {
    PhysicsScene scene;
    // Stands in the way of these casts and around the centre of the sphere check, so an argument
    // let through by mistake could produce a hit.
    scene.Box("Box", {0, 0, 3}, {2, 2, 2});
    // Made after the scene, so the count below covers what the queries log and not what building
    // the scene might.
    CapturingLogSink log;
    // Comparisons with NaN are false, so a range check such as `radius < 0` does not catch it; it
    // has to be refused as non-finite.
    const float nan = std::nanf("");
    EXPECT_FALSE(scene.world.Raycast({0, 0, 0}, Vector3::Zero(), 10, kAllLayers, kCollide));
    EXPECT_TRUE(scene.world.RaycastAll({0, 0, 0}, {0, 0, 1}, -1, kAllLayers, kCollide).empty());
    EXPECT_FALSE(scene.world.SphereCast({0, 0, 0}, -0.5f, {0, 0, 1}, 10, kAllLayers, kCollide));
    EXPECT_TRUE(scene.world.CapsuleCastAll({nan, 0, 0}, {0, 0, 0}, 0.5f, {0, 0, 1}, 10, kAllLayers, kCollide).empty());
    EXPECT_FALSE(scene.world.CheckSphere({0, 0, 3}, nan, kAllLayers, kCollide));
    // One warning for each of the five calls: a refused query must neither stay silent nor report
    // twice.
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 5u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "direction has no length"));
}

}  // namespace
}  // namespace engine::physics_test
