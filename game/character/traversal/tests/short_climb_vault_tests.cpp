// The short climb and the vault on the real physics queries: the heights and places each takes
// and refuses, where they land, and how fast the vault's path runs.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "game/character/core/input_message_names.h"
#include "game/character/traversal/short_climb.h"
#include "game/character/traversal/tests/climb_test_world.h"
#include "game/character/traversal/traversal_parts.h"
#include "game/character/traversal/vault.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace names = Controller::InputMessages;

// The player starts at z = -8, clear of the obstacles near the origin, and each test moves it into
// place itself. The ability pointers are borrowed from the player's components.
struct ObstacleRig {
    ObstacleRig() {
        world.Player({0, 0, -8});
        shortClimb = world.player->GetComponent<Abilities::ShortClimb>();
        vault = world.player->GetComponent<Abilities::Vault>();
    }
    // A box on `layer` from `bottom` to `top`, its near face at z = `near`, `depth` deep, 2 m wide.
    engine::GameObject& Obstacle(int layer, float bottom, float top, float nearFace, float depth) {
        // Converts faces to a centre and size: Hurdle(1.0f) gives a centre at y 0.5 and z 0.5 +
        // 0.15 = 0.65, with the far face at z 0.8. The layer sets a short climb apart from a
        // vault.
        engine::GameObject& box = world.engine.CreateGameObject("Obstacle");
        box.SetLayer(layer);
        box.transform().SetPosition({0, (bottom + top) / 2.0f, nearFace + depth / 2.0f});
        box.AddComponent<engine::BoxCollider>(Vector3::Zero(), Vector3{2, top - bottom, depth});
        return box;
    }
    engine::GameObject& Low(float top, float nearFace = 0.4f) { return Obstacle(EnsureShortClimbLayer(world.engine), 0, top, nearFace, 1.0f); }
    engine::GameObject& Hurdle(float top, float nearFace = 0.5f, float depth = 0.3f, float bottom = 0.0f) {
        return Obstacle(EnsureVaultLayer(world.engine), bottom, top, nearFace, depth);
    }
    Vector3 Position() const { return world.player->transform().position(); }
    bool Running(const Abilities::AbstractAbility* ability) const { return world.scheduler->CurrentAbility() == ability; }
    // Writes the stick straight into the scheduler's actions, so ReadyToRun() can be asked at once
    // without running a frame.
    void Move(Vector2 stick) { world.scheduler->characterActions().move = stick; }

    ClimbWorld world;
    Abilities::ShortClimb* shortClimb = nullptr;
    Abilities::Vault* vault = nullptr;
};

TEST(ShortClimbTest, AnAirborneCharacterClimbsOnlyOntoTopsHalfAMetreToOneAndAHalfAboveItsFeet) {
    struct Case {
        const char* what;
        float height;  // of the top above the feet
        bool grounded;
        bool climbs;
    };
    const Case cases[] = {
        {"0.45 m: below the range", 0.45f, false, false},
        {"0.6 m", 0.6f, false, true},
        {"1 m", 1.0f, false, true},
        {"1.45 m", 1.45f, false, true},
        {"1.55 m: above the range", 1.55f, false, false},
        {"1 m, on the ground", 1.0f, true, false},
    };
    // Feet off zero prove that heights count from the feet. The 0.45 m row has its top at 0.65 in
    // the world, which would be inside the range if it were measured from the floor.
    constexpr float kFeet = 0.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObstacleRig rig;
        rig.Low(kFeet + c.height);
        rig.world.PlaceInAir({0, kFeet, 0});
        // Set by hand after the placement, and no frame runs before the query, so the flag is the
        // one the ability sees.
        rig.world.mover->Grounded = c.grounded;
        ASSERT_EQ(rig.shortClimb->ReadyToRun(), c.climbs);
        if (!c.climbs) continue;
        EXPECT_NEAR(rig.shortClimb->targetHit().point.y, kFeet + c.height, 1e-3f);
        EXPECT_NEAR(rig.shortClimb->targetHit().normal.z, -1.0f, 1e-4f) << "the wall's normal, made horizontal";
        EXPECT_NEAR(rig.shortClimb->targetHit().normal.y, 0.0f, 1e-6f);
    }
}

TEST(ShortClimbTest, AnObstacleOnAnotherLayerIsNoShortClimb) {
    ObstacleRig rig;
    // Same place and size as Low(1.0f), from z 0.4 to 1.4, with its top 0.8 m above the feet and
    // so well within the range. Only the layer is different.
    rig.world.Box("Plain box", {0, 0.5f, 0.9f}, {2, 1, 1}, false);
    rig.world.PlaceInAir({0, 0.2f, 0});
    EXPECT_FALSE(rig.shortClimb->ReadyToRun());
}

TEST(ShortClimbTest, JumpingAtABoxLandsOnItsTopPastTheEdge) {
    ObstacleRig rig;
    rig.Low(1.0f);
    rig.world.player->transform().SetPosition({0, 0, 0});
    rig.world.mover->SetPosition({0, 0, 0});
    // The top is 1 m above the standing feet, a height the climb accepts, so being on the ground
    // is all that holds it back until the jump.
    rig.world.Seconds(0.3);
    ASSERT_FALSE(rig.Running(rig.shortClimb)) << "standing before it";
    rig.world.player->SendMessage(names::kJump, true);
    bool started = false;
    for (int i = 0; i < 60 && !started; ++i) {
        rig.world.Frames(1);
        started = rig.Running(rig.shortClimb);
    }
    ASSERT_TRUE(started);
    const Vector3 target = rig.shortClimb->MatchPosition();
    // 0.4 + 0.28 * 0.5 = 0.54.
    EXPECT_NEAR(target.z, 0.4f + 0.28f * 0.5f, 1e-3f) << "half a capsule radius past the edge";
    auto& animator = *rig.world.player->GetComponent<engine::Animator>();
    bool matched = false;
    for (int i = 0; i < 120 && rig.Running(rig.shortClimb); ++i) {
        rig.world.Frames(1);
        const auto state = animator.GetCurrentAnimatorStateInfo(0);
        // Checks the first frame at or past 42 % of the clip, by when the body must have reached
        // the match position. The flag makes the test fail if that state never plays, where the
        // checks inside would simply be skipped.
        if (!matched && state.IsName("Short Climb") && state.normalizedTime >= 0.42f) {
            matched = true;
            EXPECT_NEAR(rig.Position().y, 1.0f, 0.02f);
            EXPECT_NEAR(rig.Position().z, target.z, 0.02f);
        }
    }
    EXPECT_TRUE(matched);
    EXPECT_FALSE(rig.Running(rig.shortClimb));
    rig.world.Seconds(0.5);
    EXPECT_NEAR(rig.Position().y, 1.0f, 0.03f) << "standing on the top";
    EXPECT_GT(rig.Position().z, 0.5f);
    EXPECT_TRUE(rig.world.mover->IsGrounded());
}

TEST(VaultTest, OnlyAMovingCharacterVaultsAnObstacleItsProbesAccept) {
    struct Case {
        const char* what;
        Vector2 stick;
        float top;
        float nearFace;
        float depth;
        bool blockedLanding;
        bool vaults;
    };
    // The accepted hurdle spans z 0.5 to 0.8. The two refused for distance fail differently: one
    // is as thin but begins at 1.0 and ends at 1.3, the other begins at 0.5 and is still solid at
    // 1.2 because it ends at 1.5.
    const Case cases[] = {
        {"moving at a 1 m hurdle", {0, 1}, 1.0f, 0.5f, 0.3f, false, true},
        {"moving sideways at it", {1, 0}, 1.0f, 0.5f, 0.3f, false, true},
        {"standing still", {0, 0}, 1.0f, 0.5f, 0.3f, false, false},
        {"a 1.6 m wall", {0, 1}, 1.6f, 0.5f, 0.3f, false, false},
        {"its far face 1.3 m ahead", {0, 1}, 1.0f, 1.0f, 0.3f, false, false},
        {"still there 1.2 m ahead", {0, 1}, 1.0f, 0.5f, 1.0f, false, false},
        {"landing blocked 1 m up", {0, 1}, 1.0f, 0.5f, 0.3f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObstacleRig rig;
        rig.Hurdle(c.top, c.nearFace, c.depth);
        // Puts the beam over the landing spot, 0.5 m behind the far face, between 0.9 and 1.1 m
        // up. The hurdle itself is unchanged, so the landing check alone must refuse.
        if (c.blockedLanding) rig.world.Box("Beam", {0, 1.0f, c.nearFace + c.depth + 0.5f}, {2, 0.2f, 0.2f}, false);
        rig.world.mover->SetPosition({0, 0, 0});
        rig.Move(c.stick);
        EXPECT_EQ(rig.vault->ReadyToRun(), c.vaults);
    }
}

TEST(VaultTest, TheLandingIsOnTheGroundBehindOrAtTheCurrentHeightOverADrop) {
    struct Case {
        const char* what;
        float feet;  // the character's height, and the hurdle's bottom
        float landing;
    };
    // In the second row the floor is 3 m below the feet, out of reach of the 2 m search, so the
    // landing keeps the height of 3. The hurdle is raised with the character and stays 1 m high
    // relative to it.
    for (const Case c : {Case{"ground behind", 0.0f, 0.0f}, Case{"no ground within 2 m", 3.0f, 3.0f}}) {
        SCOPED_TRACE(c.what);
        ObstacleRig rig;
        rig.Hurdle(c.feet + 1.0f, 0.5f, 0.3f, c.feet);
        rig.world.PlaceInAir({0, c.feet, 0});
        rig.Move({0, 1});
        ASSERT_TRUE(rig.vault->ReadyToRun());
        const Vector3 target = rig.vault->targetPosition();
        EXPECT_NEAR(target.y, c.landing, 1e-3f);
        EXPECT_NEAR(target.z, 0.8f + 0.5f, 1e-3f) << "0.5 m behind the far face";
        EXPECT_NEAR((rig.vault->targetRotation() * Vector3::Forward()).z, 1.0f, 1e-4f) << "facing away from it";
        EXPECT_NEAR(rig.vault->bezierPoint().y, c.feet + 1.0f - 0.3f, 1e-3f) << "0.3 m below the top";
    }
}

TEST(VaultTest, ThePathRunsAtTheDistanceOverTheDurationAndEndsOnTheLanding) {
    struct Case {
        const char* what;
        float nearFace;
    };
    for (const Case c : {Case{"near hurdle", 0.2f}, Case{"far hurdle", 0.7f}}) {
        SCOPED_TRACE(c.what);
        ObstacleRig rig;
        rig.Hurdle(1.0f, c.nearFace, 0.3f);
        rig.world.mover->SetPosition({0, 0, 0});
        rig.world.Frames(2);
        rig.world.player->SendMessage(names::kMove, Vector2{0, 1});
        // Refreshed before each frame, so after the loop it holds the position from just before
        // the vault took over, which is where the path's distance is measured from.
        Vector3 before = rig.Position();
        for (int i = 0; i < 10 && !rig.Running(rig.vault); ++i) {
            before = rig.Position();
            rig.world.Frames(1);
        }
        ASSERT_TRUE(rig.Running(rig.vault));
        const Vector3 target = rig.vault->targetPosition();
        // The weight's rate is the distance over vaultDuration: a longer vault runs its path faster.
        EXPECT_NEAR(rig.vault->tweenStep(), Vector3::Distance(before, target) / 0.4f, 0.1f);
        // A landing 1 m away gives a rate of 1 / 0.4 = 2.5 per second and a path of 0.4 s; one 1.5
        // m away gives 3.75 and about 0.27 s.
        const float expectedSeconds = 1.0f / rig.vault->tweenStep();
        int frames = 0;
        while (rig.vault->tweenWeight() < 1.0f && frames < 120) {
            rig.world.Frames(1);
            ++frames;
        }
        // The weight is seen only at whole frames and may pass 1 part way through one, hence the
        // tolerance of a frame.
        EXPECT_NEAR(frames * kFrame, expectedSeconds, kFrame + 1e-4);
        EXPECT_NEAR(rig.Position().x, target.x, 1e-3f);
        EXPECT_NEAR(rig.Position().z, target.z, 1e-3f);
        EXPECT_NEAR(rig.Position().y, target.y, 1e-3f);
        // The ability can outlast its path, so it is run to its end before checking that the
        // character was not moved back.
        for (int i = 0; i < 120 && rig.Running(rig.vault); ++i) rig.world.Frames(1);
        EXPECT_FALSE(rig.Running(rig.vault));
        EXPECT_GT(rig.Position().z, target.z - 0.01f) << "never back through the hurdle";
    }
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
