// The drop state on the real physics: hopping down to a ledge in reach below, letting go when
// there is none or the feet are off the wall, and the hands' reset ending with the climb.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "game/character/traversal/climb_drop_state.h"
#include "game/character/traversal/climb_ik.h"
#include "game/character/traversal/tests/climb_test_world.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Vector3;

constexpr float kUpperTop = 4.0f;

struct DropRig {
    // A bar in the air with its top at 4 m and its face at z = 2, and under it a wall with the
    // same face whose top is `below` metres lower: the feet brace on it.
    explicit DropRig(float below) {
        upper = &world.Bar(kUpperTop, 2.0f, -3.0f, 3.0f);
        const float top = kUpperTop - below;
        lower = &world.Box("Lower", {0.0f, top / 2.0f, 2.2f}, {6.0f, top, 0.4f});
        world.Player({0.0f, kUpperTop + 0.2f - world.tuning.climb.grabReferenceHeight, 1.6f});
        world.Seconds(0.6);
    }
    engine::Animator& animator() { return *world.player->GetComponent<engine::Animator>(); }
    ClimbStateContext& context() { return world.climb->context(); }
    ClimbDropState& drop() { return static_cast<ClimbDropState&>(*context().ClimbDrop); }
    std::string Fading() { return animator().GetNextAnimatorStateInfo(0).name; }
    ClimbWorld world;
    engine::BoxCollider* upper = nullptr;
    engine::BoxCollider* lower = nullptr;
};

TEST(ClimbDrop, BracedWithALedgeInReachBelowTheCharacterHopsDownElseItLetsGo) {
    struct Case {
        const char* what;
        float below;     // the lower ledge's top under the upper one's
        bool hangFree;   // "HangWeight" forced to 0.8 as the drop is asked for
        bool hop;
    };
    // The top probe, a 0.2 m sphere moved 1.5 m down from the hands, reaches 1.7 m.
    const Case cases[] = {
        {"1.2 m below", 1.2f, false, true},
        {"0.6 m below, the ledge left just above the new hold", 0.6f, false, true},
        {"1.6 m below", 1.6f, false, true},
        {"1.8 m below", 1.8f, false, false},
        {"hanging free", 1.2f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropRig rig(c.below);
        ASSERT_TRUE(rig.world.Climbing());
        ASSERT_LT(rig.world.climb->hangWeight(), 0.1f) << "braced on the wall below";
        ASSERT_EQ(rig.context().CurrentClimbState, &rig.context().Idle);
        if (c.hangFree) rig.animator().SetFloat("HangWeight", 0.8f);
        rig.world.climb->Drop();
        rig.world.Frames(1);
        if (c.hop) {
            EXPECT_EQ(rig.Fading(), "Climb.Hop Drop");
            EXPECT_EQ(rig.context().CurrentClimbState, rig.context().ClimbDrop.get());
            rig.world.Seconds(0.45);
            EXPECT_TRUE(rig.world.Climbing());
            EXPECT_EQ(rig.context().CurrentClimbState, &rig.context().Idle) << "back to idle after 0.3 s";
            EXPECT_EQ(rig.world.climb->CurrentCollider(), rig.lower);
            const Vector3 at = rig.world.player->transform().position();
            EXPECT_NEAR(at.y, kUpperTop - c.below - 1.9f, 0.05f);
            EXPECT_NEAR(at.z, 2.0f - 0.35f, 0.05f);
            continue;
        }
        EXPECT_EQ(rig.Fading(), "Climb.Braced Drop");
        EXPECT_EQ(rig.world.climb->ledgeBlocked(), rig.upper);
        bool stopped = false;
        float fallSpeed = 0.0f;
        for (int i = 0; i < 60 && !stopped; ++i) {
            rig.world.Frames(1);
            stopped = !rig.world.Climbing();
            if (stopped) fallSpeed = -rig.world.mover->GetVelocity().y;
        }
        ASSERT_TRUE(stopped) << "the let-go ends the climb";
        EXPECT_GE(fallSpeed, 3.0f) << "falls from 3 m/s down";
        rig.world.Seconds(0.3);
        if (rig.world.Climbing()) {
            EXPECT_EQ(rig.world.climb->CurrentCollider(), rig.lower) << "the ledge just left is not caught again";
        }
    }
}

TEST(ClimbDrop, TheLedgeMostNearlyStraightBelowIsChosen) {
    DropRig rig(1.3f);
    ASSERT_TRUE(rig.world.Climbing());
    // A nearer, higher ledge off to the side, within the search capsule.
    engine::BoxCollider& side = rig.world.Box("Side", {1.1f, 1.5f, 2.0f}, {0.8f, 3.0f, 0.6f});
    ASSERT_TRUE(rig.drop().FoundLedgeToDrop(rig.context()));
    EXPECT_EQ(rig.drop().targetVerticalHit().collider.get(), rig.lower);
    EXPECT_NE(rig.drop().targetVerticalHit().collider.get(), &side);
    side.gameObject().SetActive(false);
    rig.lower->gameObject().SetActive(false);
    EXPECT_FALSE(rig.drop().FoundLedgeToDrop(rig.context())) << "nothing below: the earlier find is not kept";
}

TEST(ClimbDrop, TheHandsResetOfAHopEndsWhenTheClimbStops) {
    DropRig rig(1.2f);
    ASSERT_TRUE(rig.world.Climbing());
    rig.world.climb->Drop();
    rig.world.Frames(1);
    ASSERT_EQ(rig.Fading(), "Climb.Hop Drop");
    EXPECT_EQ(rig.world.player->GetComponent<ClimbIK>()->leftHandTarget(), TargetHandIK::OnJump) << "reaching down";
    EXPECT_EQ(rig.world.climb->climbRoutines(), 1u);
    rig.world.climb->StopAbility();
    EXPECT_EQ(rig.world.climb->climbRoutines(), 0u);
    rig.world.PlaceInAir({10.0f, 0.5f, -5.0f});  // far from any ledge
    // Another part takes the left hand for a reach of its own; the hop's reset must not undo it.
    ClimbIK& ik = *rig.world.player->GetComponent<ClimbIK>();
    ik.SetLeftHandJumpEffector({0.0f, 1.0f, 1.0f});
    rig.world.Seconds(0.4);
    EXPECT_EQ(ik.leftHandTarget(), TargetHandIK::OnJump);
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
