// The player character from its template on the real physics, driven by its input messages:
// falls and their damage, jumping, walking off a ledge, crawling and crouching under ceilings,
// steps, slopes and the roll.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "game/character/core/air_control_ability.h"
#include "game/character/core/crawl.h"
#include "game/character/core/crouch.h"
#include "game/character/core/input_message_names.h"
#include "game/character/core/locomotion.h"
#include "game/character/core/mover.h"
#include "game/character/core/roll.h"
#include "game/character/core/tests/character_test_world.h"

namespace Vellotrix::testing {
namespace {

namespace names = Controller::InputMessages;
using engine::Vector2;
using engine::Vector3;

// Kept apart from the gtest fixture so that a test with several cases can build a fresh world and
// player for each one. Build must run before the other methods, as the pointers are null until
// then.
struct PlayerRig {
    // A floor and the player standing on it at the origin, facing +z, settled.
    void Build(const std::function<void(CharacterWorld&)>& level = {}) {
        world.Floor();
        if (level) level(world);
        player = &world.Player({0, 0.05f, 0});
        mover = player->GetComponent<Components::Mover>();
        scheduler = player->GetComponent<AbilityScheduler>();
        air = player->GetComponent<Abilities::AirControlAbility>();
        world.Seconds(0.5);
        // Measured after settling, because the resting height needn't be exactly 0. Later heights
        // are compared with this value.
        restY = y();
    }
    void Send(std::string_view message, std::any argument) { player->SendMessage(message, argument); }
    float y() const { return player->transform().position().y; }
    float z() const { return player->transform().position().z; }
    template <class Ability>
    bool Running() const {
        // False as well when no ability is current, since a dynamic_cast of null gives null.
        return dynamic_cast<Ability*>(scheduler->CurrentAbility()) != nullptr;
    }

    CharacterWorld world;
    engine::GameObject* player = nullptr;
    Components::Mover* mover = nullptr;
    AbilityScheduler* scheduler = nullptr;
    Abilities::AirControlAbility* air = nullptr;
    float restY = 0.0f;
};

class PlayerOnPhysicsTest : public ::testing::Test, public PlayerRig {};

TEST_F(PlayerOnPhysicsTest, FallsHurtFromThreeMetresOnAndKillAtSeven) {
    struct Case {
        float height;
        bool hardLanding;
        std::vector<int> damage;
    };
    // Damage starts at 3 m with a hit of 0 points, which is still delivered, and grows by 50
    // points per metre: 5 m gives 100 and 7 m gives 200. Below 3 m no call is made at all.
    const Case cases[] = {
        {2.9f, false, {}},
        {3.0f, true, {0}},
        {5.0f, true, {100}},
        {7.0f, true, {200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        PlayerRig fall;
        fall.Build();
        // Added after the player has settled, so the small drop at spawn can't show up among the
        // hits.
        auto& hurt = fall.player->AddComponent<DamageRecorder>();
        // At the top of a fall: up in the air, not moving, no longer grounded.
        fall.mover->SetPosition({0, fall.restY + c.height, 0});
        fall.mover->SetVelocity(Vector3::Zero());
        fall.mover->Grounded = false;
        bool sawHardLanding = false;
        for (int frame = 0; frame < 120; ++frame) {
            fall.world.Frames(1);
            // Polled every frame because the landing is over long before the 4 s end; a 7 m fall
            // takes about 1 s.
            sawHardLanding = sawHardLanding || fall.air->hardLanding();
        }
        EXPECT_EQ(sawHardLanding, c.hardLanding);
        EXPECT_EQ(hurt.hits, c.damage);
        EXPECT_NEAR(fall.y(), fall.restY, 0.01f);
        EXPECT_TRUE(fall.Running<Abilities::Locomotion>()) << "the landing is over";
        EXPECT_FALSE(fall.mover->usesRootMotion());
    }
}

TEST_F(PlayerOnPhysicsTest, AJumpMessageLiftsTheCharacterAboutJumpHeight) {
    Build();
    Send(names::kJump, true);
    float highest = restY;
    // A rise of 1.2 m under gravity of 15 needs a take-off speed of 6 and lasts about 0.8 s, so 45
    // frames cover the flight and the landing. Stepping in whole frames shifts the peak by around
    // 0.1 m, hence the wide tolerance.
    for (int frame = 0; frame < 45; ++frame) {
        world.Frames(1);
        highest = std::max(highest, y());
    }
    EXPECT_NEAR(highest - restY, 1.2f, 0.15f);
    EXPECT_NEAR(y(), restY, 0.01f);
    EXPECT_TRUE(Running<Abilities::Locomotion>());
}

TEST_F(PlayerOnPhysicsTest, RunningOffALedgeFliesOnAtTheAirSpeed) {
    // The ledge's top is at y = 2 and its front edge at z = 0, so the player, placed at z = -3,
    // has 3 m to reach full speed.
    Build([](CharacterWorld& w) { w.Box("Ledge", {0, 1.0f, -5.0f}, {6, 2, 10}); });
    mover->SetPosition({0, restY + 2.0f, -3.0f});
    world.Seconds(0.5);
    Send(names::kMove, Vector2{0, 1});
    float startSpeed = 0.0f;
    // Stops at the first frame in the air, when the take-off speed is known. If the player never
    // leaves the ledge, the value stays 0 and the check fails.
    for (int frame = 0; frame < 60 && startSpeed == 0.0f; ++frame) {
        world.Frames(1);
        if (Running<Abilities::AirControlAbility>()) startSpeed = air->startSpeed();
    }
    EXPECT_FLOAT_EQ(startSpeed, 6.0f);
}

TEST_F(PlayerOnPhysicsTest, ACrawlPulseUnderALowCeilingDoesNotStandTheCharacterUp) {
    struct Case {
        const char* name;
        bool ceiling;
        bool stillCrawling;
    };
    for (const Case& c : {Case{"under a ceiling 0.6 m up", true, true}, Case{"in the open", false, false}}) {
        SCOPED_TRACE(c.name);
        PlayerRig crawl;
        crawl.Build([&](CharacterWorld& w) {
            // Covers z from 1.5 to 7.5. The crawling capsule of 0.5 fits below 0.6, and the
            // standing one of 2 does not.
            if (c.ceiling) w.Ceiling(0.6f, 1.5f);
        });
        crawl.Send(names::kCrawl, true);
        // The crawl has to begin in the open, before the ceiling's near edge.
        crawl.world.Frames(1);
        ASSERT_TRUE(crawl.Running<Abilities::Crawl>());
        crawl.Send(names::kMove, Vector2{0, 1});
        crawl.world.Seconds(2.0);
        crawl.Send(names::kMove, Vector2{0, 0});
        EXPECT_GT(crawl.z(), 3.0f);
        // The second pulse asks the character to stand up. Under the ceiling it must be refused
        // and the low capsule kept; growing it there would push it into the slab.
        crawl.Send(names::kCrawl, true);
        crawl.world.Seconds(2.0);
        EXPECT_EQ(crawl.Running<Abilities::Crawl>(), c.stillCrawling);
        EXPECT_FLOAT_EQ(crawl.mover->GetCapsuleHeight(), c.stillCrawling ? 0.5f : 2.0f);
    }
}

TEST_F(PlayerOnPhysicsTest, ACrouchUnderALowCeilingOutlastsTheButton) {
    Build([](CharacterWorld& w) { w.Ceiling(1.5f, 1.5f); });
    Send(names::kCrouch, true);
    Send(names::kMove, Vector2{0, 1});
    world.Seconds(1.2);
    ASSERT_TRUE(Running<Abilities::Crouch>());
    EXPECT_GT(z(), 2.5f);
    Send(names::kMove, Vector2{0, 0});
    // Releasing the button asks to stand, but 1.5 m of headroom is too little for the full
    // capsule. The crouch has to go on by itself until the way up is clear.
    Send(names::kCrouch, false);
    world.Seconds(1.0);
    EXPECT_TRUE(Running<Abilities::Crouch>());
    EXPECT_FLOAT_EQ(mover->GetCapsuleHeight(), 1.0f);

    Send(names::kMove, Vector2{0, 1});
    world.Seconds(2.0);
    // The ceiling ends at z = 7.5, so past that point the crouch ends with no further message.
    EXPECT_GT(z(), 7.5f) << "out from under the ceiling";
    EXPECT_FALSE(Running<Abilities::Crouch>());
    EXPECT_FLOAT_EQ(mover->GetCapsuleHeight(), 2.0f);
}

TEST_F(PlayerOnPhysicsTest, StepsAndSlopes) {
    struct Case {
        const char* name;
        std::function<void(CharacterWorld&)> level;
        bool climbs;
    };
    const Case cases[] = {
        {"a 0.25 m step is climbed", [](CharacterWorld& w) { w.Step(0.25f, 2.0f); }, true},
        {"a 0.5 m step blocks", [](CharacterWorld& w) { w.Step(0.5f, 2.0f); }, false},
        {"a 30 degree slope is walked up", [](CharacterWorld& w) { w.Slope(30.0f, 2.0f); }, true},
        {"a 60 degree slope is not", [](CharacterWorld& w) { w.Slope(60.0f, 2.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig walk;
        walk.Build(c.level);
        walk.Send(names::kMove, Vector2{0, 1});
        walk.world.Seconds(1.5);
        if (c.climbs) {
            EXPECT_GT(walk.y(), walk.restY + 0.2f) << "at z " << walk.z();
            EXPECT_GT(walk.z(), 3.0f);
        } else {
            // The limit lies below the 0.5 m step's top, so passing means the player never got
            // onto it.
            EXPECT_LT(walk.y(), walk.restY + 0.45f);
            EXPECT_LT(walk.z(), 2.5f);
        }
    }
}

TEST_F(PlayerOnPhysicsTest, ARollIsShortFastAndGivesTheCapsuleBack) {
    Build();
    Send(names::kRoll, true);
    world.Frames(1);
    ASSERT_TRUE(Running<Abilities::Roll>());
    // The roll halves the capsule from its first frame; the check after 1.5 s makes sure that the
    // full height returns.
    EXPECT_FLOAT_EQ(mover->GetCapsuleHeight(), 1.0f);
    world.Seconds(1.5);
    EXPECT_TRUE(Running<Abilities::Locomotion>());
    EXPECT_FLOAT_EQ(mover->GetCapsuleHeight(), 2.0f);
    // 7 m/s for most of a 0.8 s roll, along the facing (+z).
    EXPECT_GT(z(), 4.5f);
    EXPECT_NEAR(player->transform().position().x, 0.0f, 0.05f);
}

TEST_F(PlayerOnPhysicsTest, WhilePausedEveryValueAndVelocityStaysAsItIs) {
    Build();
    Send(names::kMove, Vector2{0.6f, 0.8f});
    world.Seconds(1.0);
    auto& animator = *player->GetComponent<engine::Animator>();
    const Vector3 where = player->transform().position();
    const engine::Quaternion facing = player->transform().rotation();
    const Vector3 velocity = mover->GetVelocity();
    const float speed = mover->speed();
    const float blend = animator.GetFloat("Speed");
    const float stateTime = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    world.engine.time().SetTimeScale(0.0f);
    // The message is stored during the pause but must have no effect on the frozen values. After
    // the time scale returns to 1 it takes over from the old stick and carries the player towards
    // -x.
    Send(names::kMove, Vector2{-1.0f, 0.0f});
    world.Frames(20);
    // Exact comparisons are intended: frames of zero length must not change a value even by
    // rounding.
    EXPECT_EQ(player->transform().position(), where);
    EXPECT_EQ(player->transform().rotation(), facing);
    EXPECT_EQ(mover->GetVelocity(), velocity);
    EXPECT_EQ(mover->speed(), speed);
    EXPECT_EQ(animator.GetFloat("Speed"), blend);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, stateTime);
    EXPECT_TRUE(Running<Abilities::Locomotion>());
    world.engine.time().SetTimeScale(1.0f);
    world.Seconds(1.0);
    EXPECT_LT(player->transform().position().x, where.x) << "the stick given while paused applies on resume";
}

}  // namespace
}  // namespace Vellotrix::testing
