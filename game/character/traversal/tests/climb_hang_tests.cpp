// The hang loop with the scheduler on the real physics: catching, hanging braced or free,
// climbing up, following a moving ledge, letting go of a lost one, and the stick's requests.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "game/character/core/input_message_names.h"
#include "game/character/traversal/tests/climb_test_world.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace names = Controller::InputMessages;

// Records the requests it gets and what it was entered with.
class SpyState final : public ClimbStateBase {
public:
    // The request overrides record a name and leave context.CurrentClimbState alone, so a test
    // that installs the spy keeps collecting requests in it until the test itself puts another
    // state back.
    void Idle(ClimbStateContext&) override { requests.push_back("Idle"); }
    void ClimbUp(ClimbStateContext&) override { requests.push_back("ClimbUp"); }
    void Drop(ClimbStateContext&) override { requests.push_back("Drop"); }
    void CornerOut(ClimbStateContext&) override { requests.push_back("CornerOut"); }
    void CornerIn(ClimbStateContext&) override { requests.push_back("CornerIn"); }
    void EnterState(ClimbStateContext& context) override {
        ++entered;
        // Copied at entry, so that a test can still read which side was asked for after the
        // context has moved on.
        side = context.cornerSide;
    }
    void ExitState(ClimbStateContext&) override {}
    int Count(const std::string& request) const {
        int n = 0;
        for (const std::string& r : requests) n += r == request ? 1 : 0;
        return n;
    }
    std::vector<std::string> requests;
    int entered = 0;
    CornerSide side = CornerSide::Left;
};

// An ability that becomes ready when told, above the climbing band.
class Interrupter final : public Abilities::AbstractAbility {
public:
    explicit Interrupter(engine::GameObject& owner) : AbstractAbility(owner) { SetAbilityPriority(195); }
    bool ReadyToRun() override { return ready; }
    // Clearing the flag on start makes each takeover a single one: the ability is not ready again
    // until a test sets it.
    void OnStartAbility() override { ready = false; }
    void UpdateAbility() override {}
    bool ready = false;
};

// Holds one world with its character. A test either inherits it through the fixture or builds one
// per table case, so that a case starts with a fresh world and a character that has not hung yet.
struct HangRig {
    engine::Animator& animator() { return *world.player->GetComponent<engine::Animator>(); }
    std::string State() { return animator().GetCurrentAnimatorStateInfo(0).name; }
    Vector3 Position() const { return world.player->transform().position(); }
    // Drops the character past the ledge whose top is at `top` on the face z = 2, and lets it settle.
    void CatchAt(float top, double settle = 0.5, std::function<void(engine::GameObject&)> extra = {}) {
        // The hands start 0.2 m above the top and 0.3 m in front of the face, so the fall takes
        // them past the edge. For a top at 3 m they start at y = 3.2, z = 1.7.
        world.Player(InAirBelowHands({0.0f, top + 0.2f, 1.7f}), 0.0f, std::move(extra));
        world.Seconds(settle);
    }
    // Where the feet are when the hands are at `hands`, facing +z.
    static Vector3 InAirBelowHands(Vector3 hands) {
        // Undoes the offset from feet to hands: height from the tuning, depth from the ability's
        // default grab reference. The height is read from a default-built tuning, so the result
        // fits a world whose tuning keeps that value.
        return hands - Vector3{0.0f, Abilities::PlayerCharacterTuning{}.climb.grabReferenceHeight,
                               Abilities::ClimbAbility::kDefaultGrabReference.z};
    }
    ClimbWorld world;
};

// Tests with a single scene use the inherited world directly; the table tests declare a local rig
// inside their loop and leave the inherited one alone.
class HangTest : public ::testing::Test, public HangRig {};

TEST_F(HangTest, AFallingCharacterCatchesTheLedgeAndHangsBracedOrFree) {
    struct Case {
        const char* what;
        bool wallBelow;
        float hangWeight;
    };
    for (const Case c : {Case{"wall below", true, 0.0f}, Case{"free ledge", false, 1.0f}}) {
        SCOPED_TRACE(c.what);
        HangRig rig;
        if (c.wallBelow) rig.world.Wall(3.0f);
        else rig.world.Bar(3.0f);
        rig.CatchAt(3.0f, 1.0);
        ASSERT_TRUE(rig.world.Climbing());
        // The feet hang 1.9 m under the top and 0.35 m out from the face, here y = 1.1 and z =
        // 1.65, whether or not there is a wall to brace on.
        EXPECT_NEAR(rig.Position().y, 3.0f - 1.9f, 0.01f);
        EXPECT_NEAR(rig.Position().z, 2.0f - 0.35f, 0.01f);
        EXPECT_NEAR(rig.world.climb->hangWeight(), c.hangWeight, 0.05f);
        EXPECT_NEAR(rig.animator().GetFloat("HangWeight"), c.hangWeight, 0.05f);
        // Both hangs play the same state; what tells them apart is the weight, 0 when braced and 1
        // when free, which the ability and the animator must agree on.
        EXPECT_EQ(rig.State(), "Climb.Brace Idle");
        // A thin wall or a bar has nothing to stand on behind its top: the character keeps hanging.
        rig.world.Seconds(1.0);
        EXPECT_TRUE(rig.world.Climbing());
    }
}

TEST_F(HangTest, WithRoomOnTopTheCharacterClimbsUpAndStandsThere) {
    struct Case {
        const char* what;
        bool braced;
        std::string played;
        std::string awaited;
    };
    const Case cases[] = {
        {"braced", true, "Climb.Climb up", "Climb.Climb up"},
        {"hanging free", false, "Climb.Hang Climb up", "Hang Climb Up - End"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HangRig rig;
        // Both boxes have their top at 3 m and run from z = 2 to z = 5, so there is the same room
        // to stand. The block reaches down to the ground, while the shelf ends at 2.7 m and leaves
        // the feet hanging.
        if (c.braced) rig.world.Box("Block", {0, 1.5f, 3.5f}, {6, 3, 3});
        else rig.world.Box("Shelf", {0, 2.85f, 3.5f}, {6, 0.3f, 3});  // nothing under it for the feet
        rig.world.Player(InAirBelowHands({0.0f, 3.2f, 1.7f}));
        std::set<std::string> seen;
        bool waited = false;
        // The character starts in the air, not climbing, so the first 30 frames run regardless;
        // without them the loop could end before the catch. After that it ends with the climb, or
        // at 300 frames if the climb does not finish.
        for (int i = 0; i < 300 && (i < 30 || rig.world.Climbing()); ++i) {
            rig.world.Frames(1);
            seen.insert(rig.State());
            if (rig.world.climb->waitingAnimation()) {
                waited = true;
                // The state waited for need not be the one that starts the climb up: the free hang
                // plays one state and waits for a later one. That is why the states seen are
                // gathered separately.
                EXPECT_EQ(rig.world.climb->animationStateToWait(), c.awaited);
            }
        }
        EXPECT_TRUE(waited);
        EXPECT_TRUE(seen.count(c.played)) << "the climb-up animation played";
        EXPECT_FALSE(rig.world.Climbing());
        rig.world.Seconds(0.5);
        // On top, 0.75 m past the edge, standing.
        EXPECT_NEAR(rig.Position().y, 3.0f, 0.05f);
        EXPECT_NEAR(rig.Position().z, 2.75f, 0.1f);
        EXPECT_TRUE(rig.world.mover->IsGrounded());
    }
}

TEST_F(HangTest, CaughtWithTheStickSidewaysTheFirstHangingFrameShimmiesInsteadOfClimbing) {
    world.Box("Block", {0, 1.5f, 3.5f}, {6, 3, 3});
    world.Player(InAirBelowHands({0.0f, 3.2f, 1.7f}));
    // Sent before the catch, so that the stick is already sideways on the first hanging frame. The
    // block is the same one the braced character climbs in the test above, so the stick is what
    // makes the difference.
    world.player->SendMessage(names::kMove, Vector2{1, 0});
    world.Seconds(0.6);
    EXPECT_TRUE(world.Climbing());
    EXPECT_FALSE(world.climb->waitingAnimation()) << "no climb up while the stick points sideways";
    EXPECT_EQ(world.climb->context().CurrentClimbState, &world.climb->context().Idle);
}

TEST_F(HangTest, ALedgeLostBrieflyIsHeldAndOneLostLongerIsLetGoAndRefusedForASecond) {
    engine::BoxCollider& bar = world.Bar(3.0f);
    CatchAt(3.0f);
    ASSERT_TRUE(world.Climbing());

    bar.SetEnabled(false);
    // Three frames stay within the time a missing ledge is tolerated, and the 0.2 s further down
    // exceeds it. One frame with the bar back must clear the timer, or short gaps would add up to
    // a letting go.
    world.Frames(3);  // 0.05 s
    EXPECT_GT(world.climb->timeWithoutLedge(), 0.0f);
    bar.SetEnabled(true);
    world.Frames(1);
    EXPECT_TRUE(world.Climbing());
    EXPECT_EQ(world.climb->timeWithoutLedge(), 0.0f);
    EXPECT_EQ(world.climb->CurrentCollider(), &bar);

    bar.SetEnabled(false);
    world.Seconds(0.2);
    EXPECT_FALSE(world.Climbing());
    EXPECT_EQ(world.climb->ledgeBlocked(), &bar);
    bar.SetEnabled(true);
    // The hands are put 0.1 m under the top and 0.3 m out from the face, within reach. The same
    // placement is repeated after the second has passed and must then find the ledge, which shows
    // that the first miss came from the refusal and not from the distance.
    world.PlaceHandsAt({0.0f, 2.9f, 1.7f});
    EXPECT_FALSE(world.climb->HasLedge()) << "refused within the second";
    world.Seconds(1.0);
    world.PlaceHandsAt({0.0f, 2.9f, 1.7f});
    EXPECT_TRUE(world.climb->HasLedge());
}

TEST_F(HangTest, AMovingLedgeCarriesTheHangingCharacter) {
    engine::BoxCollider& bar = world.Bar(3.0f);
    CatchAt(3.0f);
    ASSERT_TRUE(world.Climbing());
    const Vector3 before = Position();
    for (int i = 0; i < 10; ++i) {
        // The bar moves 0.1 m before each frame, 1 m in all. The tolerance of 0.05 m is less than
        // one step, so a character trailing the bar by a whole frame would fail.
        bar.transform().Translate({0.1f, 0.0f, 0.0f});
        world.Frames(1);
    }
    EXPECT_TRUE(world.Climbing());
    EXPECT_NEAR(Position().x - before.x, 1.0f, 0.05f);
    EXPECT_NEAR(Position().y, before.y, 0.01f);
}

TEST_F(HangTest, AHangEndedAfterADropAnimationPushesDownAndOneLostBeforeAnyWaitDoesNot) {
    struct Case {
        const char* what;
        bool drop;
    };
    for (const Case c : {Case{"lost ledge", false}, Case{"after a drop", true}}) {
        SCOPED_TRACE(c.what);
        HangRig rig;
        engine::BoxCollider& bar = rig.world.Bar(3.0f);
        // The interrupter is added while the character is being built and stays idle until its
        // flag is set, so it has no part in the lost ledge case.
        rig.CatchAt(3.0f, 0.5, [](engine::GameObject& body) { body.AddComponent<Interrupter>(); });
        auto& interrupter = *rig.world.player->GetComponent<Interrupter>();
        ASSERT_TRUE(rig.world.Climbing());
        if (c.drop) {
            // A state the animator never enters: the wait lasts until something better takes over.
            rig.world.climb->FinishAfterAnimation("Climb.Drop", 0.9f);
            rig.world.Seconds(0.5);
            EXPECT_TRUE(rig.world.Climbing());
            interrupter.ready = true;
        } else {
            bar.SetEnabled(false);
        }
        // Stops on the frame the ability ends, so that the velocity is read before gravity builds
        // up. At 0.25 m/s a frame, a plain fall would need 12 frames to reach the 3 m/s that the
        // push must exceed.
        for (int i = 0; i < 30 && rig.world.climb->IsAbilityRunning(); ++i) rig.world.Frames(1);
        ASSERT_FALSE(rig.world.climb->IsAbilityRunning());
        // One frame of gravity is at most 0.25 m/s.
        if (c.drop) {
            EXPECT_LT(rig.world.mover->GetVelocity().y, -3.0f);
        } else {
            EXPECT_GT(rig.world.mover->GetVelocity().y, -1.0f);
        }
    }
}

TEST_F(HangTest, TheStickBecomesClimbUpAndDropRequests) {
    world.Bar(3.0f);
    CatchAt(3.0f);
    ASSERT_TRUE(world.Climbing());
    ClimbStateContext& context = world.climb->context();
    struct Case {
        Vector2 stick;
        bool drop;
        Vector2 local;
        int climbUps;
        int drops;
    };
    const Case cases[] = {
        {{0, 0}, false, {0, 0}, 1, 0},            // no input: climb up every frame
        {{1, 0}, false, {1, 0}, 0, 0},            // straight sideways: shimmy
        {{0.5f, 0}, false, {1, 0}, 0, 0},         // half pushed: the same
        {{0.707f, 0.707f}, false, {0.707f, 0.707f}, 1, 0},  // 45 degrees towards the wall
        {{-1, 0.3f}, false, {-0.958f, 0.287f}, 0, 0},
        {{1, 0}, true, {1, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stick.x << ", " << c.stick.y);
        SpyState spy;
        // With the spy as the current state, the requests made by the calls below land in it. No
        // frame is run in this loop, so each count comes from a single pass over the input.
        context.CurrentClimbState = &spy;
        auto& actions = world.scheduler->characterActions();
        actions.move = c.stick;
        actions.drop = c.drop;
        // The movement step comes first because it turns the stick into the local direction
        // checked here. That direction has unit length: (-1, 0.3) is 1.044 long and becomes
        // (-0.958, 0.287), and a half push becomes a full one.
        world.climb->ProccesMovement();
        EXPECT_NEAR(world.climb->localCoordMove().x, c.local.x, 1e-3f);
        EXPECT_NEAR(world.climb->localCoordMove().y, c.local.y, 1e-3f);
        world.climb->ProccessInput();
        EXPECT_EQ(spy.Count("ClimbUp"), c.climbUps);
        EXPECT_EQ(spy.Count("Drop"), c.drops);
        actions.drop = false;
        // The spy dies at the end of this pass, so the context must point back to its own idle
        // state before then.
        context.CurrentClimbState = &context.Idle;
    }
}

TEST_F(HangTest, SidewaysMovementHaltsNearTheLedgesEndAndAsksForTheCorner) {
    engine::BoxCollider& bar = world.Bar(3.0f, 2.0f, -3.0f, 3.0f);
    CatchAt(3.0f);
    ASSERT_TRUE(world.Climbing());
    ClimbStateContext& context = world.climb->context();
    auto owned = std::make_unique<SpyState>();
    // The context takes ownership of the spy; this reference stays valid as long as the spy
    // remains in the CornerOut slot.
    SpyState& corner = *owned;
    context.CornerOut = std::move(owned);
    const float grabX = world.climb->grabReference()->position().x;
    struct Case {
        float endPastHands;  // where the bar ends, to the right of the hands
        float room;
        bool held;
        bool corner;
    };
    // A side probe (0.1 m in radius) counts while it meets the face: past the bar's end its
    // contact turns round the edge, and beyond about 0.07 m it faces the wall by less than 0.7.
    const Case cases[] = {
        {3.0f, 0.5f, false, false},
        {0.1f, 0.2f, true, true},
        {0.35f, 0.45f, true, false},  // held until the whole half metre is ledge again
        {0.45f, 0.5f, false, false},
    };
    world.scheduler->characterActions().move = {1, 0};
    // The cases share one hang and their order matters: the halt set by the end at 0.1 m is still
    // in force at 0.35 m and is lifted at 0.45 m. Taken on its own, the third case would not test
    // that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endPastHands);
        const float right = grabX + c.endPastHands;
        bar.SetSize({right + 3.0f, 0.3f, 0.3f});
        // Keeps the left end at x = -3 while the right end moves. With the hands at x = 0 and the
        // end 0.1 m past them, the size is 3.1 and the middle -1.45; taking off the bar's own
        // position turns that into a local centre.
        bar.SetCenter({(right - 3.0f) / 2.0f - bar.transform().position().x, 0.0f, 0.0f});
        // The case before may have left the corner spy as the current state, so each one starts
        // from idle, and entries are counted as a difference.
        context.CurrentClimbState = &context.Idle;
        const int before = corner.entered;
        world.climb->ProccesMovement();
        world.climb->CheckLedgeSide();
        world.climb->HoldRule();
        EXPECT_NEAR(world.climb->rightDistanceToShimmy(), c.room, 1e-4f);
        // The bar runs far past the hands on the left, so that side keeps the full half metre
        // whatever happens on the right.
        EXPECT_NEAR(world.climb->leftDistanceToShimmy(), 0.5f, 1e-4f);
        EXPECT_EQ(world.climb->stopRightShimmy(), c.held);
        EXPECT_EQ(corner.entered - before, c.corner ? 1 : 0);
        if (c.corner) {
            EXPECT_EQ(corner.side, CornerSide::Right);
        }
        if (c.held) {
            EXPECT_EQ(animator().GetFloat("Horizontal"), 0.0f);
        }
    }
    context.CurrentClimbState = &context.Idle;
}

TEST_F(HangTest, HoldingTheStickSidewaysShimmiesToTheEndOfTheLedgeAndStaysOnIt) {
    world.Bar(3.0f, 2.0f, -3.0f, 1.5f);
    CatchAt(3.0f);
    ASSERT_TRUE(world.Climbing());
    const float startX = Position().x;
    world.player->SendMessage(names::kMove, Vector2{1, 0});
    world.Seconds(4.0);
    EXPECT_TRUE(world.Climbing());
    EXPECT_GT(Position().x, startX + 0.5f);
    // Halted within reach of the end: the hands stay over the bar.
    EXPECT_LT(world.climb->grabReference()->position().x, 1.5f);
    // The lower bound shows that the character went on until the end came within the half metre
    // the side probes cover, rather than stopping early.
    EXPECT_GT(world.climb->grabReference()->position().x, 1.5f - 0.5f);
    EXPECT_EQ(animator().GetFloat("Horizontal"), 0.0f);
    // The halt applies to one side: with the right still blocked, the opposite stick must move the
    // hands away from the end.
    world.player->SendMessage(names::kMove, Vector2{-1, 0});
    world.Seconds(1.0);
    EXPECT_LT(world.climb->grabReference()->position().x, 1.3f) << "the other way is free";
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
