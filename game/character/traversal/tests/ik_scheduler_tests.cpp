// The IK scheduler on a real animator: fading in and out, one record per goal, and what reaches
// the animator's IK pass.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_parser.h"
#include "engine/kernel/engine.h"
#include "game/character/traversal/ik_scheduler.h"

namespace Vellotrix::Climbing {
namespace {

using engine::AvatarIKGoal;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

class IKSchedulerTest : public ::testing::Test {
protected:
    IKSchedulerTest() {
        // The layer has its IK pass switched on, since the tests read what the scheduler hands
        // over there. One looping state is enough to keep the animator running.
        body.AddComponent<engine::Animator>(engine::ParseAnimatorController(
            nlohmann::json::parse(R"({"layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Idle", "loop": true}]}]})"),
            "ik_test"));
        scheduler = &body.AddComponent<IKScheduler>();
    }
    engine::Animator& animator() { return *body.GetComponent<engine::Animator>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepSeconds(kFrame);
    }
    // The position weight is 1 and the rotation weight 0.5, so a mix-up of the two shows.
    static IKPass Hand(Vector3 at) { return IKPass(AvatarIKGoal::LeftHand, at, engine::Quaternion::Identity(), 1.0f, 0.5f); }

    engine::Engine engine;
    // Initialised from the engine, so it has to stay declared after it.
    engine::GameObject& body = engine.CreateGameObject("Body");
    IKScheduler* scheduler = nullptr;
};

TEST_F(IKSchedulerTest, AGoalFadesInFromZeroAndReachesTheAnimatorOnceItWeighsATenth) {
    scheduler->ApplyIK(Hand({1, 2, 3}));
    ASSERT_EQ(scheduler->passes().size(), 1u);
    EXPECT_EQ(scheduler->passes()[0].weight, 0.0f);
    int frames = 0;
    // Below the minimum the animator is given nothing at all, not a small weight. The cap of 100
    // frames ends the loop if the fade stalls.
    while (scheduler->passes()[0].weight < IKScheduler::kMinWeight && frames < 100) {
        EXPECT_EQ(animator().GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f) << "frame " << frames;
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 1);
    // The record and the animator are compared after the same frame, so the weight handed over has
    // to be that frame's and not the one before.
    const float weight = scheduler->passes()[0].weight;
    EXPECT_FLOAT_EQ(animator().GetIKPositionWeight(AvatarIKGoal::LeftHand), weight);
    EXPECT_FLOAT_EQ(animator().GetIKRotationWeight(AvatarIKGoal::LeftHand), weight * 0.5f);
    EXPECT_EQ(animator().GetIKPosition(AvatarIKGoal::LeftHand), (Vector3{1, 2, 3}));
    Frames(60);
    EXPECT_NEAR(scheduler->passes()[0].weight, 1.0f, 0.01f);
}

TEST_F(IKSchedulerTest, RequestsEveryFrameMoveTheOneRecordWithoutResettingItsWeight) {
    // If a request put the weight back to zero, it would stay near zero through all 30 frames
    // instead of passing 0.9. The last targets, 29, show that a request moves the goal by the next
    // frame.
    for (int i = 0; i < 30; ++i) {
        scheduler->ApplyIK(Hand({static_cast<float>(i), 0, 0}));
        scheduler->ApplyIK(IKPass(AvatarIKGoal::RightFoot, {0, 0, static_cast<float>(i)}, {}, 1, 1));
        Frames(1);
    }
    ASSERT_EQ(scheduler->passes().size(), 2u);
    EXPECT_GT(scheduler->passes()[0].weight, 0.9f);
    EXPECT_EQ(animator().GetIKPosition(AvatarIKGoal::LeftHand), (Vector3{29, 0, 0}));
    EXPECT_EQ(animator().GetIKPosition(AvatarIKGoal::RightFoot), (Vector3{0, 0, 29}));
}

TEST_F(IKSchedulerTest, AStoppedGoalKeepsItsLastTargetUntilItFallsBelowATenth) {
    scheduler->ApplyIK(Hand({4, 5, 6}));
    Frames(60);
    scheduler->StopIK(AvatarIKGoal::LeftHand);
    // The size check below shows that stopping an unknown goal adds no record.
    scheduler->StopIK(AvatarIKGoal::RightHand);  // never requested: nothing happens
    ASSERT_EQ(scheduler->passes().size(), 1u);
    bool sawFading = false;
    for (int i = 0; i < 120 && scheduler->passes()[0].weight >= IKScheduler::kMinWeight; ++i) {
        Frames(1);
        // Asked again because the frame just run may have taken the weight below the minimum,
        // where the target is no longer promised. The flag proves that the check inside ran at
        // least once.
        if (scheduler->passes()[0].weight >= IKScheduler::kMinWeight) {
            sawFading = true;
            EXPECT_EQ(animator().GetIKPosition(AvatarIKGoal::LeftHand), (Vector3{4, 5, 6}));
        }
    }
    EXPECT_TRUE(sawFading);
    Frames(1);
    EXPECT_EQ(animator().GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
    // The record stays in the list after fading out, with zero as the weight it heads for.
    EXPECT_EQ(scheduler->passes()[0].targetWeight, 0.0f);
}

TEST_F(IKSchedulerTest, SwitchedOffTheWeightsStillFadeButNothingReachesTheAnimator) {
    scheduler->_applyIK = false;
    scheduler->ApplyIK(Hand({1, 1, 1}));
    Frames(60);
    // The weight is far above the minimum here, so the zero at the animator comes from the switch
    // and not from the threshold.
    EXPECT_GT(scheduler->passes()[0].weight, 0.9f);
    EXPECT_EQ(animator().GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
}

}  // namespace
}  // namespace Vellotrix::Climbing
