// The character-controller mover on the real physics: the walk's easing, the walk timeout,
// gravity without a terminal speed, the slide off steep slopes, capsule sizes, raw velocities,
// the animation's own motion, teleports, and frames of zero game time.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_parser.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "game/character/core/mover.h"
#include "game/character/core/tests/character_test_world.h"

namespace Vellotrix::testing {
namespace {

using Components::Mover;
using engine::Vector2;
using engine::Vector3;

// Keeps the body off layer 0, the only layer in the mover's ground mask, so that its own capsule
// can't count as ground.
constexpr int kBodyLayer = 9;

// Asks the mover for something every frame, before the mover's own update.
class Driver final : public engine::Component {
public:
    explicit Driver(engine::GameObject& owner) : Component(owner) {}
    void Update() override {
        // An empty function means that nothing is asked of the mover, which is how a test stops
        // renewing a walk.
        if (each) each();
    }
    std::function<void()> each;
};

// The clip turns at 90 degrees per second and doesn't travel, so any yaw change it causes can be
// measured without a change of position.
constexpr const char* kTurningClip = R"({
  "layers": [ { "name": "Base", "states": [
    { "name": "Turn", "loop": true, "length": 1.0, "rootMotion": { "velocity": [0, 0, 0], "yawRate": 90 } } ] } ]
})";

class MoverTest : public ::testing::Test {
protected:
    MoverTest() {
        world.engine.SetLayerName(kBodyLayer, "Player");
        world.engine.RegisterTemplate("Body", [this](engine::GameObject& object) {
            object.SetLayer(kBodyLayer);
            auto& controller = object.AddComponent<engine::CharacterController>();
            controller.SetRadius(0.28f);
            controller.SetHeight(2.0f);
            // Half the height, which puts the object's origin at the feet. Positions in these
            // tests are therefore feet positions.
            controller.SetCenter({0, 1, 0});
            controller.SetSkinWidth(0.02f);
            // Read when the template is instantiated, so Spawn sets the flag before it calls
            // Instantiate.
            if (withAnimator)
                object.AddComponent<engine::Animator>(
                    engine::ParseAnimatorController(nlohmann::json::parse(kTurningClip), "test/turning"));
            // Added before the mover, because the request has to be in place when the mover
            // updates in the same frame.
            driver = &object.AddComponent<Driver>();
            mover = &object.AddComponent<Mover>();
            mover->GroundLayers = engine::LayerBit(0);
        });
    }
    engine::GameObject& Spawn(Vector3 feet, bool animated = false) {
        withAnimator = animated;
        body = world.engine.Instantiate("Body", feet, engine::Quaternion::Identity());
        return *body;
    }
    // Drops the body from 5 cm and gives it 15 frames to land, so tests start grounded and at
    // rest.
    void StandOnFloor() {
        world.Floor();
        Spawn({0, 0.05f, 0});
        world.Seconds(0.5);
    }
    // Repeats the request every frame, since the mover forgets a walk that isn't renewed. A second
    // call replaces the first; it doesn't add to it.
    void Walk(Vector2 input, float speed, bool rotate = true) {
        driver->each = [this, input, speed, rotate] { mover->Move(input, speed, rotate); };
    }
    Vector3 position() const { return body->transform().position(); }
    float yaw() const { return body->transform().eulerAngles().y; }

    CharacterWorld world;
    engine::GameObject* body = nullptr;
    Driver* driver = nullptr;
    Mover* mover = nullptr;
    bool withAnimator = false;
};

TEST_F(MoverTest, HalfAStickIsEasedTowardHalfTheTargetAndNeverSetToIt) {
    StandOnFloor();
    Walk({0.5f, 0.0f}, 4.0f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(mover->speed(), 0.667f);  // 2 x (1/30 x 10), to three decimals
    float previous = mover->speed();
    // Half a stick only approaches its target of 2 from below. The small slack in the rising check
    // allows for rounding to three decimals, and the scaled comparison confirms that each speed is
    // a whole number of thousandths.
    for (int frame = 0; frame < 60; ++frame) {
        world.Frames(1);
        const float speed = mover->speed();
        EXPECT_LE(speed, 2.0f);
        EXPECT_GE(speed, previous - 1e-3f);
        EXPECT_NEAR(speed * 1000.0f, std::round(speed * 1000.0f), 1e-2f) << "three decimals";
        previous = speed;
    }
    EXPECT_NEAR(mover->speed(), 2.0f, 0.01f);
    // Straight to the right of a camera facing +z (there is none: the world's yaw 0).
    EXPECT_NEAR(mover->GetVelocity().x, mover->speed(), 1e-4f);
    EXPECT_NEAR(mover->GetVelocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(yaw(), 90.0f, 1.0f);
}

TEST_F(MoverTest, AFullStickIsSetToTheTargetOnceInsideTheWindow) {
    StandOnFloor();
    Walk({0.0f, 1.0f}, 4.0f);
    world.Seconds(1.5);
    // Exact equality is intended: with a full stick the last small difference is closed by
    // assignment, whereas easing alone would only come near 4.
    EXPECT_EQ(mover->speed(), 4.0f);
    EXPECT_NEAR(mover->animationBlend(), 4.0f, 0.01f);
}

TEST_F(MoverTest, NoStickEasesTheSpeedToZeroAndKeepsTheLastFacing) {
    StandOnFloor();
    Walk({1.0f, 0.0f}, 5.0f);
    world.Seconds(1.0);
    const float facing = yaw();
    Walk({0.0f, 0.0f}, 5.0f);
    world.Seconds(1.0);
    EXPECT_EQ(mover->speed(), 0.0f);
    EXPECT_NEAR(Vector2(mover->GetVelocity().x, mover->GetVelocity().z).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(yaw(), facing, 1e-3f);
}

// Separates the remembered walk from the velocity. After 0.4 s without a request the speed still
// holds, and after 0.6 s the half-second limit has passed and it is 0. The velocity isn't cleared
// with it, so the body drifts on at 5 m/s and covers 2.5 m in the next half second.
TEST_F(MoverTest, AWalkNobodyRenewsIsForgottenAfterHalfASecondButTheBodyDrifts) {
    StandOnFloor();
    Walk({0.0f, 1.0f}, 5.0f);
    world.Seconds(1.0);
    driver->each = nullptr;
    world.Seconds(0.4);
    EXPECT_GT(mover->speed(), 4.0f);
    world.Seconds(0.2);
    EXPECT_EQ(mover->speed(), 0.0f);
    EXPECT_EQ(mover->animationBlend(), 0.0f);
    const float z = position().z;
    world.Seconds(0.5);
    EXPECT_NEAR(mover->GetVelocity().z, 5.0f, 0.01f);
    EXPECT_NEAR(position().z - z, 2.5f, 0.1f);
}

TEST_F(MoverTest, AFallIsNeverLimited) {
    Spawn({0, 1000, 0});
    world.Seconds(5.0);
    // Gravity of 15 for 5 s gives 75 m/s. The tolerance covers one frame's gain of 0.5. The fall
    // takes about 190 m, far less than the starting height, and there is no floor in this world.
    EXPECT_NEAR(mover->GetVelocity().y, -75.0f, 0.6f);
    EXPECT_FALSE(mover->IsGrounded());
}

TEST_F(MoverTest, OnASlopeTooSteepToStandTheBodyIsPushedOffAndNotGrounded) {
    struct Case {
        const char* name;
        float degrees;
        bool standsStill;
    };
    const Case cases[] = {
        {"30 degrees: walkable", 30.0f, true},
        {"normal's vertical part 0.45: too steep", std::acos(0.45f) * engine::math::kRad2Deg, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own world, because the slope of the previous case would otherwise
        // still stand in the way.
        CharacterWorld local;
        local.engine.SetLayerName(kBodyLayer, "Player");
        local.Slope(c.degrees, 0.0f);
        local.Floor();
        local.engine.RegisterTemplate("Body", [](engine::GameObject& object) {
            object.SetLayer(kBodyLayer);
            auto& controller = object.AddComponent<engine::CharacterController>();
            controller.SetRadius(0.28f);
            controller.SetHeight(2.0f);
            controller.SetCenter({0, 1, 0});
            controller.SetSkinWidth(0.02f);
            object.AddComponent<Mover>().GroundLayers = engine::LayerBit(0);
        });
        const float z = 3.0f;
        // Height of the ramp under the body at z = 3, about 1.73 at 30 degrees and 5.95 at 63. The
        // body starts 0.3 above it and lands during the 9 frames that follow.
        const float surface = z * std::tan(c.degrees * engine::math::kDeg2Rad);
        engine::GameObject& climber = *local.engine.Instantiate("Body", {0, surface + 0.3f, z}, {});
        auto& slider = *climber.GetComponent<Mover>();
        local.Seconds(0.3);
        int groundedFrames = 0;
        int framesOnSlope = 0;
        for (int frame = 0; frame < 15; ++frame) {
            local.Frames(1);
            // Near the bottom the floor itself could ground the body, so counting ends there.
            if (climber.transform().position().y < 0.3f) break;
            ++framesOnSlope;
            if (slider.IsGrounded()) ++groundedFrames;
        }
        if (c.standsStill) {
            EXPECT_EQ(groundedFrames, framesOnSlope);
            EXPECT_NEAR(climber.transform().position().z, z, 0.05f);
        } else {
            // Without this check, zero grounded frames would also pass for a body that was never
            // on the slope.
            EXPECT_GT(framesOnSlope, 0);
            EXPECT_EQ(groundedFrames, 0);
            EXPECT_LT(climber.transform().position().z, z - 0.2f);
        }
    }
}

TEST_F(MoverTest, CapsuleSizesStandOnTheFeet) {
    StandOnFloor();
    struct Case {
        float height, radius;
        float expectRadius;
    };
    // The radius can't exceed half the height: for height 1 a radius of 0.6 becomes 0.5, and for
    // height 0.5 a radius of 0.28 becomes 0.25. The centre moves to half the new height, so the
    // feet stay where they are when the capsule shrinks.
    const Case cases[] = {{1.0f, 0.6f, 0.5f}, {1.0f, 0.28f, 0.28f}, {0.5f, 0.28f, 0.25f}};
    for (const Case& c : cases) {
        mover->SetCapsuleSize(c.height, c.radius);
        EXPECT_FLOAT_EQ(mover->GetCapsuleRadius(), c.expectRadius);
        EXPECT_FLOAT_EQ(mover->GetCapsuleHeight(), c.height);
        EXPECT_EQ(mover->controller()->center(), (Vector3{0, c.height / 2.0f, 0}));
    }
    mover->ResetCapsuleSize();
    EXPECT_FLOAT_EQ(mover->GetCapsuleHeight(), 2.0f);
    EXPECT_FLOAT_EQ(mover->GetCapsuleRadius(), 0.28f);
    engine::CapturingLogSink log;
    // A height of zero is refused with a warning, and the previous size remains in force.
    mover->SetCapsuleSize(0.0f, 0.3f);
    EXPECT_FLOAT_EQ(mover->GetCapsuleHeight(), 2.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "capsule size"));
}

TEST_F(MoverTest, ARawVelocityKeepsTheVerticalPartWhileGravityIsOn) {
    StandOnFloor();
    mover->SetVelocity({0, -3, 0});
    // With gravity on, the requested 9 is dropped and the falling speed of -3 is kept, so a move
    // can't cancel a fall. Once gravity is off the whole vector is taken.
    mover->Move(Vector3{1, 9, 0});
    EXPECT_EQ(mover->GetVelocity(), (Vector3{1, -3, 0}));
    mover->DisableGravity();
    mover->Move(Vector3{1, 9, 0});
    EXPECT_EQ(mover->GetVelocity(), (Vector3{1, 9, 0}));
    mover->StopMovement();
    EXPECT_EQ(mover->GetVelocity(), Vector3::Zero());
    EXPECT_EQ(mover->speed(), 0.0f);
}

TEST_F(MoverTest, TheAnimationsTurnIsAppliedTwiceWhenCollisionIsOff) {
    world.Floor();
    Spawn({0, 0.05f, 0}, true);
    world.Seconds(0.3);
    mover->ApplyRootMotion(Vector3::One(), true);
    // Gravity goes off first so that the turn is the only motion being measured.
    mover->DisableGravity();
    const float dt = static_cast<float>(kFrame);
    float before = yaw();
    world.Frames(1);
    EXPECT_NEAR(yaw() - before, 90.0f * dt, 0.05f);

    mover->DisableCollision();
    before = yaw();
    world.Frames(1);
    // One frame of the clip turns 3 degrees. With collision off the same turn is applied a second
    // time, giving 6.
    EXPECT_NEAR(yaw() - before, 2.0f * 90.0f * dt, 0.05f);

    mover->StopRootMotion();
    EXPECT_FALSE(mover->usesRootMotion());
    EXPECT_FALSE(mover->usesRotationRootMotion());
    before = yaw();
    world.Frames(1);
    EXPECT_NEAR(yaw(), before, 1e-3f);
}

TEST_F(MoverTest, APausedFrameChangesNothing) {
    StandOnFloor();
    Walk({0.0f, 1.0f}, 5.0f);
    world.Seconds(1.0);
    const Vector3 where = position();
    const Vector3 velocity = mover->GetVelocity();
    const float speed = mover->speed();
    // Zero game time makes the frame's duration 0. A speed computed by dividing by it would become
    // infinite or NaN, so position, velocity and speed must all come through ten such frames
    // unchanged.
    world.engine.time().SetTimeScale(0.0f);
    world.Frames(10);
    EXPECT_EQ(position(), where);
    EXPECT_EQ(mover->GetVelocity(), velocity);
    EXPECT_EQ(mover->speed(), speed);
    EXPECT_TRUE(std::isfinite(mover->speed()));
    world.engine.time().SetTimeScale(1.0f);
    world.Frames(1);
    EXPECT_NEAR(mover->speed(), 5.0f, 0.01f) << "the walk goes on where it was, not from rest";
}

TEST_F(MoverTest, DirectionsRotationsAndCameraRelativeInput) {
    StandOnFloor();
    struct Case {
        Vector3 direction;
        float yaw;
    };
    // The third direction has a large vertical part, which must not affect the result: only x and
    // z decide the yaw, here 180.
    for (const Case& c : {Case{{1, 0, 0}, 90.0f}, Case{{0, 0, 1}, 0.0f}, Case{{0, 5, -1}, 180.0f}}) {
        const engine::Quaternion expected = engine::Quaternion::Euler(0, c.yaw, 0);
        EXPECT_LT(engine::Quaternion::Angle(mover->GetRotationFromDirection(c.direction), expected), 0.01f);
    }
    engine::GameObject& camera = world.engine.CreateGameObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetRotation(engine::Quaternion::Euler(30, 90, 0));
    const Vector3 ahead = mover->GetRelativeInput({0, 1});
    // The camera looks 30 degrees down and towards +x. Its forward vector is flattened without
    // being made unit length again, so full forward input gives cos 30, about 0.866, and not 1.
    EXPECT_NEAR(ahead.x, std::cos(30.0f * engine::math::kDeg2Rad), 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    const Vector3 right = mover->GetRelativeInput({1, 0});
    EXPECT_NEAR(right.z, -1.0f, 1e-4f);

    Walk({0.0f, 1.0f}, 5.0f);
    world.Seconds(1.0);
    EXPECT_GT(position().x, 2.0f) << "forward is the camera's forward";
}

TEST_F(MoverTest, TeleportsAreNotSweptAndKeepTheColliderState) {
    StandOnFloor();
    // The wall fills z from 1.75 to 2.25, between start and target, so a swept move would be
    // stopped in front of it.
    world.Box("Wall", {0, 1, 2}, {6, 2, 0.5f});
    mover->SetPosition({0, 0.05f, 4});
    EXPECT_FLOAT_EQ(position().z, 4.0f);
    EXPECT_TRUE(mover->controller()->enabled());
    // A teleport must restore the collider state it found. Turning the collider on regardless
    // would undo DisableCollision.
    mover->DisableCollision();
    mover->SetPosition({0, 0.05f, 0});
    EXPECT_FALSE(mover->controller()->enabled());
}

TEST_F(MoverTest, TheGroundColliderIsWhatTheFeetStandOn) {
    engine::GameObject& floor = world.Floor();
    Spawn({0, 0.05f, 0});
    world.Seconds(0.5);
    ASSERT_TRUE(mover->IsGrounded());
    EXPECT_EQ(&mover->GetGroundCollider()->gameObject(), &floor);
    // Ten metres up nothing is within reach of the feet, so the handle must be empty and not keep
    // the floor from before.
    mover->SetPosition({0, 10, 0});
    world.Frames(1);
    EXPECT_FALSE(mover->GetGroundCollider());
}

}  // namespace
}  // namespace Vellotrix::testing
