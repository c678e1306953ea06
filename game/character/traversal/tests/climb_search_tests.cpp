// The ledge search on the real physics queries: what it catches and what it passes over, probe
// by probe, and the hang pose it gives.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "game/character/traversal/ledge.h"
#include "game/character/traversal/tests/climb_test_world.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The hands 0.3 m in front of a wall face at z = 2 and 0.3 m below its top at 3 m.
constexpr Vector3 kHands{0.0f, 2.7f, 1.7f};

// The rows and probes below move the hands or the scenery and query at once; frames run only in
// the test of the one-second block.
class LedgeSearchTest : public ::testing::Test {
protected:
    // The player starts 7 m back from the usual wall face at z = 2. It has to exist before a test
    // calls PlaceHandsAt, which works through the pointers that Player fills in.
    LedgeSearchTest() { world.Player({0, 0, -5}); }
    ClimbWorld world;
};

TEST_F(LedgeSearchTest, ALedgeInReachIsFoundWithItsHangPose) {
    engine::BoxCollider& wall = world.Wall(3.0f);
    world.PlaceHandsAt(kHands);
    ASSERT_TRUE(world.climb->ReadyToRun());
    EXPECT_EQ(world.climb->CurrentCollider(), &wall);
    EXPECT_NEAR(world.climb->currentTopHit().point.y, 3.0f, 1e-3f);
    EXPECT_NEAR(world.climb->currentHorizontalHit().normal.z, -1.0f, 1e-3f);
    // The pose is measured from the ledge, not from the hands: 1.9 m below the top gives y = 1.1,
    // and 0.35 m out from the face gives z = 1.65.
    const Vector3 hang = world.climb->GetCharacterPositionOnLedge();
    EXPECT_NEAR(hang.y, 3.0f - 1.9f, 1e-3f);
    EXPECT_NEAR(hang.z, 2.0f - 0.35f, 1e-3f);
    EXPECT_NEAR((world.climb->GetCharacterRotationOnLedge() * Vector3::Forward()).z, 1.0f, 1e-4f) << "faces the wall";
}

TEST_F(LedgeSearchTest, TheSearchPassesOverWhatCannotBeHeld) {
    // Each row after the first changes one thing against it. Hands at z = 1.0 are 1 m from the
    // face instead of 0.3 m, and hands at y = 1.6 are 1.4 m below the top.
    struct Case {
        const char* what;
        Vector3 hands;
        float yaw;
        bool grounded;
        bool found;
    };
    // yaw 101.5 makes forward . (0, 0, 1) = -0.2; yaw 92.9 makes it -0.05.
    const Case cases[] = {
        {"in reach", kHands, 0.0f, false, true},
        {"on the ground", kHands, 0.0f, true, false},
        {"nothing within the gate", {0.0f, 2.7f, 1.0f}, 0.0f, false, false},
        {"wall facing slightly away", kHands, 101.54f, false, false},
        {"wall facing barely away", kHands, 92.87f, false, true},
        {"top above the search", {0.0f, 1.6f, 1.7f}, 0.0f, false, false},
    };
    world.Wall(3.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.PlaceHandsAt(c.hands, c.yaw);
        // PlaceHandsAt clears Grounded through PlaceInAir, so the row's value has to be set after
        // it.
        world.mover->Grounded = c.grounded;
        EXPECT_EQ(world.climb->ReadyToRun(), c.found);
    }
}

TEST_F(LedgeSearchTest, ATopSteeperThanSixtyDegreesIsNoLedge) {
    struct Case {
        float degrees;
        bool found;
    };
    for (const Case c : {Case{0.0f, true}, Case{55.0f, true}, Case{65.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        // Each angle gets its own world, or the bar of the case before would still be within
        // reach.
        ClimbWorld tilted;
        tilted.Player({0, 0, -5});
        // A bar rolled about z: its face stays upright, its top tilts.
        const float top = 3.0f;
        // The top face lies 0.5 m from the centre along its own normal, so straight above the
        // centre it is 0.5 / cos(angle) up. At 55 degrees that is 0.87 m and the centre sits at
        // 2.13 m. The surface at x = 0 thus stays at 3 m for every angle, and the tilt is all that
        // changes.
        const float centreY = top - 0.5f / std::cos(c.degrees * engine::math::kDeg2Rad);
        tilted.Box("Tilted", {0, centreY, 2.5f}, {4, 1, 1}, true, Quaternion::Euler(0, 0, c.degrees));
        tilted.PlaceHandsAt({0.0f, top - 0.3f, 1.7f});
        EXPECT_EQ(tilted.climb->HasLedge(), c.found);
    }
}

TEST_F(LedgeSearchTest, TheWallFacingTheCharacterMostDirectlyIsCaughtWhateverTheOrder) {
    // Both creation orders run, so that a result resting on the order in which the colliders were
    // made fails one of them.
    for (const bool aheadFirst : {true, false}) {
        SCOPED_TRACE(aheadFirst);
        ClimbWorld two;
        two.Player({0, 0, -5});
        // The face spans x = 0.2 to 1.7 at z = 2 and looks straight back at the character: its
        // reversed normal dotted with forward is 1, against 0.71 for the side wall.
        auto makeAhead = [&] { return &two.Box("Ahead", {0.95f, 1.5f, 2.2f}, {1.5f, 3.0f, 0.4f}); };
        auto makeSide = [&] {
            // To the left, its face turned 45 degrees towards the hands and 0.4 m from them.
            return &two.Box("Side", {-0.424f, 1.5f, 2.124f}, {1.0f, 3.0f, 0.4f}, true, Quaternion::Euler(0, -45, 0));
        };
        engine::BoxCollider* ahead = nullptr;
        engine::BoxCollider* side = nullptr;
        if (aheadFirst) {
            ahead = makeAhead();
            side = makeSide();
        } else {
            side = makeSide();
            ahead = makeAhead();
        }
        two.PlaceHandsAt(kHands);
        ASSERT_TRUE(two.climb->HasLedge());
        EXPECT_EQ(two.climb->CurrentCollider(), ahead);
        // Without this half the test would also pass if the side wall were simply out of reach.
        ahead->gameObject().SetActive(false);
        ASSERT_TRUE(two.climb->HasLedge()) << "the side wall alone is a ledge too";
        EXPECT_EQ(two.climb->CurrentCollider(), side);
    }
}

TEST_F(LedgeSearchTest, ABlockedLedgeIsRefusedForOneSecondAndAnotherIsCaughtAtOnce) {
    engine::BoxCollider& wall = world.Wall(3.0f, 2.0f, 1.0f);
    world.PlaceHandsAt(kHands);
    ASSERT_TRUE(world.climb->HasLedge());
    world.climb->BlockCurrentLedge();
    EXPECT_FALSE(world.climb->HasLedge());

    engine::BoxCollider& other = world.Box("Other", {0.0f, 1.5f, 1.5f}, {1.0f, 3.0f, 0.4f});
    // The other box has its face at z = 1.3, behind hands at z = 1.7. Moving back 0.5 m puts them
    // at z = 1.2, 0.1 m in front of it.
    world.mover->SetPosition(world.player->transform().position() + Vector3{0, 0, -0.5f});
    ASSERT_TRUE(world.climb->HasLedge());
    EXPECT_EQ(world.climb->CurrentCollider(), &other);
    other.gameObject().SetActive(false);

    world.PlaceHandsAt(kHands);
    // This is 54 frames, and the 9 that follow make 63, or 1.05 s, so the two checks fall on
    // either side of the second. Frames can move the player, so the hands are put back before each
    // check.
    world.Seconds(0.9);
    world.PlaceHandsAt(kHands);
    EXPECT_FALSE(world.climb->HasLedge()) << "0.9 s after the block";
    world.Seconds(0.15);
    world.PlaceHandsAt(kHands);
    EXPECT_TRUE(world.climb->HasLedge()) << "after 1 s";
    EXPECT_EQ(world.climb->CurrentCollider(), &wall);
}

TEST_F(LedgeSearchTest, IgnoredTagsAndBodiesInTheWayRefuseALedgeAndTriggersDoNot) {
    engine::BoxCollider& wall = world.Wall(3.0f);
    world.PlaceHandsAt(kHands);
    wall.gameObject().SetTag("NoClimb");
    world.climb->ignoreTags = {"NoClimb"};
    EXPECT_FALSE(world.climb->HasLedge()) << "ignored tag";
    world.climb->ignoreTags.clear();

    // Something solid where the hanging body would be.
    engine::BoxCollider& crate = world.Box("Crate", {0.0f, 1.6f, 1.5f}, {0.4f, 0.4f, 0.4f}, false);
    // The crate spans y = 1.4 to 1.8 and z = 1.3 to 1.7, across the body of a pose with its feet
    // at (0, 1.1, 1.65). It is off the climbing layer, so it acts as an obstacle and not as
    // another ledge.
    world.PlaceHandsAt(kHands);
    EXPECT_FALSE(world.climb->HasLedge()) << "body in the way";
    crate.SetIsTrigger(true);
    EXPECT_TRUE(world.climb->HasLedge()) << "a trigger there does not block";
}

TEST_F(LedgeSearchTest, AGrabPointFacingTheCharacterTakesOverTheHit) {
    engine::BoxCollider& wall = world.Wall(3.0f);
    auto& ledge = wall.gameObject().AddComponent<Ledge>();
    // The hands are at x = 0, so the 0.3 expected in both the hit and the hang pose has to come
    // from this point.
    AddGrabPoint(ledge, {0.3f, 3.0f, 2.0f}, {0, 0, -1});
    world.PlaceHandsAt(kHands);
    ASSERT_TRUE(world.climb->HasLedge());
    EXPECT_NEAR(world.climb->currentTopHit().point.x, 0.3f, 1e-4f);
    EXPECT_NEAR(world.climb->GetCharacterPositionOnLedge().x, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
