// Ladders on the real physics queries: who grabs one, how fast it is climbed, what happens at
// its limits and on a drop.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/math/quaternion.h"
#include "game/character/core/input_message_names.h"
#include "game/character/traversal/climb_ladder_ability.h"
#include "game/character/traversal/ladder.h"
#include "game/character/traversal/tests/climb_test_world.h"
#include "game/character/traversal/traversal_parts.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace names = Controller::InputMessages;

// A ladder on a wall whose face is at z = `face`: its trigger in front of the wall, the climber
// standing 0.3 m out from it, facing +z.
struct LadderRig {
    explicit LadderRig(float bottom = 0.0f, float top = 4.0f, bool climbOnTop = false, float face = 2.0f) {
        ladder = &AddLadder("Ladder", 0.0f, bottom, top, climbOnTop, face);
        world.Player({0, 0, -5});
        ability = world.player->GetComponent<Abilities::ClimbLadderAbility>();
    }
    Ladder& AddLadder(const std::string& name, float x, float bottom, float top, bool climbOnTop, float face) {
        engine::GameObject& object = world.engine.CreateGameObject(name);
        object.SetLayer(EnsureTraversalLayer(world.engine));
        object.transform().SetPosition({x, (bottom + top) / 2.0f, face - 0.1f});
        auto& box = object.AddComponent<engine::BoxCollider>(Vector3::Zero(), Vector3{0.6f, top - bottom, 0.2f});
        box.SetIsTrigger(true);
        Ladder& marker = object.AddComponent<Ladder>();
        marker.canClimbOnTop = climbOnTop;
        SetLadderPoints(marker, {x, bottom, face - 0.2f}, {0, 0, -1}, bottom, top);
        return marker;
    }
    // In the air in front of the ladder, feet at `feet`, facing `yaw`.
    void InAir(float feet, float yaw = 0.0f, float x = 0.0f) { world.PlaceInAir({x, feet, 1.5f}, yaw); }
    bool OnLadder() const { return world.scheduler->CurrentAbility() == ability; }
    Vector3 Position() const { return world.player->transform().position(); }
    void Stick(float y) { world.player->SendMessage(names::kMove, Vector2{0, y}); }
    // Caught at feet height `feet`, slid onto the ladder.
    void Catch(float feet) {
        InAir(feet);
        world.Seconds(0.25);
        ASSERT_TRUE(OnLadder());
    }

    ClimbWorld world;
    Ladder* ladder = nullptr;
    Abilities::ClimbLadderAbility* ability = nullptr;
};

TEST(LadderTest, OnlyAnAirborneCharacterFacingTheLadderWithinItsLimitsGrabsIt) {
    struct Case {
        const char* what;
        float feet;
        float yaw;
        bool grounded;
        bool grabs;
    };
    // The ladder's forward is -z: yaw 0 gives a dot product of -1; yaw 101.54 gives 0.2, yaw 95.74 gives 0.1.
    const Case cases[] = {
        {"in the air, facing it", 1.0f, 0.0f, false, true},
        {"on the ground", 1.0f, 0.0f, true, false},
        {"facing away (0.2)", 1.0f, 101.54f, false, false},
        {"side on (0.1)", 1.0f, 95.7f, false, true},
        {"feet 0.1 m below the bottom", 0.4f, 0.0f, false, true},
        {"feet 0.2 m below the bottom", 0.3f, 0.0f, false, false},
        {"capsule top 0.1 m above the top", 2.1f, 0.0f, false, true},
        {"capsule top 0.2 m above the top", 2.2f, 0.0f, false, false},
    };
    LadderRig rig(0.5f, 4.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.InAir(c.feet, c.yaw);
        rig.world.mover->Grounded = c.grounded;
        EXPECT_EQ(rig.ability->ReadyToRun(), c.grabs);
    }
}

TEST(LadderTest, AJumpingCharacterSlidesOntoTheLadderInASmoothnessTimeKeepingItsHeight) {
    struct Case {
        const char* what;
        float feet;
        float expectedFeet;
        Vector3 velocity;  // carried into the catch
    };
    // The limits hold the climber: feet no lower than 0.5, capsule (2 m) top no higher than 4.
    for (const Case c : {Case{"within the limits", 1.2f, 1.2f, {}}, Case{"below the bottom", 0.4f, 0.5f, {}},
                         Case{"above the top", 2.1f, 2.0f, {}}, Case{"running at it", 1.2f, 1.2f, {0.0f, 2.0f, 5.0f}}}) {
        SCOPED_TRACE(c.what);
        LadderRig rig(0.5f, 4.0f);
        rig.InAir(c.feet, 0.0f, 0.2f);
        rig.world.mover->SetVelocity(c.velocity);
        rig.world.Frames(1);
        ASSERT_TRUE(rig.OnLadder());
        rig.world.Frames(3);  // 0.05 s of 0.12 s: part way
        EXPECT_GT(rig.Position().x, 0.01f);
        EXPECT_LT(rig.Position().x, 0.19f);
        rig.world.Frames(5);  // 0.133 s: there
        const Vector3 at = rig.Position();
        EXPECT_NEAR(at.x, 0.0f, 1e-3f);
        EXPECT_NEAR(at.z, 1.8f - 0.3f, 1e-3f) << "0.3 m out from the climbing point at z 1.8";
        EXPECT_NEAR(at.y, c.expectedFeet, 1e-3f);
        EXPECT_NEAR((rig.world.player->transform().forward()).z, 1.0f, 1e-3f) << "faces the ladder";
    }
}

TEST(LadderTest, TheStickClimbsAtTheLadderSpeedAndTheLimitsHoldTheClimber) {
    struct Case {
        const char* what;
        float stick;
        double seconds;
        float climbed;  // metres after `seconds`
    };
    const Case cases[] = {
        {"full up", 1.0f, 0.5, 0.6f},
        {"half up", 0.5f, 0.5, 0.3f},
        {"full down", -1.0f, 0.5, -0.6f},
        {"at rest", 0.0f, 0.5, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LadderRig rig(0.5f, 5.0f);
        rig.Catch(1.5f);
        const float start = rig.Position().y;
        rig.Stick(c.stick);
        rig.world.Seconds(c.seconds);
        EXPECT_NEAR(rig.Position().y - start, c.climbed, 0.03f);
        EXPECT_TRUE(rig.OnLadder());
    }
}

TEST(LadderTest, AtTheBottomLimitAboveTheGroundTheClimberIsHeldAndOverTheGroundItStepsOff) {
    struct Case {
        const char* what;
        float bottom;
        bool stepsOff;
    };
    for (const Case c : {Case{"ladder ends 1 m up", 1.0f, false}, Case{"ladder reaches the floor", 0.0f, true}}) {
        SCOPED_TRACE(c.what);
        LadderRig rig(c.bottom, 5.0f);
        rig.Catch(c.bottom + 0.8f);
        rig.Stick(-1.0f);
        rig.world.Seconds(2.0);
        EXPECT_EQ(rig.OnLadder(), !c.stepsOff);
        if (c.stepsOff) {
            EXPECT_TRUE(rig.world.mover->IsGrounded());
        } else {
            EXPECT_NEAR(rig.Position().y, c.bottom, 0.05f);
        }
    }
}

TEST(LadderTest, AtTheTopTheClimberStopsOrClimbsOffWhereTheLadderAllowsIt) {
    struct Case {
        const char* what;
        bool climbOnTop;
    };
    for (const Case c : {Case{"no climbable top", false}, Case{"climbable top", true}}) {
        SCOPED_TRACE(c.what);
        LadderRig rig(0.0f, 3.0f, c.climbOnTop);
        // The capsule (2 m) top stops at the 3 m limit with the feet at 1 m and the hands at the
        // top of the roof behind the ladder, 2.7 m up.
        rig.world.Box("Roof", {0, 1.35f, 3.5f}, {3, 2.7f, 3}, false);
        rig.Catch(0.5f);
        rig.Stick(1.0f);
        rig.world.Seconds(1.2);
        auto& animator = *rig.world.player->GetComponent<engine::Animator>();
        if (!c.climbOnTop) {
            EXPECT_TRUE(rig.OnLadder());
            EXPECT_TRUE(rig.ability->stopUp());
            EXPECT_NEAR(rig.Position().y + 2.0f, 3.0f, 0.05f) << "the capsule top stays at the top limit";
            rig.world.Seconds(1.0);
            EXPECT_NEAR(rig.Position().y + 2.0f, 3.0f, 0.05f);
            EXPECT_NEAR(animator.GetFloat("Vertical"), 0.0f, 0.01f);
            continue;
        }
        EXPECT_TRUE(rig.ability->climbingUp());
        rig.Stick(0.0f);  // or the character walks on over the roof
        for (int i = 0; i < 200 && rig.OnLadder(); ++i) rig.world.Frames(1);
        EXPECT_FALSE(rig.OnLadder());
        rig.world.Seconds(1.0);
        EXPECT_GT(rig.Position().z, 2.3f) << "stepped over onto the roof";
        EXPECT_NEAR(rig.Position().y, 2.7f, 0.05f);
        EXPECT_TRUE(rig.world.mover->IsGrounded());
    }
}

TEST(LadderTest, ADropLetsGoAndBlocksThatLadderForTwoSecondsButNotAnother) {
    LadderRig rig(0.0f, 6.0f);
    Ladder& other = rig.AddLadder("Other Ladder", 1.5f, 0.0f, 6.0f, false, 2.0f);
    rig.Catch(3.0f);
    rig.world.Seconds(0.3);
    rig.world.player->SendMessage(names::kDrop, true);
    rig.world.Frames(1);
    EXPECT_FALSE(rig.OnLadder());
    struct Case {
        const char* what;
        double after;  // seconds since the drop
        float x;
        bool grabs;
    };
    const Case cases[] = {
        {"same ladder at once", 0.1, 0.0f, false},
        {"same ladder after 1.9 s", 1.9, 0.0f, false},
        {"other ladder at once", 0.1, 1.5f, true},
        {"same ladder after 2.1 s", 2.1, 0.0f, true},
    };
    const float dropTime = rig.world.engine.time().time();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (rig.world.engine.time().time() - dropTime < c.after) rig.world.Frames(1);
        rig.InAir(3.0f, 0.0f, c.x);
        ASSERT_TRUE(rig.ability->ReadyToRun() == c.grabs);
        if (c.grabs) {
            EXPECT_EQ(rig.ability->currentLadder(), c.x == 0.0f ? rig.ladder : &other);
        }
        rig.world.PlaceInAir({6, 0.1f, -5});  // away from both, until the next case
    }
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
