// The climb jump on the real physics: hops to a ledge in each direction with their animation and
// timing, what a free hang may reach, the jump back off the wall to a ledge behind or into the
// air, the hop off a freely jumpable ledge and its refusal of that ledge, and the jump's guards.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "game/character/core/input_message_names.h"
#include "game/character/traversal/climb_ik.h"
#include "game/character/traversal/climb_jump_state.h"
#include "game/character/traversal/ledge.h"
#include "game/character/traversal/tests/climb_test_world.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kTop = 4.0f;
constexpr float kHang = 1.9f;   // feet below the ledge top
constexpr float kOut = 0.35f;   // feet out from the wall

struct JumpRig {
    // Hangs from a short bar (1 m wide, top at 4 m, face at z = 2); `braced` puts a plain
    // wall (no ledge) just behind the bars for the feet.
    explicit JumpRig(bool braced = true, std::function<void(JumpRig&)> scenery = {}, float halfWidth = 0.5f) {
        here = &world.Bar(kTop, 2.0f, -halfWidth, halfWidth);
        if (braced) world.Box("Backing", {0.0f, 1.25f, 2.35f}, {12.0f, 2.5f, 0.1f}, false);
        if (scenery) scenery(*this);
        world.Player({0.0f, kTop + 0.2f - world.tuning.climb.grabReferenceHeight, 1.6f});
        world.Seconds(0.6);
    }
    engine::BoxCollider& Ledge(const std::string& name, float left, float right, float top, float face = 2.0f) {
        engine::BoxCollider& bar = world.Bar(top, face, left, right);
        bar.gameObject().SetName(name);
        return bar;
    }
    engine::Animator& animator() { return *world.player->GetComponent<engine::Animator>(); }
    ClimbStateContext& context() { return world.climb->context(); }
    ClimbJumpState& jump() { return static_cast<ClimbJumpState&>(*context().ClimbJump); }
    Vector3 At() const { return world.player->transform().position(); }
    Vector3 Forward() const { return world.player->transform().forward(); }
    // Holds the stick for a frame, so that the hang reads it, then asks for the jump.
    std::string JumpWith(Vector2 stick) {
        world.player->SendMessage(Controller::InputMessages::kMove, stick);
        world.Frames(1);
        world.climb->Jump();
        world.Frames(1);
        return animator().GetNextAnimatorStateInfo(0).name;
    }
    ClimbWorld world;
    engine::BoxCollider* here = nullptr;
};

TEST(ClimbJump, EachDirectionHopsToTheLedgeThereWithItsAnimationAndDuration) {
    struct Case {
        const char* what;
        Vector2 stick;
        float left, right, top;  // the ledge to hop to
        const char* animation;
        float duration;
    };
    const Case cases[] = {
        {"right", {1, 0}, 1.2f, 2.2f, kTop, "Climb.Hop Right", 0.5f},
        {"left", {-1, 0}, -2.2f, -1.2f, kTop, "Climb.Hop Left", 0.5f},
        // The sweeps reach tops up to about 0.65 m above the hands and down to 1 m below them.
        {"up", {0, 1}, -0.5f, 0.5f, kTop + 0.6f, "Climb.Hop Up", 0.25f},
        // Pulled back and aside, short of a jump back (the stick reads as a direction).
        {"down", {0.6f, -0.8f}, 0.0f, 0.3f, kTop - 0.8f, "Climb.Hop Drop", 0.25f},
        {"up and aside", {0.6f, 0.8f}, 0.6f, 1.6f, kTop + 0.5f, "Climb.Hop Right", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::BoxCollider* target = nullptr;
        JumpRig rig(true, [&](JumpRig& r) { target = &r.Ledge("Target", c.left, c.right, c.top); });
        ASSERT_TRUE(rig.world.Climbing());
        ASSERT_LT(rig.world.climb->hangWeight(), 0.5f);
        EXPECT_EQ(rig.JumpWith(c.stick), c.animation);
        EXPECT_EQ(rig.context().CurrentClimbState, rig.context().ClimbJump.get());
        EXPECT_FLOAT_EQ(rig.jump().targetDuration(), c.duration);
        EXPECT_NEAR(rig.jump().targetPosition().y, c.top - kHang, 0.02f);
        rig.world.player->SendMessage(Controller::InputMessages::kMove, Vector2{0, 0});
        rig.world.Seconds(c.duration + 0.15);
        EXPECT_EQ(rig.context().CurrentClimbState, &rig.context().Idle);
        EXPECT_TRUE(rig.world.Climbing());
        EXPECT_EQ(rig.world.climb->CurrentCollider(), target);
        const Vector3 at = rig.At();
        EXPECT_NEAR(at.y, c.top - kHang, 0.05f);
        EXPECT_GE(at.x, c.left - 0.05f);
        EXPECT_LE(at.x, c.right + 0.05f);
    }
}

TEST(ClimbJump, AFreeHangReachesHalfAsFarAndNoHigherThanHalfAMetre) {
    struct Case {
        const char* what;
        float left, right, top;
        bool hop;
    };
    // Distances are from the feet to the hang position on the target.
    const Case cases[] = {
        {"0.8 m aside", 0.6f, 1.4f, kTop, true},
        {"1.2 m aside: beyond the halved reach", 1.4f, 2.4f, kTop, false},
        {"0.4 m aside: shorter than the shortest free hop", 0.55f, 0.62f, kTop, false},
        {"0.6 m higher", 0.6f, 1.4f, kTop + 0.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JumpRig rig(false, [&](JumpRig& r) { r.Ledge("Target", c.left, c.right, c.top); });
        ASSERT_TRUE(rig.world.Climbing());
        ASSERT_GT(rig.world.climb->hangWeight(), 0.9f) << "hanging free";
        rig.JumpWith({1, 0});
        bool anyFar = false;
        for (const ClimbablePoint& point : rig.jump().availablePoints())
            anyFar = anyFar || point.verticalHit.collider.get() != rig.here;
        EXPECT_EQ(anyFar, c.hop);
    }
}

TEST(ClimbJump, PullingBackBracedJumpsOffTheWallToALedgeBehindOrIntoTheAir) {
    {
        SCOPED_TRACE("a ledge behind");
        engine::BoxCollider* behind = nullptr;
        JumpRig rig(true, [&](JumpRig& r) {
            behind = &r.world.Box("Behind", {0.0f, kTop - 0.15f, -1.65f}, {2.0f, 0.3f, 0.3f});
        });
        ASSERT_TRUE(rig.world.Climbing());
        EXPECT_EQ(rig.JumpWith({0, -1}), "Climb.Jump From Wall");
        EXPECT_TRUE(rig.jump().jumpBack());
        ASSERT_FALSE(rig.jump().availablePoints().empty());
        rig.world.player->SendMessage(Controller::InputMessages::kMove, Vector2{0, 0});
        rig.world.Seconds(0.3);
        EXPECT_GT(rig.At().z, 1.5f) << "still on the wall until the animation pushes off";
        rig.world.Seconds(1.0);
        EXPECT_TRUE(rig.world.Climbing());
        EXPECT_EQ(rig.world.climb->CurrentCollider(), behind);
        EXPECT_LT(rig.Forward().z, -0.99f) << "turned round to the ledge behind";
        EXPECT_NEAR(rig.At().z, -1.5f + kOut, 0.05f);
        EXPECT_EQ(rig.context().CurrentClimbState, &rig.context().Idle);
    }
    {
        SCOPED_TRACE("nothing behind");
        JumpRig rig;
        ASSERT_TRUE(rig.world.Climbing());
        EXPECT_EQ(rig.JumpWith({0, -1}), "Climb.Jump From Wall");
        float speedBack = 0.0f;
        for (int i = 0; i < 60 && speedBack == 0.0f; ++i) {
            rig.world.Frames(1);
            if (rig.world.mover->GetVelocity().z < -1.0f) speedBack = -rig.world.mover->GetVelocity().z;
        }
        EXPECT_NEAR(speedBack, 10.0f, 0.5f);
        EXPECT_LT(rig.Forward().z, -0.99f) << "faces away from the wall";
        rig.world.Seconds(0.5);
        EXPECT_FALSE(rig.world.Climbing());
        EXPECT_LT(rig.At().z, 0.0f);
    }
    {
        SCOPED_TRACE("hanging free pulls back: no jump back");
        JumpRig rig(false);
        ASSERT_TRUE(rig.world.Climbing());
        EXPECT_NE(rig.JumpWith({0, -1}), "Climb.Jump From Wall");
        EXPECT_FALSE(rig.jump().jumpBack());
    }
}

TEST(ClimbJump, AJumpBackCutShortByTheClimbStoppingNeverThrowsTheCharacterLater) {
    JumpRig rig;
    ASSERT_TRUE(rig.world.Climbing());
    ASSERT_EQ(rig.JumpWith({0, -1}), "Climb.Jump From Wall");
    rig.world.player->SendMessage(Controller::InputMessages::kMove, Vector2{0, 0});
    rig.world.Seconds(0.35);  // the animation pushes off the wall at 0.6 of its 0.8 s
    ASSERT_TRUE(rig.world.Climbing());
    ASSERT_GT(rig.Forward().z, 0.99f);
    rig.world.climb->StopAbility();  // as a higher ability taking over would
    rig.world.PlaceInAir({0.0f, 0.05f, -3.0f});
    rig.world.Seconds(0.8);
    EXPECT_GT(rig.Forward().z, 0.99f) << "not turned round by a late routine";
    EXPECT_GT(rig.At().z, -3.5f) << "not thrown off at 10 m/s";
    EXPECT_EQ(rig.world.climb->climbRoutines(), 0u);
}

TEST(ClimbJump, AFreelyJumpableLedgeIsHoppedOffSidewaysAndRefusedForASecond) {
    // A bar too short to hop along.
    JumpRig rig(
        true, [](JumpRig& r) { r.here->gameObject().AddComponent<Climbing::Ledge>().canFreelyJump = true; }, 0.2f);
    ASSERT_TRUE(rig.world.Climbing());
    EXPECT_EQ(rig.JumpWith({1, 0}), "Climb.Hop Side");
    const Vector3 velocity = rig.world.mover->GetVelocity();
    EXPECT_NEAR(velocity.x, 6.0f, 0.3f);
    EXPECT_GT(velocity.y, 3.0f);
    EXPECT_EQ(rig.world.climb->ledgeBlocked(), rig.here);
    bool caughtAgain = false;
    for (int i = 0; i < 50; ++i) {  // within the second
        rig.world.Frames(1);
        caughtAgain = caughtAgain || (rig.world.Climbing() && rig.world.climb->CurrentCollider() == rig.here && i > 40);
    }
    EXPECT_FALSE(caughtAgain);
    EXPECT_GT(rig.At().x, 1.0f);
}

TEST(ClimbJump, ARequestDuringAJumpIsIgnoredAndTheNextOneSearchesAfresh) {
    engine::BoxCollider* target = nullptr;
    JumpRig rig(true, [&](JumpRig& r) { target = &r.Ledge("Target", 1.2f, 2.2f, kTop); });
    ASSERT_TRUE(rig.world.Climbing());
    ClimbStateContext& context = rig.context();
    context.input = {1.0f, 0.0f};
    context.SetState(*context.ClimbJump);
    ASSERT_TRUE(rig.jump().hasJump());
    const Vector3 first = rig.world.climb->TweenTarget().position();
    context.input = {-1.0f, 0.0f};
    context.ClimbJump->EnterState(context);  // at once: within the hop
    context.ClimbJump->Jump(context);
    EXPECT_EQ(rig.world.climb->TweenTarget().position(), first);
    EXPECT_EQ(context.CurrentClimbState, context.ClimbJump.get());

    // Past the hop and its grace, before any idle request, a jump from the jump state's own
    // slot: the ledge it found is gone, and it must not hop to it again. A machine of the test's
    // own drives the ability, so that the hang loop's idle requests do not reach it.
    engine::BoxCollider* gone = nullptr;
    JumpRig again(true, [&](JumpRig& r) { gone = &r.Ledge("Target", 1.2f, 2.2f, kTop); });
    ASSERT_TRUE(again.world.Climbing());
    ClimbStateContext own;
    own.climb = again.world.climb;
    own.transform = &again.world.player->transform();
    own.grabReference = again.world.climb->grabReference();
    own.animator = &again.animator();
    own.ik = again.world.player->GetComponent<ClimbIK>();
    own.input = {1.0f, 0.0f};
    own.SetState(*own.ClimbJump);
    ASSERT_TRUE(static_cast<ClimbJumpState&>(*own.ClimbJump).hasJump());
    again.world.Seconds(0.65);
    ASSERT_EQ(own.CurrentClimbState, own.ClimbJump.get());
    gone->gameObject().SetActive(false);
    own.ClimbJump->Jump(own);
    EXPECT_FALSE(again.world.climb->isDoingTween()) << "no hop to a ledge that is gone";
    EXPECT_EQ(own.CurrentClimbState, &own.Idle);
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
