// The basic moves on a fake body, where the numbers are plain: speeds by walk style and carry,
// the air ability's start speed, jump, landing and fall damage, the roll's direction, strafing,
// and the mended fault: a move overtaken inside its stop guard still gives the capsule back.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "game/character/core/air_control_ability.h"
#include "game/character/core/crawl.h"
#include "game/character/core/crouch.h"
#include "game/character/core/locomotion.h"
#include "game/character/core/roll.h"
#include "game/character/core/strafe.h"
#include "game/character/core/tests/character_test_world.h"

namespace Vellotrix::testing {
namespace {

using namespace Vellotrix::Abilities;
using engine::Vector3;

// A character on a fake body with the six moves at the template's priorities.
struct MovesRig {
    // The scheduler comes last in the template because it collects the abilities when it is
    // created. The template function holds this and fills in the pointers below, so a rig must not
    // be copied or moved.
    MovesRig() {
        engine.RegisterTemplate("Mover", [this](engine::GameObject& object) {
            body = &object.AddComponent<FakeBody>();
            damage = &object.AddComponent<DamageRecorder>();
            locomotion = &object.AddComponent<Locomotion>();
            // The priorities rise from locomotion at 10, which gives way to every other move, to
            // air at 60, which can interrupt them all.
            locomotion->SetAbilityPriority(10);
            strafe = &object.AddComponent<Strafe>();
            strafe->SetAbilityPriority(20);
            crouch = &object.AddComponent<Crouch>();
            crouch->SetAbilityPriority(30);
            crawl = &object.AddComponent<Crawl>();
            crawl->SetAbilityPriority(40);
            roll = &object.AddComponent<Roll>();
            roll->SetAbilityPriority(50);
            air = &object.AddComponent<AirControlAbility>();
            air->SetAbilityPriority(60);
            scheduler = &object.AddComponent<AbilityScheduler>();
        });
        character = engine.Instantiate("Mover", {}, {});
    }
    // Gives the scheduler's own actions by reference. A button set here stays down over the
    // following frames until the test lets it go.
    CharacterActions& actions() { return scheduler->characterActions(); }
    void Frame(double seconds = kFrame) { engine.StepSeconds(seconds); }
    AbstractAbility* current() const { return scheduler->CurrentAbility(); }

    engine::Engine engine;
    engine::GameObject* character = nullptr;
    FakeBody* body = nullptr;
    DamageRecorder* damage = nullptr;
    Locomotion* locomotion = nullptr;
    Strafe* strafe = nullptr;
    Crouch* crouch = nullptr;
    Crawl* crawl = nullptr;
    Roll* roll = nullptr;
    AirControlAbility* air = nullptr;
    AbilityScheduler* scheduler = nullptr;
};

class BasicMovesTest : public ::testing::Test, public MovesRig {};

TEST_F(BasicMovesTest, GroundSpeedFollowsTheWalkStyleAndTheCarry) {
    struct Case {
        MovementStyle style;
        bool walkHeld;
        bool carrying;
        float speed;
    };
    // HoldToRun swaps the two speeds, 2.0 without the key and 5.3 with it, and DoNothing ignores
    // the key. Carrying takes 0.6 of the speed: 5.3 x 0.6 = 3.18.
    const Case cases[] = {
        {MovementStyle::HoldToWalk, false, false, 5.3f}, {MovementStyle::HoldToWalk, true, false, 2.0f},
        {MovementStyle::HoldToRun, false, false, 2.0f},  {MovementStyle::HoldToRun, true, false, 5.3f},
        {MovementStyle::DoNothing, true, false, 5.3f},   {MovementStyle::HoldToWalk, false, true, 3.18f},
    };
    actions().move = {0, 1};
    for (const Case& c : cases) {
        // Packs the case into one number for the message: the style in the hundreds, the key in
        // the tens, the carry in the units.
        SCOPED_TRACE(static_cast<int>(c.style) * 100 + c.walkHeld * 10 + c.carrying);
        locomotion->movementByKey = c.style;
        actions().walk = c.walkHeld;
        actions().IsCarry = c.carrying;
        // Emptied so that the last entry is sure to come from this frame.
        body->walks.clear();
        Frame();
        ASSERT_EQ(current(), locomotion);
        ASSERT_FALSE(body->walks.empty());
        EXPECT_FLOAT_EQ(body->walks.back().targetSpeed, c.speed);
        EXPECT_TRUE(body->walks.back().rotate);
    }
}

TEST_F(BasicMovesTest, WalkingOffAnEdgeKeepsTheSpeedOrTakesTheAirSpeedAbove3_5) {
    struct Case {
        float groundSpeed;
        bool carrying;
        float startSpeed;
        float airTarget;
    };
    // Up to and including 3.5 the ground speed is kept; anything above it becomes the air speed of
    // 6, so 3.6 starts at 6. Carrying leaves the start speed alone and lowers the target: 6 x 0.6
    // = 3.6.
    const Case cases[] = {
        {5.0f, false, 6.0f, 6.0f}, {3.0f, false, 3.0f, 3.0f}, {3.5f, false, 3.5f, 3.5f},
        {3.6f, false, 6.0f, 6.0f}, {5.0f, true, 6.0f, 3.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groundSpeed);
        MovesRig fresh;
        fresh.Frame();
        fresh.actions().IsCarry = c.carrying;
        // The downward 1 shows that just the horizontal part counts. With it the row for 3.0 would
        // start at sqrt(10), about 3.16.
        fresh.body->velocity = {0, -1, c.groundSpeed};
        fresh.body->grounded = false;
        fresh.body->walks.clear();
        fresh.Frame();
        ASSERT_EQ(fresh.current(), fresh.air);
        EXPECT_FLOAT_EQ(fresh.air->startSpeed(), c.startSpeed);
        ASSERT_FALSE(fresh.body->walks.empty());
        EXPECT_FLOAT_EQ(fresh.body->walks.back().targetSpeed, c.airTarget);
        EXPECT_FALSE(fresh.body->walks.back().rotate);
        // The body's facing (+z) as a camera-relative stick, for a camera at yaw 0.
        EXPECT_NEAR(fresh.air->airInput().y, 1.0f, 0.05f);
    }
}

TEST_F(BasicMovesTest, AJumpAddsSixMetresASecondUpAndOutlastsTheGroundedFramesAfterIt) {
    Frame();
    // The jump replaces the fall and is not added to it: the result is 6 upward, not 1. The
    // sideways 2 is kept.
    body->velocity = {2, -5, 0};
    actions().jump = true;
    actions().move = {3, 4};
    Frame();
    actions().jump = false;
    ASSERT_EQ(current(), air);
    EXPECT_FLOAT_EQ(body->velocity.y, 6.0f);  // sqrt(1.2 x 2 x 15)
    EXPECT_FLOAT_EQ(body->velocity.x, 2.0f);
    // The body moved at only 2 along the ground, below the 3.5 limit, yet the jump starts at 6.
    // The stick's length of 5 does not multiply it.
    EXPECT_FLOAT_EQ(air->startSpeed(), 6.0f);
    // Still grounded for two frames: the stop guard keeps the jump going.
    Frame();
    Frame();
    EXPECT_EQ(current(), air);
    body->grounded = false;
    Frame();
    body->grounded = true;
    // The jump is now 4/30 s old, about 0.133, and so past the 0.1 s guard. Its stop works, that
    // pass ends without an ability, and locomotion starts in the next one.
    Frame();
    EXPECT_EQ(current(), nullptr);
    Frame();
    EXPECT_EQ(current(), locomotion);
}

TEST_F(BasicMovesTest, ALandingIsToldOnStopOnlyWhenItWasFast) {
    struct Case {
        float verticalSpeed;
        int landedEvents;
    };
    for (const Case& c : {Case{-2.0f, 0}, Case{-4.0f, 1}}) {
        SCOPED_TRACE(c.verticalSpeed);
        MovesRig fresh;
        int landed = 0;
        fresh.air->OnLanded.Add([&] { ++landed; });
        fresh.Frame();
        fresh.body->grounded = false;
        fresh.Frame();
        // Brings the ability past its guard while still in the air, so that the landing frame
        // below can end it.
        fresh.Frame(0.2);
        ASSERT_EQ(fresh.current(), fresh.air);
        fresh.body->grounded = true;
        fresh.body->velocity = {0, c.verticalSpeed, 0};
        fresh.Frame();
        EXPECT_FALSE(fresh.air->IsAbilityRunning());
        EXPECT_EQ(landed, c.landedEvents);
        // Speed alone does no harm, since damage is worked out from the height of the drop.
        EXPECT_TRUE(fresh.damage->hits.empty());
    }
}

TEST_F(BasicMovesTest, FallDamageGrowsFromTheHardLandingHeightToTheKillHeight) {
    struct Case {
        float drop;
        bool hard;
        int damage;
    };
    // Damage is (drop - 3) / (5 - 3) x 100, so 6 m gives 150 and 10 m gives 350. At 2.9995 the
    // landing already counts as hard, but its damage stays at 0 and does not go negative. Just
    // under 5 m must give 100, which cutting off the fraction would miss. The huge drop is held at
    // INT_MAX because converting it to int would overflow, and a drop that is not a number does
    // nothing.
    const Case cases[] = {
        {2.9f, false, 0},      {2.9995f, true, 0},  {3.0f, true, 0},     {4.9999995f, true, 100},
        {5.0f, true, 100},     {6.0f, true, 150},   {7.0f, true, 200},   {10.0f, true, 350},
        {1e30f, true, INT_MAX}, {-4.0f, false, 0},  {std::nanf(""), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        EXPECT_EQ(air->IsHardLanding(c.drop), c.hard);
        EXPECT_EQ(air->FallDamage(c.drop), c.damage);
    }
    // Equal heights would make the formula divide by zero, so a hard landing then does the full
    // kill damage.
    air->heightForKillOnLand = air->heightForHardLand;
    EXPECT_EQ(air->FallDamage(3.5f), AirControlAbility::kKillDamage);
}

TEST_F(BasicMovesTest, AHardLandingHurtsFollowsTheAnimationAndEndsWithIt) {
    Frame();
    body->grounded = false;
    Frame();
    ASSERT_EQ(current(), air);
    // The character left the ground at height 0, so this is a drop of 5 m and costs (5 - 3) / 2 x
    // 100 = 100.
    character->transform().SetPosition({0, -5, 0});
    body->grounded = true;
    int landed = 0;
    air->OnLanded.Add([&] { ++landed; });
    Frame();
    EXPECT_TRUE(air->hardLanding());
    EXPECT_EQ(damage->hits, std::vector<int>{100});
    EXPECT_EQ(landed, 1);
    Frame();
    EXPECT_TRUE(body->rootMotion);
    // Without an animator the hard landing never reports finished; the stop clears it all.
    air->InterruptAbility();
    EXPECT_FALSE(body->rootMotion);
    EXPECT_FALSE(air->hardLanding());
    // A hard landing was already told at touch-down, so the stop must not tell it a second time.
    EXPECT_EQ(landed, 1);
}

TEST_F(BasicMovesTest, ARollWithoutStickGoesAlongTheBodysFacing) {
    struct Case {
        const char* name;
        float facing;
        engine::Vector2 stick;
        Vector3 direction;
    };
    // In the last row the body faces +x while the stick points the other way, so -x can only have
    // come from the stick. No camera object is made here, and the yaw reads as 0.
    const Case cases[] = {
        {"facing +x, no stick", 90.0f, {0, 0}, {1, 0, 0}},
        {"facing -z, no stick", 180.0f, {0, 0}, {0, 0, -1}},
        {"stick left, camera yaw 0", 90.0f, {-1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovesRig fresh;
        fresh.Frame();
        fresh.character->transform().SetRotation(engine::Quaternion::Euler(0, c.facing, 0));
        fresh.actions().roll = true;
        fresh.actions().move = c.stick;
        fresh.Frame();
        ASSERT_EQ(fresh.current(), fresh.roll);
        EXPECT_NEAR(fresh.roll->rollDirection().x, c.direction.x, 1e-4f);
        EXPECT_NEAR(fresh.roll->rollDirection().z, c.direction.z, 1e-4f);
        EXPECT_NEAR(fresh.body->velocity.x, 7.0f * c.direction.x, 1e-3f);
        EXPECT_NEAR(fresh.body->velocity.z, 7.0f * c.direction.z, 1e-3f);
        EXPECT_FLOAT_EQ(fresh.body->height, 1.0f);
    }
}

TEST_F(BasicMovesTest, AMoveOvertakenInsideItsGuardStillGivesTheCapsuleBack) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*ask)(CharacterActions&);
        float smallHeight;
    };
    const Case cases[] = {
        {"crouch", [](CharacterActions& a) { a.crouch = true; }, 1.0f},
        {"crawl", [](CharacterActions& a) { a.crawl = true; }, 0.5f},
        {"roll", [](CharacterActions& a) { a.roll = true; }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovesRig fresh;
        fresh.Frame();
        c.ask(fresh.actions());
        fresh.Frame();
        // Lets all buttons go, so that nothing asks for the small capsule again.
        fresh.actions() = {};
        ASSERT_FLOAT_EQ(fresh.body->height, c.smallHeight);
        fresh.body->grounded = false;  // 1/30 s later the ground is gone
        // The move is inside its 0.1 s guard and could not end itself yet. Air takes over by
        // priority, and the stop that the replaced move still runs brings the height back to 2.
        fresh.Frame();
        EXPECT_EQ(fresh.current(), fresh.air);
        EXPECT_FLOAT_EQ(fresh.body->height, 2.0f);
    }
}

TEST_F(BasicMovesTest, StrafingFacesTheCameraAndEndsWithTheZoomButton) {
    engine::GameObject& camera = engine.CreateGameObject("Camera");
    camera.SetTag("MainCamera");
    // The camera is tilted as well as turned; the body takes over only the yaw of 135.
    camera.transform().SetRotation(engine::Quaternion::Euler(20, 135, 0));
    Frame();
    actions().zoom = true;
    actions().move = {1, 0};
    Frame();
    ASSERT_EQ(current(), strafe);
    EXPECT_NEAR(character->transform().eulerAngles().y, 135.0f, 1e-3f);
    EXPECT_FALSE(body->walks.back().rotate);
    EXPECT_FLOAT_EQ(body->walks.back().targetSpeed, 2.0f);
    actions().zoom = false;
    // A single long frame passes the guard, so the strafe ends in it. Locomotion could start only
    // in the next pass.
    Frame(0.2);
    EXPECT_EQ(current(), nullptr);
}

TEST_F(BasicMovesTest, CrawlIsAToggleThatStandsUpOnTheNextPulse) {
    Frame();
    actions().crawl = true;
    Frame();
    // The button is given as a pulse of one frame, because the next pulse is what ends the crawl.
    actions().crawl = false;
    ASSERT_EQ(current(), crawl);
    EXPECT_EQ(body->stops, 1);
    EXPECT_FLOAT_EQ(body->height, 0.5f);
    EXPECT_FLOAT_EQ(body->radius, 0.25f);
    Frame();  // the starting frame passes (no animator to wait for)
    actions().move = {0, 1};
    Frame();
    EXPECT_FLOAT_EQ(body->walks.back().targetSpeed, 2.0f);
    actions().crawl = true;
    Frame();
    actions().crawl = false;
    EXPECT_TRUE(crawl->stopping());
    // Standing up takes a second frame: the pulse sets the stopping flag, and this frame ends the
    // crawl, which at 4/30 s is past the stop guard.
    Frame();
    EXPECT_FALSE(crawl->IsAbilityRunning());
    EXPECT_FLOAT_EQ(body->height, 2.0f);
}

}  // namespace
}  // namespace Vellotrix::testing
