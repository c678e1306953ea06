// Walking off an edge into a hang, on the real physics: what starts it, the edge probe and its
// grab-point snap, the start pose, and the hang it ends in.

#include <gtest/gtest.h>

#include <functional>

#include "game/character/core/input_message_names.h"
#include "game/character/traversal/drop_to_climb.h"
#include "game/character/traversal/ledge.h"
#include "game/character/traversal/tests/climb_test_world.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace names = Controller::InputMessages;

constexpr float kTop = 3.0f;

struct EdgeRig {
    // A climbable platform 3 m high whose edge faces -z at z = 2; the player stands on it 0.6 m
    // from the edge, facing into the platform.
    explicit EdgeRig(std::function<void(EdgeRig&)> scenery = {}) {
        platform = &world.Box("Platform", {0.0f, kTop / 2.0f, 4.0f}, {6.0f, kTop, 4.0f});
        if (scenery) scenery(*this);
        world.Player({0.0f, kTop, 2.6f});
        world.Seconds(0.3);
        drop = world.player->GetComponent<Abilities::DropToClimb>();
    }
    void Input(Vector2 move, bool walk) {
        world.player->SendMessage(names::kMove, move);
        world.player->SendMessage(names::kWalk, walk);
    }
    Vector3 At() const { return world.player->transform().position(); }
    ClimbWorld world;
    engine::BoxCollider* platform = nullptr;
    Abilities::DropToClimb* drop = nullptr;
};

TEST(DropToClimb, WalkingOffTheEdgeWithWalkHeldEndsHangingFromIt) {
    struct Case {
        const char* what;
        bool holdWalkToDrop;
        bool walk;
        Vector2 stick;
        bool drops;
    };
    const Case cases[] = {
        {"walk held, stick over the edge", true, true, {0, -1}, true},
        {"walk not held", true, false, {0, -1}, false},
        {"no walk needed", false, false, {0, -1}, true},
        {"zero stick at the edge", true, true, {0, 0}, false},
        {"stick into the platform", true, true, {0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EdgeRig rig;
        ASSERT_NE(rig.drop, nullptr);
        ASSERT_TRUE(rig.world.mover->IsGrounded());
        rig.drop->holdWalkButtonToDrop = c.holdWalkToDrop;
        rig.Input(c.stick, c.walk);
        bool started = false;
        float startHeight = 0.0f;
        for (int i = 0; i < 30 && !started; ++i) {
            startHeight = rig.At().y;
            rig.world.Frames(1);
            started = rig.world.scheduler->CurrentAbility() == rig.drop;
        }
        EXPECT_EQ(started, c.drops);
        if (!c.drops) continue;
        EXPECT_NEAR(rig.drop->targetPosition().y, startHeight, 1e-3f) << "the start pose keeps the height";
        EXPECT_NEAR(rig.drop->targetPosition().z, 2.5f, 0.02f);
        EXPECT_LT((rig.drop->targetRotation() * Vector3::Forward()).z, -0.99f) << "turned away from the wall";
        rig.Input({0, 0}, false);
        // Until the climb has caught the edge and its attach tween is over (with the stick let
        // go, the hang then asks to climb back up, which is the hang's own rule).
        for (int i = 0; i < 180 && !(rig.world.Climbing() && !rig.world.climb->isDoingTween()); ++i) rig.world.Frames(1);
        ASSERT_TRUE(rig.world.Climbing());
        EXPECT_EQ(rig.world.climb->CurrentCollider(), rig.platform);
        EXPECT_GT(rig.world.player->transform().forward().z, 0.99f) << "faces the wall";
        EXPECT_NEAR(rig.At().y, kTop - 1.9f, 0.05f);
        EXPECT_NEAR(rig.At().z, 2.0f - 0.35f, 0.05f);
    }
}

TEST(DropToClimb, TheEdgeSnapsToAGrabPointOnlyWhenItFacesLikeTheWall) {
    struct Case {
        const char* what;
        Vector3 facing;
        bool snapped;
    };
    const Case cases[] = {
        {"facing out of the wall", {0, 0, -1}, true},
        {"facing into the wall", {0, 0, 1}, false},
        {"at right angles", {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EdgeRig rig([&](EdgeRig& r) {
            auto& ledge = r.platform->gameObject().AddComponent<Ledge>();
            AddGrabPoint(ledge, {0.3f, kTop, 2.0f}, c.facing);
        });
        rig.Input({0, -1}, true);
        rig.world.scheduler->characterActions().move = {0, -1};
        ASSERT_TRUE(rig.drop->CanDrop());
        const engine::RaycastHit& hit = rig.drop->hit();
        if (c.snapped) {
            EXPECT_NEAR(hit.point.x, 0.3f, 1e-4f);
            EXPECT_NEAR(hit.point.y, kTop, 1e-4f);
        } else {
            EXPECT_LT(hit.point.y, kTop - 0.05f) << "the raw hit, under the edge";
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        }
    }
}

TEST(DropToClimb, NoRoomToHangBelowTheEdgeMeansNoDrop) {
    EdgeRig rig([](EdgeRig& r) { r.world.Box("Crate", {0.0f, 1.0f, 1.6f}, {1.0f, 2.0f, 0.6f}, false); });
    rig.world.scheduler->characterActions().move = {0, -1};
    EXPECT_FALSE(rig.drop->CanDrop());
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
