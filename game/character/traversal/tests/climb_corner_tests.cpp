// The corner states on the real physics: how far round an outer corner the search reaches on
// each side, the turn itself, and moving onto a side wall at an inner corner.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "game/character/core/input_message_names.h"
#include "game/character/traversal/climb_corner_states.h"
#include "game/character/traversal/tests/climb_test_world.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kTop = 3.0f;

struct CornerRig {
    engine::Animator& animator() { return *world.player->GetComponent<engine::Animator>(); }
    ClimbStateContext& context() { return world.climb->context(); }
    CornerOutState& cornerOut() { return static_cast<CornerOutState&>(*context().CornerOut); }
    CornerInState& cornerIn() { return static_cast<CornerInState&>(*context().CornerIn); }
    Vector3 Forward() const { return world.player->transform().forward(); }
    // A block 1.2 m deep whose face is at z = 2, with a ceiling over it so that a neutral stick
    // does not climb up; EndAt moves its end on one side.
    void OuterCornerBlock() {
        block = &world.Box("Block", {0.0f, kTop - 0.15f, 2.6f}, {6.0f, 0.3f, 1.2f});
        ceiling = &world.Box("Ceiling", {0.0f, kTop + 0.45f, 2.9f}, {6.0f, 0.3f, 1.2f}, false);
    }
    // The block (and its ceiling) ends `fromHands` metres from the hands on `side`.
    float EndAt(CornerSide side, float fromHands) {
        const float s = side == CornerSide::Right ? 1.0f : -1.0f;
        const float end = world.climb->grabReference()->position().x + s * fromHands;
        const float left = side == CornerSide::Right ? -3.0f : end;
        const float right = side == CornerSide::Right ? end : 3.0f;
        for (engine::BoxCollider* box : {block, ceiling}) {
            box->SetSize({right - left, box->size().y, box->size().z});
            box->SetCenter({(left + right) / 2.0f - box->transform().position().x, 0.0f, 0.0f});
        }
        return end;
    }
    engine::BoxCollider* block = nullptr;
    engine::BoxCollider* ceiling = nullptr;
    // Falls onto the ledge at z = 2 with the hands at x = 0 and hangs.
    void Catch() {
        world.Player({0.0f, kTop + 0.2f - world.tuning.climb.grabReferenceHeight, 1.6f});
        world.Seconds(0.5);
    }
    void Stick(Vector2 move) { world.player->SendMessage(Controller::InputMessages::kMove, move); }
    // Holds the stick until `state` is entered; then the name of the animation faded to.
    std::string HoldUntil(const ClimbStateBase* state, Vector2 move) {
        Stick(move);
        for (int i = 0; i < 120 && context().CurrentClimbState != state; ++i) world.Frames(1);
        if (context().CurrentClimbState != state) return "";
        return animator().GetNextAnimatorStateInfo(0).name;
    }
    ClimbWorld world;
};

TEST(ClimbCornerOut, TheSearchFindsTheFaceRoundTheCornerWithinReachOnEachSide) {
    struct Case {
        CornerSide side;
        float endFromHands;  // where the ledge ends, along the side asked for
        bool found;
    };
    // The search capsule (0.2 m in radius) starts 1.2 m to the side and sweeps back to the hands.
    const Case cases[] = {
        {CornerSide::Right, 0.2f, true},  {CornerSide::Right, 0.9f, true},
        {CornerSide::Right, 1.1f, false},  // the capsule starts inside the ledge
        {CornerSide::Right, 1.6f, false},  // beyond the sweep
        {CornerSide::Left, 0.2f, true},   {CornerSide::Left, 1.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.side == CornerSide::Right ? "right " : "left ") << c.endFromHands);
        CornerRig rig;
        const float s = c.side == CornerSide::Right ? 1.0f : -1.0f;
        rig.OuterCornerBlock();
        rig.Catch();
        ASSERT_TRUE(rig.world.Climbing());
        const float end = rig.EndAt(c.side, c.endFromHands);
        rig.context().cornerSide = c.side;
        EXPECT_EQ(rig.cornerOut().CanCornerOut(rig.context()), c.found);
        if (c.found) {
            EXPECT_NEAR(rig.cornerOut().targetPosition().x, end + s * 0.35f, 0.05f);
            EXPECT_NEAR(rig.cornerOut().targetPosition().y, kTop - 1.9f, 0.02f);
            const Vector3 facing = rig.cornerOut().targetRotation() * Vector3::Forward();
            EXPECT_NEAR(facing.x, -s, 1e-3f) << "faces the new face";
        }
    }
}

TEST(ClimbCornerOut, HoldingTheStickAtTheLedgesEndTurnsRoundTheCornerWhenThereIsRoom) {
    struct Case {
        const char* what;
        CornerSide side;
        bool blocked;  // a pillar where the body would hang round the corner
        const char* animation;
    };
    const Case cases[] = {
        {"right", CornerSide::Right, false, "Climb.Right Corner Out"},
        {"left", CornerSide::Left, false, "Climb.Left Corner Out"},
        {"no room", CornerSide::Right, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CornerRig rig;
        const float s = c.side == CornerSide::Right ? 1.0f : -1.0f;
        rig.OuterCornerBlock();
        rig.Catch();
        ASSERT_TRUE(rig.world.Climbing());
        const float end = rig.EndAt(c.side, 0.3f);
        if (c.blocked) rig.world.Box("Pillar", {end + s * 0.45f, 1.2f, 2.6f}, {0.3f, 2.4f, 1.2f}, false);
        const std::string faded = rig.HoldUntil(rig.context().CornerOut.get(), {s, 0.0f});
        if (c.animation == nullptr) {
            EXPECT_EQ(faded, "");
            EXPECT_GT(rig.Forward().z, 0.99f) << "still on the first face";
            EXPECT_TRUE(rig.world.Climbing());
            continue;
        }
        EXPECT_EQ(faded, c.animation);
        rig.Stick({0, 0});
        rig.world.Seconds(0.2);
        EXPECT_EQ(rig.context().CurrentClimbState, rig.context().CornerOut.get()) << "the turn lasts 0.3 s";
        rig.world.Seconds(0.2);
        EXPECT_EQ(rig.context().CurrentClimbState, &rig.context().Idle);
        EXPECT_TRUE(rig.world.Climbing());
        EXPECT_NEAR(rig.Forward().x, -s, 0.01f) << "faces the face round the corner";
        const Vector3 at = rig.world.player->transform().position();
        EXPECT_NEAR(at.x, end + s * 0.35f, 0.05f);
        EXPECT_NEAR(at.y, kTop - 1.9f, 0.05f);
    }
}

TEST(ClimbCornerIn, AFirmSidewaysStickMovesOntoAClimbableSideWall) {
    struct Case {
        const char* what;
        float stick;
        float wallX;    // the side wall's face, its normal towards the hands
        const char* animation;
    };
    const Case cases[] = {
        {"right", 0.8f, 1.0f, "Climb.Hop Right"},
        {"left", -0.8f, -1.0f, "Climb.Hop Left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CornerRig rig;
        rig.world.Bar(kTop, 2.0f, -3.0f, 3.0f);
        const float s = c.wallX > 0.0f ? 1.0f : -1.0f;
        rig.world.Box("Side Wall", {c.wallX + s * 0.2f, kTop / 2.0f, 1.2f}, {0.4f, kTop, 1.6f});
        rig.Catch();
        ASSERT_TRUE(rig.world.Climbing());
        rig.Stick({c.stick, 0.0f});
        bool moved = false;
        std::string animation;
        for (int i = 0; i < 30 && !moved; ++i) {
            rig.world.Frames(1);
            if (rig.world.climb->isDoingTween()) {
                moved = true;
                animation = rig.animator().GetNextAnimatorStateInfo(0).name;
            }
        }
        if (c.animation == nullptr) {
            EXPECT_FALSE(moved);
            EXPECT_GT(rig.Forward().z, 0.99f);
            continue;
        }
        ASSERT_TRUE(moved);
        EXPECT_EQ(animation, c.animation);
        rig.Stick({0, 0});
        rig.world.Seconds(0.45);
        EXPECT_NEAR(rig.Forward().x, s, 0.01f) << "faces the side wall";
        EXPECT_TRUE(rig.world.Climbing());
        EXPECT_NEAR(rig.world.player->transform().position().x, c.wallX - s * 0.35f, 0.05f);
    }
}

// The hang loop reads the stick as a direction, so the state's own threshold is checked on its input.
TEST(ClimbCornerIn, AHalfPushedInputDoesNotMoveAndASecondRequestWithinTheMoveDoesNothing) {
    CornerRig rig;
    rig.world.Bar(kTop, 2.0f, -3.0f, 3.0f);
    rig.world.Box("Side Wall", {1.2f, kTop / 2.0f, 1.2f}, {0.4f, kTop, 1.6f});
    rig.Catch();
    ASSERT_TRUE(rig.world.Climbing());
    ClimbStateContext& context = rig.context();
    context.input = {0.4f, 0.0f};
    context.SetState(*context.CornerIn);
    EXPECT_EQ(context.CurrentClimbState, &context.Idle) << "0.4 is not firm enough";
    EXPECT_FALSE(rig.world.climb->isDoingTween());
    context.input = {0.8f, 0.0f};
    context.SetState(*context.CornerIn);
    ASSERT_TRUE(rig.world.climb->isDoingTween());
    const Vector3 target = rig.world.climb->TweenTarget().position();
    context.input = {-0.8f, 0.0f};
    context.SetState(*context.CornerIn);  // 0 s later
    EXPECT_EQ(context.CurrentClimbState, context.CornerIn.get());
    EXPECT_EQ(rig.world.climb->TweenTarget().position(), target) << "no second move";
    context.CornerIn->Idle(context);
    EXPECT_EQ(context.CurrentClimbState, context.CornerIn.get()) << "too soon to go back to idle";
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
