// Pushing blocks on the real physics: which handle is taken, the approach and the hands, the
// block's speed, and when a push may start again.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/character/core/input_message_names.h"
#include "game/character/traversal/draggable_object.h"
#include "game/character/traversal/ik_scheduler.h"
#include "game/character/traversal/push_ability.h"
#include "game/character/traversal/tests/climb_test_world.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace names = Controller::InputMessages;

// Blocks 1 m wide, deep and high on the floor, each with a handle on its -z side: a trigger
// from 0.5 m in front of the block's near face, where the character stands 0.35 m out from it.
struct PushRig {
    PushRig() {
        world.Player({-6, 0, -6});
        push = world.player->GetComponent<Abilities::PushAbility>();
        ik = world.player->GetComponent<IKScheduler>();
    }
    GrabTrigger& Block(const std::string& name, Vector3 centre, float handleWidth = 1.2f) {
        engine::GameObject& object = world.engine.CreateGameObject(name);
        object.transform().SetPosition(centre);
        object.AddComponent<engine::BoxCollider>(Vector3::Zero(), Vector3{1, 1, 1});
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(40.0f);
        body.SetFreezeRotation(true);
        auto& block = object.AddComponent<DraggableObject>();
        return AddGrabHandle(block, {0, 0.5f, -1.0f}, {handleWidth, 2.0f, 1.0f}, {0, -0.5f, -0.85f}, {-0.3f, 0.1f, -0.5f},
                             {0.3f, 0.1f, -0.5f});
    }
    void StandAt(Vector3 feet) {
        world.mover->SetPosition(feet);
        world.Frames(3);
    }
    void Interact() {
        world.player->SendMessage(names::kInteract, true);
        world.Frames(1);
    }
    void Stick(Vector2 stick) { world.player->SendMessage(names::kMove, stick); }
    bool Pushing() const { return world.scheduler->CurrentAbility() == push; }
    Vector3 Position() const { return world.player->transform().position(); }
    float MotionSpeed() const { return world.player->GetComponent<engine::Animator>()->GetFloat("Motion Speed"); }
    const IKPass* Hand(engine::AvatarIKGoal goal) const {
        for (const IKPass& pass : ik->passes())
            if (pass.ikGoal == goal) return &pass;
        return nullptr;
    }

    ClimbWorld world;
    Abilities::PushAbility* push = nullptr;
    IKScheduler* ik = nullptr;
};

TEST(PushTest, InsideTwoHandlesTheOneEnteredFirstIsTaken) {
    struct Case {
        const char* what;
        float firstX;  // inside only one handle there
        const char* taken;
    };
    for (const Case c : {Case{"left first", -1.1f, "Left"}, Case{"right first", 1.1f, "Right"}}) {
        SCOPED_TRACE(c.what);
        PushRig rig;
        GrabTrigger& left = rig.Block("Left", {-0.7f, 0.5f, 3.0f}, 1.6f);
        GrabTrigger& right = rig.Block("Right", {0.7f, 0.5f, 3.0f}, 1.6f);
        rig.StandAt({c.firstX, 0, 1.9f});
        rig.StandAt({0, 0, 1.9f});  // inside both now
        ASSERT_GE(rig.push->trackedHandles(), 2u);
        rig.Interact();
        ASSERT_TRUE(rig.Pushing());
        const GrabTrigger* expected = std::string(c.taken) == "Left" ? &left : &right;
        EXPECT_EQ(rig.push->draggable(), expected);
    }
}

TEST(PushTest, TheCharacterStepsToTheHandlePutsItsHandsOnItAndPushesTheBlockAtTwoMetresASecond) {
    PushRig rig;
    GrabTrigger& handle = rig.Block("Block", {0, 0.5f, 3.0f});
    engine::Rigidbody& body = *handle.block()->rigidbody();
    EXPECT_TRUE(body.isKinematic()) << "still while nobody pushes it";
    rig.StandAt({0.3f, 0, 1.8f});
    rig.Interact();
    ASSERT_TRUE(rig.Pushing());
    EXPECT_FALSE(body.isKinematic());
    rig.world.Seconds(0.2);  // the approach: about 0.12 s
    EXPECT_FALSE(rig.push->approaching());
    EXPECT_NEAR(rig.Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rig.Position().z, 2.15f, 1e-3f);
    for (const auto goal : {engine::AvatarIKGoal::LeftHand, engine::AvatarIKGoal::RightHand}) {
        const IKPass* pass = rig.Hand(goal);
        ASSERT_NE(pass, nullptr);
        const float x = goal == engine::AvatarIKGoal::LeftHand ? -0.3f : 0.3f;
        EXPECT_NEAR(pass->position.x, x, 1e-3f);
        EXPECT_NEAR(pass->position.z, 2.5f, 1e-3f);
        EXPECT_GT(pass->weight, 0.5f);
    }

    rig.Stick({0, 1});
    rig.world.Seconds(0.2);
    const float start = body.transform().position().z;
    rig.world.Seconds(1.0);
    EXPECT_NEAR(body.transform().position().z - start, 2.0f, 0.1f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f) << "no lift from the push";
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(rig.Position().z, body.transform().position().z - 0.85f, 0.05f) << "the character stays at the handle";
    EXPECT_NEAR(rig.MotionSpeed(), 1.0f, 0.2f) << "moving at the push speed";

    rig.Stick({0, 0});
    rig.Interact();
    EXPECT_FALSE(rig.Pushing());
    EXPECT_TRUE(body.isKinematic());
    const float stopped = body.transform().position().z;
    rig.world.Seconds(0.5);
    EXPECT_NEAR(body.transform().position().z, stopped, 1e-4f) << "stops at once";
    EXPECT_LT(rig.Hand(engine::AvatarIKGoal::LeftHand)->weight, 0.1f) << "the hands let go";
}

TEST(PushTest, APushStartedWithTheStickAtRestKeepsTheBlockStillAndShowsMotionSpeedOne) {
    PushRig rig;
    GrabTrigger& handle = rig.Block("Block", {0, 0.5f, 3.0f});
    rig.StandAt({0.4f, 0, 1.7f});
    rig.Interact();
    ASSERT_TRUE(rig.Pushing());
    // The first frame after the approach measures from where the approach ended, not from where
    // the character stood before it.
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        rig.world.Frames(1);
        if (!rig.push->approaching()) highest = std::max(highest, rig.MotionSpeed());
    }
    EXPECT_LE(highest, 1.0f + 1e-4f);
    EXPECT_NEAR(handle.block()->transform().position().z, 3.0f, 1e-3f);
}

TEST(PushTest, APushStartsOnlyInsideAHandleOnTheGroundAndNotWithinATenthOfASecondOfTheLast) {
    PushRig rig;
    rig.Block("Block", {0, 0.5f, 3.0f});
    rig.StandAt({0, 0, 1.9f});
    rig.Interact();
    ASSERT_TRUE(rig.Pushing());
    rig.world.Seconds(0.3);
    rig.Interact();
    ASSERT_FALSE(rig.Pushing());

    // At once again: refused.
    rig.Interact();
    EXPECT_FALSE(rig.Pushing());

    // Walked away within the tenth of a second: that exit is not heard, the handle stays listed,
    // and still no push starts out here.
    rig.StandAt({4, 0, -2});
    EXPECT_EQ(rig.push->trackedHandles(), 1u);
    rig.world.Seconds(0.2);
    rig.Interact();
    EXPECT_FALSE(rig.Pushing()) << "not inside the handle";

    // In the air inside the handle: refused; on the ground there: taken.
    rig.StandAt({0, 0, 1.9f});
    rig.world.PlaceInAir({0, 0.5f, 1.9f});
    rig.world.player->SendMessage(names::kInteract, true);
    EXPECT_FALSE(rig.push->ReadyToRun());
    rig.StandAt({0, 0, 1.9f});
    rig.world.Seconds(0.3);
    rig.Interact();
    EXPECT_TRUE(rig.Pushing());
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
