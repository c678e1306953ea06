// The touch input controller: input messages by name, the copy into the action record before
// the pass, pulses that last one pass, held inputs, the camera target's turn and clamps, the hit
// and carry hooks, the death shutdown and the recoil decay.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/kernel/log.h"
#include "engine/animation/animation_module.h"
#include "engine/math/mathf.h"
#include "game/character/core/character_death_interface.h"
#include "game/character/core/cs_player_controller.h"
#include "game/character/core/input_message_names.h"
#include "game/character/core/tests/character_test_world.h"

namespace Vellotrix::testing {
namespace {

using Abilities::CharacterActions;
using Controller::CSPlayerController;

// Gives the controller a death event to subscribe to. Tests raise it directly and read its
// subscriber count, so no health component is needed.
class FakeDeath final : public engine::Component, public Components::ICharacterDeath {
public:
    explicit FakeDeath(engine::GameObject& owner) : Component(owner) {}
    Event<>& characterDeathEvent() override { return died; }
    Event<> died;
};

// The player's pieces in template order: controller, scheduler, an ability that records what
// the record holds during every pass, and a fake body.
class InputControllerTest : public ::testing::Test {
protected:
    // Built as a template, so every part is woken once the whole object exists.
    explicit InputControllerTest(bool withDeath = false) {
        // The lambda runs at Instantiate, not here, so the component pointers stay null until the
        // player has been created.
        engine.RegisterTemplate("TestPlayer", [this, withDeath](engine::GameObject& object) {
            if (withDeath) death = &object.AddComponent<FakeDeath>();
            body = &object.AddComponent<FakeBody>();
            recorder = &object.AddComponent<ScriptedAbility>("Recorder", 1, journal);
            input = &object.AddComponent<CSPlayerController>();
            scheduler = &object.AddComponent<AbilityScheduler>();
        });
        player = engine.Instantiate("TestPlayer", {}, {});
        recorder->ready = true;
        // Copies the action record from inside the ability's update. Each entry is therefore what
        // an ability sees in the middle of a pass, before any reset that follows the pass.
        recorder->onUpdate = [this](ScriptedAbility&) { seen.push_back(scheduler->characterActions()); };
        input->SetCameraTarget(&cameraTarget);
    }
    void Send(std::string_view message, std::any argument) { player->SendMessage(message, argument); }
    void Pass() { engine.StepSeconds(kFrame); }

    // Must stay declared above cameraTarget, whose initialiser already creates an object in this
    // engine; members are initialised in declaration order.
    engine::Engine engine;
    engine::GameObject* player = nullptr;
    engine::GameObject& cameraTarget = engine.CreateGameObject("PlayerCameraRoot");
    Journal journal;
    FakeDeath* death = nullptr;
    FakeBody* body = nullptr;
    ScriptedAbility* recorder = nullptr;
    CSPlayerController* input = nullptr;
    AbilityScheduler* scheduler = nullptr;
    std::vector<CharacterActions> seen;
};

// Each message is sent once and followed by three passes. The pulse has to show in the first and
// be gone in the second without a release message, so an ability can't react twice to one press.
TEST_F(InputControllerTest, APulseLastsExactlyOnePass) {
    namespace names = Controller::InputMessages;
    struct Case {
        std::string_view message;
        bool CharacterActions::*field;
    };
    const Case cases[] = {
        {names::kJump, &CharacterActions::jump},         {names::kRoll, &CharacterActions::roll},
        {names::kCrawl, &CharacterActions::crawl},       {names::kInteract, &CharacterActions::interact},
        {names::kDrop, &CharacterActions::drop},         {names::kAttack, &CharacterActions::attack},
    };
    // Gets the recorder running before anything is counted, so that three passes later give
    // exactly three entries.
    Pass();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message));
        seen.clear();
        Send(c.message, true);
        Pass();
        Pass();
        Pass();
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_TRUE(seen[0].*c.field);
        EXPECT_FALSE(seen[1].*c.field);
        EXPECT_FALSE(seen[2].*c.field);
    }
}

// Unlike pulses, these fields must survive the reset after each pass. The value is sent once and
// read over five passes, and only an explicit false message ends it.
TEST_F(InputControllerTest, HeldInputsKeepTheirValueUntilTheNextMessage) {
    namespace names = Controller::InputMessages;
    struct Case {
        std::string_view message;
        bool CharacterActions::*field;
    };
    const Case cases[] = {{names::kCrouch, &CharacterActions::crouch},
                          {names::kWalk, &CharacterActions::walk},
                          {names::kZoom, &CharacterActions::zoom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message));
        Send(c.message, true);
        seen.clear();
        for (int i = 0; i < 5; ++i) Pass();
        for (const CharacterActions& actions : seen) EXPECT_TRUE(actions.*c.field);
        Send(c.message, false);
        Pass();
        EXPECT_FALSE(seen.back().*c.field);
    }
    // This stick is slightly longer than 1 (about 1.04), so the check also shows that the vector
    // reaches the record neither normalised nor clamped.
    Send(names::kMove, engine::Vector2{0.3f, -1.0f});
    seen.clear();
    Pass();
    Pass();
    EXPECT_FLOAT_EQ(seen.back().move.x, 0.3f);
    EXPECT_FLOAT_EQ(seen.back().move.y, -1.0f);
}

// OnHit writes the scheduler's record directly, which is why the flag is visible before any pass.
// The controller's own Hit flag drops after one pass, while the record keeps its flag because this
// rig has no ability that clears it.
TEST_F(InputControllerTest, HitIsSetAtOnceAndOnlyTheHitReactionClearsIt) {
    input->OnHit();
    EXPECT_TRUE(scheduler->characterActions().hit);
    EXPECT_TRUE(input->Hit);
    Pass();
    EXPECT_FALSE(input->Hit);
    EXPECT_TRUE(scheduler->characterActions().hit);
}

TEST_F(InputControllerTest, TheLookInputTurnsTheCameraTargetAboveTheThreshold) {
    struct Case {
        const char* name;
        engine::Vector2 look;
        bool locked;
        float yawChange;
    };
    const float dt = static_cast<float>(kFrame);
    // The threshold applies to the squared length: 0.09 gives 0.0081 and is ignored, 0.1 gives
    // 0.01 and counts. The turn scales with the input, so over one 1/30 s frame 0.1 turns 1 degree
    // and a full push turns 10.
    const Case cases[] = {
        {"squared length 0.0081 is below 0.01", {0.09f, 0.0f}, false, 0.0f},
        {"squared length 0.01 turns", {0.1f, 0.0f}, false, 300.0f * 0.1f * dt},
        {"a full push turns at 300 degrees per second", {1.0f, 0.0f}, false, 300.0f * dt},
        {"a locked camera never turns", {1.0f, 0.0f}, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from yaw 10, since the turn of the case before would otherwise
        // add up.
        input->SetCameraAngles(10.0f, 0.0f);
        input->LockCameraPosition = c.locked;
        Send(Controller::InputMessages::kLook, c.look);
        Pass();
        EXPECT_NEAR(input->cameraTargetYaw(), 10.0f + c.yawChange, 1e-3f);
    }
}

TEST_F(InputControllerTest, ThePitchIsClampedAndTheAnglesWrapEveryFrameWithoutInput) {
    struct Case {
        const char* name;
        float yaw, pitch, topClamp;
        float expectYaw, expectPitch;
    };
    // The pitch is limited to the range from -30 to the top clamp, while the yaw is only brought
    // back by one turn: 400 becomes 40 and -370 becomes -10. A yaw of 250 stays as it is and isn't
    // mapped to -110.
    const Case cases[] = {
        {"a pitch left above a lowered top clamp", 0.0f, 75.0f, 70.0f, 0.0f, 70.0f},
        {"below the bottom clamp", 0.0f, -50.0f, 70.0f, 0.0f, -30.0f},
        {"yaw above 360 wraps once", 400.0f, 0.0f, 70.0f, 40.0f, 0.0f},
        {"yaw below -360 wraps once", -370.0f, 0.0f, 70.0f, -10.0f, 0.0f},
        {"yaw has no bounds otherwise", 250.0f, 10.0f, 70.0f, 250.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->TopClamp = c.topClamp;
        input->SetCameraAngles(c.yaw, c.pitch);
        // A zero look adds no turn, so any change in the angles comes from the clamping and
        // wrapping, which must run even when the player isn't touching the camera.
        Send(Controller::InputMessages::kLook, engine::Vector2{});
        Pass();
        EXPECT_FLOAT_EQ(input->cameraTargetYaw(), c.expectYaw);
        EXPECT_FLOAT_EQ(input->cameraTargetPitch(), c.expectPitch);
        const engine::Quaternion expected = engine::Quaternion::Euler(c.expectPitch, c.expectYaw, 0.0f);
        EXPECT_LT(engine::Quaternion::Angle(cameraTarget.transform().rotation(), expected), 0.01f);
    }
}

// Counts subscribers through a disable and enable cycle. If disabling left the handler attached,
// enabling again would make the count 2 and the reset would run twice per pass.
TEST_F(InputControllerTest, WithoutHealthEnablingOnlySubscribesThePulseReset) {
    EXPECT_EQ(scheduler->OnUpdatedAbilities.count(), 1u);
    input->SetEnabled(false);
    EXPECT_EQ(scheduler->OnUpdatedAbilities.count(), 0u);
    input->SetEnabled(true);
    EXPECT_EQ(scheduler->OnUpdatedAbilities.count(), 1u);
}

// The decay follows scaled game time. With a time scale of 0 the five passes have no duration, so
// the value must stay exactly where the first frame left it; two seconds of running time then
// bring it close to zero.
TEST_F(InputControllerTest, RecoilDecaysOverGameTimeAndStandsStillWhilePaused) {
    input->CurrentRecoil = 1.0f;
    Pass();
    const float afterOneFrame = input->CurrentRecoil;
    EXPECT_LT(afterOneFrame, 1.0f);
    EXPECT_GT(afterOneFrame, 0.0f);
    engine.time().SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_FLOAT_EQ(input->CurrentRecoil, afterOneFrame);
    engine.time().SetTimeScale(1.0f);
    engine.RunFor(2.0, kFrame);
    EXPECT_LT(input->CurrentRecoil, 0.01f);
}

// Same rig with the death event present. It is added ahead of the controller in the template, so
// the controller finds it when it subscribes.
class InputControllerWithHealthTest : public InputControllerTest {
protected:
    InputControllerWithHealthTest() : InputControllerTest(true) {}
};

TEST_F(InputControllerWithHealthTest, DeathShutsTheCharacterDown) {
    EXPECT_EQ(death->died.count(), 1u);
    Pass();
    // A moving body makes the later zero check meaningful, as the fake starts at rest.
    body->velocity = {3.0f, -2.0f, 0.0f};
    // No pass follows before the checks, so the whole shutdown has to happen inside the event
    // handler.
    death->died.Raise();
    EXPECT_FALSE(scheduler->enabled());
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->velocity, engine::Vector3::Zero());
    EXPECT_FALSE(body->collision);
    EXPECT_TRUE(body->rootMotion);
    EXPECT_EQ(body->rootMotionMultiplier, engine::Vector3::One());
    // Disabling the scheduler doesn't stop the ability that was running; it merely gets no more
    // updates.
    EXPECT_TRUE(recorder->IsAbilityRunning());

    // Inputs are still stored, and nothing consumes them.
    seen.clear();
    Send(Controller::InputMessages::kJump, true);
    Pass();
    EXPECT_TRUE(seen.empty());
    // The pulse is normally cleared by the event after a scheduler pass. With the scheduler
    // disabled that event no longer comes, so the flag stays set.
    EXPECT_TRUE(input->Jump);

    input->SetEnabled(false);
    EXPECT_EQ(death->died.count(), 0u);
}

// Layer 1 of the animator carries the upper body. One frame after each hook the record and the
// layer's state must both have changed, and the layer must not be in a transition, so carrying
// starts with a direct switch and not a blend.
TEST(InputControllerCarry, CarryHooksSwitchTheUpperBodyLayerAndTheRecord) {
    engine::Engine engine;
    engine::Animator* animator = nullptr;
    CSPlayerController* input = nullptr;
    AbilityScheduler* scheduler = nullptr;
    engine.RegisterTemplate("Carrier", [&](engine::GameObject& player) {
        animator = &player.AddComponent<engine::Animator>(
            engine::AnimationModule::Of(engine).LoadController("character/player_animator"));
        input = &player.AddComponent<CSPlayerController>();
        scheduler = &player.AddComponent<AbilityScheduler>();
    });
    engine.Instantiate("Carrier", {}, {});
    engine.StepSeconds(kFrame);

    input->OnCarry();
    engine.StepSeconds(kFrame);
    EXPECT_TRUE(scheduler->characterActions().IsCarry);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Carry");
    EXPECT_FALSE(animator->IsInTransition(1));

    input->StopCarry();
    engine.StepSeconds(kFrame);
    EXPECT_FALSE(scheduler->characterActions().IsCarry);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Locomotion");
}

TEST(InputControllerMessages, AWrongArgumentTypeIsReportedAndChangesNothing) {
    engine::Engine engine;
    // Has to exist before the message is sent, or the report would not be captured.
    engine::CapturingLogSink log;
    auto& player = engine.CreateGameObject("Player");
    auto& input = player.AddComponent<CSPlayerController>();
    // The argument travels as std::any, so a string where a bool is expected compiles and is only
    // noticed when the handler unpacks it.
    player.SendMessage("OnJump", std::string("yes"));
    EXPECT_FALSE(input.Jump);
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
}  // namespace Vellotrix::testing
