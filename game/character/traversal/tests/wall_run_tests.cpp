// The wall run on the real physics queries: who starts one, where the runner is put, how fast
// and how long it runs, and the mirrored side.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/character/traversal/tests/climb_test_world.h"
#include "game/character/traversal/traversal_parts.h"
#include "game/character/traversal/wall_run.h"
#include "game/character/traversal/wall_run_trigger.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Vector3;

// A wall whose face is at x = 1, run along +z, with its marker volume in front of it.
struct WallRig {
    explicit WallRig(bool rightSide = true) {
        world.Box("Wall", {1.2f, 2.0f, 5.0f}, {0.4f, 4.0f, 12.0f}, false);
        engine::GameObject& volume = world.engine.CreateGameObject("Wall Run Volume");
        volume.SetLayer(EnsureTraversalLayer(world.engine));
        volume.transform().SetPosition({0.6f, 2.0f, 5.0f});
        volume.AddComponent<engine::BoxCollider>(Vector3::Zero(), Vector3{0.8f, 4.0f, 12.0f}).SetIsTrigger(true);
        marker = &volume.AddComponent<WallRunTrigger>();
        marker->isRightMove = rightSide;
        SetWallRunPoints(*marker, {1.0f, 1.0f, 0.0f}, {-1, 0, 0}, {0, 0, 1});
        world.Player({-5, 0, -5});
        wallRun = world.player->GetComponent<Abilities::WallRun>();
    }
    // In the air beside the wall at `x`, 1 m up, facing `yaw`, rising at `rise`.
    void Jump(float x, float yaw, float rise) {
        world.PlaceInAir({x, 1.0f, 0.0f}, yaw);
        world.mover->SetVelocity({0, rise, 0});
    }
    Vector3 Position() const { return world.player->transform().position(); }
    bool Running() const { return world.scheduler->CurrentAbility() == wallRun; }

    ClimbWorld world;
    WallRunTrigger* marker = nullptr;
    Abilities::WallRun* wallRun = nullptr;
};

TEST(WallRunTest, ARisingCharacterBesideTheWallHeadingAlongTheRunStartsIt) {
    struct Case {
        const char* what;
        float x;
        float yaw;
        float rise;
        bool grounded;
        bool starts;
    };
    // The wall's normal is -x and the run +z: yaw -60 faces away (dot 0.87), yaw -29 does not
    // (0.48); yaw 84.3 heads along the run by 0.1, yaw 80 by 0.17.
    const Case cases[] = {
        {"rising along the wall", 0.4f, 0.0f, 4.0f, false, true},
        {"rising at 1 m/s", 0.4f, 0.0f, 1.0f, false, false},
        {"falling past it", 0.4f, 0.0f, -2.0f, false, false},
        {"on the ground", 0.4f, 0.0f, 4.0f, true, false},
        {"heading against the run", 0.4f, 180.0f, 4.0f, false, false},
        {"heading along by 0.1", 0.4f, 84.27f, 4.0f, false, false},
        {"heading along by 0.17", 0.4f, 80.0f, 4.0f, false, true},
        {"facing away from the wall", 0.4f, -60.0f, 4.0f, false, false},
        {"half turned from the wall", 0.4f, -29.0f, 4.0f, false, true},
        {"away from the marker", -1.0f, 0.0f, 4.0f, false, false},
    };
    WallRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.Jump(c.x, c.yaw, c.rise);
        rig.world.mover->Grounded = c.grounded;
        EXPECT_EQ(rig.wallRun->ReadyToRun(), c.starts);
    }
}

TEST(WallRunTest, TheRunnerIsPutBesideTheWallAtItsHeightAndRunsAtFiveMetresASecondForTheClip) {
    WallRig rig;
    rig.Jump(0.2f, 20.0f, 4.0f);
    rig.world.Frames(1);
    ASSERT_TRUE(rig.Running());
    const float height = rig.Position().y;
    rig.world.Frames(6);  // the 0.1 s approach
    EXPECT_NEAR(rig.Position().x, 1.0f - 0.3f, 1e-3f) << "0.3 m from the contact point";
    EXPECT_NEAR(rig.Position().y, height, 1e-3f) << "the approach keeps the height";
    EXPECT_NEAR((rig.world.player->transform().forward()).z, 1.0f, 1e-4f) << "turned along the run";
    const float z = rig.Position().z;
    rig.world.Seconds(0.5);
    EXPECT_NEAR(rig.Position().z - z, 2.5f, 0.05f);
    EXPECT_NEAR(rig.Position().y, height, 1e-3f) << "no gravity while running";
    EXPECT_TRUE(rig.Running());
    // The run lasts as long as its clip (1 s), then gravity takes the runner again.
    for (int i = 0; i < 60 && rig.Running(); ++i) rig.world.Frames(1);
    EXPECT_FALSE(rig.Running());
    rig.world.Seconds(0.3);
    EXPECT_LT(rig.Position().y, height - 0.1f);
}

TEST(WallRunTest, TheMirrorBoolFollowsTheWallsSideOnEveryStart) {
    WallRig rig;
    auto& animator = *rig.world.player->GetComponent<engine::Animator>();
    for (const bool right : {true, false, true}) {
        SCOPED_TRACE(right);
        rig.marker->isRightMove = right;
        rig.Jump(0.4f, 0.0f, 4.0f);
        rig.world.Frames(1);
        ASSERT_TRUE(rig.Running());
        EXPECT_EQ(animator.GetBool("Mirror"), right);
        for (int i = 0; i < 120 && rig.Running(); ++i) rig.world.Frames(1);
        ASSERT_FALSE(rig.Running());
    }
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
