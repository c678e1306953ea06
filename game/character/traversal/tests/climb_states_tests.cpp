// The climb state machine's idle and climb-up states, and the ability's positioning tween.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/math/mathf.h"
#include "game/character/traversal/tests/climb_test_world.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Fills one of the context's state slots and does nothing but count, so the counts show where a
// request went without animation or movement getting in the way.
class CountingState final : public ClimbStateBase {
public:
    void EnterState(ClimbStateContext&) override { ++entered; }
    void ExitState(ClimbStateContext&) override { ++exited; }
    int entered = 0;
    int exited = 0;
};

// Drives the states by hand through a context of its own, apart from the one inside the player's
// ability. The transform, animator and ability are the real player's, so what a state does to them
// can be read back from the world.
struct StatesRig {
    StatesRig() {
        world.Player({0, 0, 0});
        world.Frames(12);  // well past the idle state's restart guard
        context.transform = &world.player->transform();
        context.animator = &animator();
        context.climb = world.climb;
        // This context has its own climb-up state, which does not share the ability's settings.
        // Its ground probe needs the same layers as the real one.
        context.ClimbUp.GroundLayers = world.climb->context().ClimbUp.GroundLayers;
    }
    engine::Animator& animator() { return *world.player->GetComponent<engine::Animator>(); }
    // Fills in just the point and collider of the top hit, as if the search had caught this ledge.
    // The rest of the hit keeps its defaults, so a state that reads more of it needs more set
    // here.
    void HoldLedge(const engine::BoxCollider& ledge, Vector3 top) {
        context.topHit.point = top;
        context.topHit.collider = engine::MakeHandle(const_cast<engine::BoxCollider&>(ledge)).As<engine::Collider>();
    }
    // Declared before the context, which points into it: members are destroyed in reverse order,
    // so the context goes first.
    ClimbWorld world;
    ClimbStateContext context;
};

// The rig is a base and not a member, so tests use its parts directly, while the table tests build
// a fresh StatesRig for each row.
class ClimbStatesTest : public ::testing::Test, public StatesRig {};

TEST_F(ClimbStatesTest, ClimbingUpNeedsGroundPastTheEdgeAndFreeHeightAboveIt) {
    struct Case {
        const char* what;
        bool block;        // a deep block to stand on (else a thin wall with a drop behind)
        bool ceiling;      // 0.5 m above the landing point
        bool obstacle;     // in the body's space just above the landing point
        bool holdingLedge;
        bool free;
    };
    const Case cases[] = {
        {"room on top", true, false, false, true, true},
        {"thin wall, drop behind", false, false, false, true, false},
        {"low ceiling", true, true, false, true, false},
        {"obstacle above the landing", true, false, true, true, false},
        {"no ledge in hand", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatesRig rig;
        // Both shapes have their edge at z = 2 and their top at 3 m. The block reaches back to z =
        // 5, the wall only to z = 2.4, so a landing point at z = 2.75 is over the block but past
        // the wall.
        const engine::BoxCollider& ledge = c.block ? rig.world.Box("Block", {0, 1.5f, 3.5f}, {6, 3, 3}) : rig.world.Wall(3.0f);
        if (c.ceiling) rig.world.Box("Ceiling", {0, 3.75f, 3.5f}, {6, 0.5f, 3}, false);
        // The crate is a thin post from x = 0.15 to 0.25, its underside 0.1 m above the landing. A
        // single ray straight up from x = 0 would pass beside it, so this row needs a check with
        // the width of a body.
        if (c.obstacle) rig.world.Box("Crate", {0.2f, 3.4f, 2.75f}, {0.1f, 0.6f, 0.1f}, false);
        if (c.holdingLedge) rig.HoldLedge(ledge, {0, 3, 2});
        EXPECT_EQ(rig.context.ClimbUp.FreeToClimb(rig.context), c.free);
        if (c.free) {
            // FreeToClimb also leaves the landing point behind: at the height of the top and 0.75
            // m in from the edge, 2 + 0.75 = 2.75.
            EXPECT_NEAR(rig.context.ClimbUp.targetPos().y, 3.0f, 1e-3f);
            EXPECT_NEAR(rig.context.ClimbUp.targetPos().z, 2.75f, 1e-3f);
        }
    }
}

TEST_F(ClimbStatesTest, TheClimbUpAnimationFollowsTheHangWeight) {
    struct Case {
        float hangWeight;
        std::string played;
        std::string awaited;
    };
    // The switch between the two animations lies somewhere between 0.6 and 0.8. In the last row
    // the state that is played and the state that is waited for differ, so both names are checked.
    const Case cases[] = {
        {0.3f, "Climb.Climb up", "Climb.Climb up"},
        {0.6f, "Climb.Climb up", "Climb.Climb up"},
        {0.8f, "Climb.Hang Climb up", "Hang Climb Up - End"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hangWeight);
        StatesRig rig;
        rig.HoldLedge(rig.world.Box("Block", {0, 1.5f, 3.5f}, {6, 3, 3}), {0, 3, 2});
        // The weight has to be in place before the request, since the animation is chosen within
        // that call.
        rig.animator().SetFloat("HangWeight", c.hangWeight);
        rig.context.SetState(rig.context.Idle);
        rig.context.Idle.ClimbUp(rig.context);
        EXPECT_EQ(rig.context.CurrentClimbState, &rig.context.ClimbUp);
        EXPECT_TRUE(rig.context.ClimbUp.hasClimb());
        EXPECT_TRUE(rig.world.climb->waitingAnimation());
        EXPECT_EQ(rig.world.climb->animationStateToWait(), c.awaited);
        // The waiting flag and name above are read before any frame has run. The fade itself is
        // read from the animator, after it has stepped once.
        rig.world.Frames(1);
        EXPECT_EQ(rig.animator().GetNextAnimatorStateInfo(0).name, c.played);
    }
}

TEST_F(ClimbStatesTest, WithoutRoomTheClimbUpStateTurnsBackToIdleInTheSameCall) {
    // The wall is 0.4 m thick, so there is no ground 0.75 m in from its edge. No frame runs in
    // this test: the refusal and the return to idle both happen inside the request.
    HoldLedge(world.Wall(3.0f), {0, 3, 2});
    context.SetState(context.Idle);
    context.Idle.ClimbUp(context);
    EXPECT_EQ(context.CurrentClimbState, &context.Idle);
    EXPECT_FALSE(context.ClimbUp.hasClimb());
}

TEST_F(ClimbStatesTest, RequestsGoWhereTheCurrentStateSendsThemOrNowhere) {
    auto owned = std::make_unique<CountingState>();
    // The context takes ownership on the next line; this reference stays good for as long as the
    // slot keeps the state.
    CountingState& drop = *owned;
    context.ClimbDrop = std::move(owned);
    context.ClimbJump.reset();
    context.SetState(context.Idle);
    context.Idle.Jump(context);  // an empty slot: dropped
    EXPECT_EQ(context.CurrentClimbState, &context.Idle);

    // The pointer is set directly to skip EnterState. Through SetState the climb-up would find no
    // ledge in hand and turn back to idle before the drop could be asked for.
    context.CurrentClimbState = &context.ClimbUp;
    context.ClimbUp.Drop(context);
    EXPECT_EQ(drop.entered, 0) << "climbing up ignores a drop";

    context.CurrentClimbState = &context.Idle;
    context.Idle.Drop(context);
    EXPECT_EQ(drop.entered, 1);
    EXPECT_EQ(context.CurrentClimbState, &drop);
    context.SetState(drop);
    EXPECT_EQ(drop.exited, 1);
    EXPECT_EQ(drop.entered, 2) << "setting the current state again leaves and enters it";
    context.SetState(context.Idle);
}

TEST_F(ClimbStatesTest, TheIdleAnimationRestartsAfterACornerButNotWhenIdleIsReenteredAtOnce) {
    auto owned = std::make_unique<CountingState>();
    CountingState& corner = *owned;
    context.CornerOut = std::move(owned);
    // True while a fade into the idle animation is under way. Once the fade is over the animation
    // is the current state and no longer the next one.
    auto fading = [&] { return animator().GetNextAnimatorStateInfo(0).name == "Climb.Brace Idle"; };

    context.SetState(context.Idle);
    world.Frames(1);
    EXPECT_TRUE(fading()) << "first entry";
    // Half a second lets the first fade finish. Playing another state then makes a restart
    // visible, because the animator would have to fade back.
    world.Seconds(0.5);
    animator().Play("Grounded");
    world.Frames(1);

    context.SetState(context.Idle);  // left and entered in one call, as every hanging frame does
    world.Frames(1);
    EXPECT_FALSE(fading());
    EXPECT_EQ(animator().GetCurrentAnimatorStateInfo(0).name, "Grounded");

    context.Idle.CornerOut(context);
    EXPECT_EQ(context.CurrentClimbState, &corner);
    // These 18 frames away from idle are what sets this return apart from the one above, where
    // idle was left and entered with no time between.
    world.Seconds(0.3);
    context.SetState(context.Idle);
    world.Frames(1);
    EXPECT_TRUE(fading()) << "back from a turn of 0.3 s";
}

// --- the positioning tween ---

struct TweenRig {
    // The player starts 5 m up, clear of the floor, so the tween's path meets no ground.
    TweenRig() {
        world.Player({0, 5, 0});
        world.Frames(1);
    }
    // Runs the tween to its end, one update a frame, and returns the positions it set.
    std::vector<Vector3> Run(Vector3 target, Quaternion rotation, float duration) {
        world.climb->DoTween(target, rotation, duration, nullptr);
        std::vector<Vector3> path;
        // The cap of 200 frames is 3.3 s, more than the longest tween here at 2 s. A tween that
        // never ends then fails the checks on its end pose instead of hanging the test.
        for (int i = 0; i < 200 && world.climb->isDoingTween(); ++i) {
            world.Frames(1);
            world.climb->UpdateTween();
            path.push_back(world.player->transform().position());
        }
        return path;
    }
    // Takes away the part of the offset that runs along the line and measures what is left. For a
    // line along x from the origin, the point (1, 0, -0.5) gives 0.5. The two line points must
    // differ, or there is no direction.
    static float DistanceFromLine(Vector3 p, Vector3 a, Vector3 b) {
        const Vector3 along = (b - a).Normalized();
        const Vector3 offset = p - a;
        return (offset - along * Vector3::Dot(offset, along)).Magnitude();
    }
    ClimbWorld world;
};

class TweenTest : public ::testing::Test, public TweenRig {};

TEST_F(TweenTest, ASmallTurnMovesStraightAndAQuarterTurnCurvesHalfAMetreBehindTheMidpoint) {
    struct Case {
        const char* what;
        Quaternion rotation;
        float bulge;
    };
    const Quaternion small = Quaternion::Euler(0, 20, 0);
    const Case cases[] = {
        {"20 degrees", small, 0.0f},
        // The same turn written with the other sign: still a small turn, still straight.
        {"20 degrees, negated", Quaternion{-small.x, -small.y, -small.z, -small.w}, 0.0f},
        {"quarter turn", Quaternion::Euler(0, 90, 0), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TweenRig rig;
        const Vector3 start = rig.world.player->transform().position();
        const Vector3 target = start + Vector3{2, 0, 0};
        const Quaternion halfway = Quaternion::Slerp(Quaternion::Identity(), c.rotation, 0.5f);
        // For the quarter turn, halfway is 45 degrees, so this points at (-0.71, 0, -0.71),
        // slantwise to the path along x. A bulge of 0.5 m is therefore just 0.35 m off the
        // straight line, which is why offLine cannot measure it.
        const Vector3 behind = halfway * Vector3::Back();
        const Vector3 mid = (start + target) * 0.5f;
        // The bulge: where the path crosses the line back from the midpoint, how far back it is.
        float bulge = 0.0f;
        float nearest = 1e9f;
        float offLine = 0.0f;
        for (const Vector3& p : rig.Run(target, c.rotation, 2.0f)) {
            offLine = std::max(offLine, DistanceFromLine(p, start, target));
            // The path is known at one point a frame, so the point nearest the crossing stands for
            // it. That is also why the bulge is allowed 0.03 m of error.
            if (const float d = DistanceFromLine(p, mid, mid + behind); d < nearest) {
                nearest = d;
                bulge = Vector3::Dot(p - mid, behind);
            }
        }
        if (c.bulge == 0.0f) {
            EXPECT_LT(offLine, 1e-3f);
        } else {
            EXPECT_NEAR(bulge, c.bulge, 0.03f);
        }
        // This also catches a tween that never moved, which would pass the straightness check with
        // a distance of zero.
        EXPECT_NEAR(Vector3::Distance(rig.world.player->transform().position(), target), 0.0f, 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(rig.world.player->transform().rotation(), c.rotation), 0.0f, 0.1f);
    }
}

// A quaternion and its negative are the same rotation, but a blend that ignores the sign goes 340
// degrees round instead of 20. The end pose is the same either way, so the angle is checked on
// every frame.
TEST_F(TweenTest, TheBlendTurnsTheShortWayRound) {
    const Quaternion small = Quaternion::Euler(0, 20, 0);
    world.climb->DoTween(world.player->transform().position() + Vector3{1, 0, 0},
                         Quaternion{-small.x, -small.y, -small.z, -small.w}, 0.5f, nullptr);
    for (int i = 0; i < 40 && world.climb->isDoingTween(); ++i) {
        world.Frames(1);
        world.climb->UpdateTween();
        EXPECT_LE(Quaternion::Angle(Quaternion::Identity(), world.player->transform().rotation()), 20.1f);
    }
}

TEST_F(TweenTest, ATweenEndsByItsDeadlineEvenWhenItsWeightLagsAndAnOriginTargetOnlyTurns) {
    const Vector3 target = world.player->transform().position() + Vector3{0, 0, 1};
    world.climb->DoTween(target, Quaternion::Identity(), 0.15f, nullptr);
    // 18 frames pass against a duration of 9. The single update that follows has to finish the
    // tween and put the player exactly on the target.
    world.Seconds(0.3);  // nobody advanced the tween meanwhile
    world.climb->UpdateTween();
    EXPECT_FALSE(world.climb->isDoingTween());
    EXPECT_NEAR(Vector3::Distance(world.player->transform().position(), target), 0.0f, 1e-4f);

    const Vector3 before = world.player->transform().position();
    // A target of exactly zero means keep the position, so the world origin cannot be used as a
    // real destination. No frame runs here, so the position check sees just what the tween did.
    world.climb->DoTween(Vector3::Zero(), Quaternion::Euler(0, 90, 0), 0.15f, nullptr);
    world.climb->UpdateTween();
    EXPECT_NEAR(Vector3::Distance(world.player->transform().position(), before), 0.0f, 1e-4f);
    EXPECT_GT(Quaternion::Angle(Quaternion::Identity(), world.player->transform().rotation()), 1.0f);
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
