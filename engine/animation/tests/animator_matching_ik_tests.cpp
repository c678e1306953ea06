/*
 * Checks three things the animator does beyond playing states: pulling root motion onto a target,
 * running an IK pass per layer, and finding bones by role. One JSON controller serves the tests,
 * and because its Climb state lasts one second, a 0.1 s step moves normalised time by 0.1 and the
 * body by 0.1 m. Expected positions are worked out by hand from that. Matching tests start Climb,
 * take one step, ask for the match and then compare the body's path step by step. The IK test
 * watches callbacks through a component, and the bone tests change the hierarchy between lookups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/tests/animator_fixture.h"

namespace engine {
namespace {

using animation_testing::AnimatorTest;
using animation_testing::Controller;

// Climbing rises 1 m/s for one second; steps of 0.1 s move 0.1 of the state.
constexpr const char* kClimber = R"({
  "layers": [
    { "name": "Base", "ikPass": true, "states": [
        { "name": "Climb", "length": 1, "rootMotion": { "velocity": [0, 1, 0] } },
        { "name": "Hang", "loop": true, "length": 1 } ] },
    { "name": "Arms", "ikPass": true, "states": [ { "name": "Empty" } ] },
    { "name": "Face", "states": [ { "name": "Empty" } ] }
  ]
})";

// Compares per axis, so a failure names the component that is off. The default tolerance absorbs
// the rounding of positions summed over several float steps.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Builds an avatar from just the listed roles. Roles left out keep an empty name, which means the
// rig has no such bone, and a role listed twice would keep the later name.
std::shared_ptr<const Avatar> Rig(std::initializer_list<std::pair<HumanBodyBones, std::string>> bones) {
    auto avatar = std::make_shared<Avatar>();
    for (const auto& [bone, name] : bones) avatar->SetBone(bone, name);
    return avatar;
}

class TargetMatching : public AnimatorTest {
protected:
    // Make has to come first, because it sets the animator pointer that the later lines use. Root
    // motion is switched on here since the expected paths include the climb itself.
    TargetMatching() {
        Make(kClimber);
        animator->SetApplyRootMotion(true);
        // The right foot hangs a metre below the body.
        GameObject& foot = engine.CreateGameObject("FootR", &body.transform());
        // With this offset, a foot on the target puts the body one metre higher: a target at
        // height 2 gives a body at height 3.
        foot.transform().SetLocalPosition({0, -1, 0});
        animator->SetAvatar(Rig({{HumanBodyBones::RightFoot, "FootR"}}));
    }
    // Height and depth of the body after each step, from the step the match was asked before.
    std::vector<Vector3> Climb(int steps) {
        // Entry 0 is the position after the first step taken here, not the starting position, so
        // callers must shift their indices by the time already played.
        std::vector<Vector3> path;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            path.push_back(body.transform().position());
        }
        return path;
    }
};

// One window to try. The landing step is the first whose end reaches or passes the window's end: a
// window closing at 0.85 lands in the step from 0.8 to 0.9, which is step 9.
struct WindowCase {
    const char* label;
    AvatarTarget target;
    Vector3 positionWeights;
    float start;
    float end;
    int landsAtStep;  // the step (1-based, time = step / 10) after which the part is on the target
    // Where the body, not the matched part, stands after that step. An axis of weight 0 keeps its
    // animated value, so the height-only case stays at z 0.
    Vector3 landedBody;
};

TEST_F(TargetMatching, ThePartLandsOnTheTargetWhenTheWindowCloses) {
    const Vector3 target(0, 2, 1);
    // Windows open and close between steps, so that each step's share is plain to see.
    const WindowCase cases[] = {
        {"root, all axes", AvatarTarget::Root, Vector3::One(), 0.35f, 0.85f, 9, {0, 2, 1}},
        {"root, height only", AvatarTarget::Root, {0, 1, 0}, 0.35f, 0.85f, 9, {0, 2, 0}},
        {"right foot: the body lands a metre above", AvatarTarget::RightFoot, Vector3::One(), 0.35f, 0.85f, 9, {0, 3, 1}},
        {"a window of no width lands at once", AvatarTarget::Root, Vector3::One(), 0.45f, 0.45f, 5, {0, 2, 1}},
    };
    // The cases share one animator and body, so each one restarts the state and resets the
    // position before it asks for its match.
    for (const WindowCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        // The explicit time 0 forces a restart. Without a time, a state that is already playing
        // keeps going, and a later case would begin near the end of the climb.
        animator->Play("Climb", 0, 0.0f);
        Steps(1);
        // The step just taken has already raised the body by 0.1 m. Resetting after it, not
        // before, makes the path start from exactly zero at time 0.1.
        body.transform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
        // At time 0.1 now; the match belongs to this play of the state.
        animator->MatchTarget(target, Quaternion::Identity(), entry.target, MatchTargetWeightMask{entry.positionWeights, 0.0f},
                              entry.start, entry.end);
        EXPECT_TRUE(animator->isMatchingTarget());
        const std::vector<Vector3> path = Climb(9);  // times 0.2 .. 1.0
        // The first recorded position belongs to step 2, hence the shift by 2: step 3 reads
        // path[1] and step 10 reads path[8], the last entry. Steps below 2 have no entry.
        const auto at = [&](int step) { return path[static_cast<std::size_t>(step - 2)]; };
        // Before the window the body climbs as animated.
        ExpectNear(at(3), {0, 0.2f, 0});
        // For the window of no width at 0.45, this is step 5, the step from 0.4 to 0.5 that
        // crosses it; there is no remaining width to share the gap over.
        ExpectNear(at(entry.landsAtStep), entry.landedBody);
        // After it the animation goes on from there.
        ExpectNear(at(10), entry.landedBody + Vector3(0, 0.1f * static_cast<float>(10 - entry.landsAtStep), 0));
        // A match that stayed active would keep pulling the body back, so it has to end by itself
        // once its window has closed.
        EXPECT_FALSE(animator->isMatchingTarget());
    }
}

// Depth is the axis to watch, because Climb moves only upwards and any change in z must come from
// the correction. The gap of 2 m closes over four steps of the window 0.5 to 0.9.
TEST_F(TargetMatching, InsideTheWindowEachStepClosesItsShareOfTheGap) {
    animator->Play("Climb", 0, 0.0f);
    Steps(1);
    body.transform().SetPosition(Vector3::Zero());
    animator->MatchTarget({0, 0.1f, 2}, Quaternion::Identity(), AvatarTarget::Root, MatchTargetWeightMask{}, 0.5f, 0.9f);
    const std::vector<Vector3> path = Climb(8);  // times 0.2 .. 0.9
    // Times 0.6, 0.7, 0.8, 0.9 close a quarter, a third, a half and all of what is left in z.
    const float z[] = {0, 0, 0, 0.5f, 1.0f, 1.5f, 2.0f};
    // path[0] is time 0.2 and is skipped. The step from 0.5 to 0.6 covers 0.1 of the 0.4 left, a
    // quarter of 2 m, so z is 0.5; the next takes a third of the remaining 1.5 and reaches 1.0.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(path[i + 1].z, z[i], 1e-4f) << "time " << 0.3 + 0.1 * static_cast<double>(i);
}

TEST_F(TargetMatching, RotationIsMatchedByItsWeight) {
    animator->Play("Climb", 0, 0.0f);
    Steps(1);
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // Position weights of zero leave the climb alone while the rotation gets its full weight. The
    // window closes at 0.55, inside the step from 0.5 to 0.6.
    animator->MatchTarget({0, 1, 0}, quarter, AvatarTarget::Root, MatchTargetWeightMask{Vector3::Zero(), 1.0f}, 0.2f, 0.55f);
    // Five steps from time 0.1 end at 0.6, just past the close of the window.
    Climb(5);
    EXPECT_NEAR(Quaternion::Angle(body.transform().rotation(), quarter), 0.0f, 1e-2f);
}

// Three situations in a row on one animator: a new state ends a match, a fade refuses one, and an
// interruption asked to complete finishes one early.
TEST_F(TargetMatching, MatchingEndsWithItsStateAndIsRefusedDuringAFade) {
    animator->Play("Climb", 0, 0.0f);
    Steps(1);
    animator->MatchTarget({0, 5, 0}, Quaternion::Identity(), AvatarTarget::Root, MatchTargetWeightMask{}, 0.2f, 0.9f);
    // The play is only a request until the next step. That step switches to Hang, and the match
    // bound to the run of Climb has to go with it.
    animator->Play("Hang");
    Steps(1);
    EXPECT_FALSE(animator->isMatchingTarget()) << "another state took over";

    animator->CrossFadeInFixedTime("Climb", 0.3f);
    Steps(1);
    // After one step the 0.3 s fade is a third done, so Hang is still the current state and Climb
    // the next. The request must leave no match waiting for the fade to end.
    animator->MatchTarget({0, 5, 0}, Quaternion::Identity(), AvatarTarget::Root, MatchTargetWeightMask{}, 0.2f, 0.9f);
    EXPECT_FALSE(animator->isMatchingTarget());

    // These steps carry the fade past its end and leave Climb as the current state at about 0.4,
    // so a match is accepted again.
    Steps(3);
    animator->MatchTarget({0, 5, 0}, Quaternion::Identity(), AvatarTarget::Root, MatchTargetWeightMask{}, 0.0f, 0.9f);
    // Without the interruption the next step would cover 0.1 of the 0.5 left in the window and
    // close a fifth of the gap. Landing on 5 m in one step therefore shows the interruption at
    // work.
    animator->InterruptMatchTarget(true);
    Steps(1);
    EXPECT_FALSE(animator->isMatchingTarget());
    EXPECT_NEAR(body.transform().position().y, 5.0f, 1e-4f) << "a complete interruption lands at once";
}

// Records the IK pass and sets the left hand's goal on layer 0.
class HandReacher : public Component {
public:
    explicit HandReacher(GameObject& owner) : Component(owner) {}
    void OnAnimatorMove() override { journal.push_back("move"); }
    // The layer is journaled before the early return, so passes on other layers are still
    // recorded. Weight and position are read before anything is set, which captures what the pass
    // itself starts with.
    void OnAnimatorIK(int layer) override {
        Animator& animator = *gameObject().GetComponent<Animator>();
        journal.push_back("ik " + std::to_string(layer));
        if (layer != 0) return;
        weightAtStart = animator.GetIKPositionWeight(AvatarIKGoal::LeftHand);
        animationGoal = animator.GetIKPosition(AvatarIKGoal::LeftHand);
        if (!reach) return;
        animator.SetIKPosition(AvatarIKGoal::LeftHand, {5, 5, 5});
        // Deliberately above the range, so that the test can see the setter clamp it to 1.
        animator.SetIKPositionWeight(AvatarIKGoal::LeftHand, 2.0f);
    }
    std::vector<std::string> journal;
    bool reach = true;
    // Starts outside 0..1, so a pass that never ran cannot be mistaken for one that read weight 0.
    float weightAtStart = -1.0f;
    Vector3 animationGoal{};
};

TEST_F(AnimatorTest, TheIKPassRunsPerIKLayerAfterTheMotionWithFreshGoals) {
    Make(kClimber);
    GameObject& hand = engine.CreateGameObject("HandL", &body.transform());
    hand.transform().SetLocalPosition({-0.3f, 1.2f, 0});
    animator->SetAvatar(Rig({{HumanBodyBones::LeftHand, "HandL"}}));
    // With the hand at (-0.3, 1.2, 0) under a body at x 1, the animated goal is (0.7, 1.2, 0). The
    // height stays 1.2 although Climb rises, because OnAnimatorMove just journals and applies no
    // motion.
    body.transform().SetPosition({1, 0, 0});
    HandReacher& reacher = body.AddComponent<HandReacher>();

    Steps(1);
    // The Face layer has no ikPass, so there is no "ik 2", and the move is reported once, ahead of
    // both passes.
    EXPECT_EQ(reacher.journal, (std::vector<std::string>{"move", "ik 0", "ik 1"}));
    ExpectNear(reacher.animationGoal, {0.7f, 1.2f, 0});
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f) << "weights are clamped to 0..1";
    ExpectNear(animator->GetIKPosition(AvatarIKGoal::LeftHand), {5, 5, 5});

    // The goal set in the first step must not leak into this one: weight and position both return
    // to what the animation gives.
    reacher.reach = false;
    Steps(1);
    EXPECT_EQ(reacher.weightAtStart, 0.0f) << "every pass starts from weight 0";
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
    ExpectNear(animator->GetIKPosition(AvatarIKGoal::LeftHand), {0.7f, 1.2f, 0});
    // A goal the rig has no bone for sits on the body.
    ExpectNear(animator->GetIKPosition(AvatarIKGoal::RightFoot), {1, 0, 0});
}

TEST_F(AnimatorTest, BonesAreFoundByRoleAndFollowAModelSwap) {
    Make(kClimber);
    GameObject& model = engine.CreateGameObject("Model", &body.transform());
    GameObject& hips = engine.CreateGameObject("Pelvis", &model.transform());
    GameObject& spine = engine.CreateGameObject("Spine1", &hips.transform());
    // One entry of each form: a path counted from the animator's object, and a plain name found
    // two levels below Model.
    animator->SetAvatar(Rig({{HumanBodyBones::Hips, "Model/Pelvis"}, {HumanBodyBones::Spine, "Spine1"}}));
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), &hips.transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Spine), &spine.transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::UpperChest), nullptr);
    // LastBone is the count of roles and lies one past the end of the avatar's array, so the
    // lookup has to turn it away before indexing.
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LastBone), nullptr);

    // A skin change: the old model goes at the end of the frame, the new one is there already.
    engine.Destroy(model);
    // For the rest of this frame two children are called Model. The lookup must pass over the one
    // being destroyed, although it comes first and still has bones of the same names.
    GameObject& skin = engine.CreateGameObject("Model", &body.transform());
    GameObject& skinHips = engine.CreateGameObject("Pelvis", &skin.transform());
    GameObject& skinSpine = engine.CreateGameObject("Spine1", &skinHips.transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Spine), &skinSpine.transform());
    Steps(1);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), &skinHips.transform());

    // The same role now maps to another object, so a transform remembered under the old avatar
    // must not be returned.
    animator->SetAvatar(Rig({{HumanBodyBones::Hips, "Spine1"}}));
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), &skinSpine.transform());
    animator->SetAvatar(nullptr);
    EXPECT_FALSE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), nullptr);
}

// Missing bones are remembered, so each way a bone can turn up later must still find it.
TEST_F(AnimatorTest, ABoneMissingAtFirstIsFoundOnceItIsThere) {
    Make(kClimber);
    animator->SetAvatar(
        Rig({{HumanBodyBones::Hips, "Pelvis"}, {HumanBodyBones::Spine, "Spine1"}, {HumanBodyBones::Neck, "Neck"}}));
    GameObject& hips = engine.CreateGameObject("Pelvis", &body.transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Spine), nullptr);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Neck), nullptr);
    Steps(1);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Spine), nullptr) << "still missing";

    // Asks through the call that returns the whole set, so both ways of reading bones are tested
    // against the same changes.
    const auto spineOf = [&] { return animator->GetBoneTransforms()[static_cast<std::size_t>(HumanBodyBones::Spine)]; };
    EXPECT_EQ(spineOf(), nullptr) << "all bones at once, still missing";

    GameObject& spine = engine.CreateGameObject("Spine1", &hips.transform());
    EXPECT_EQ(spineOf(), &spine.transform()) << "created, all bones at once";
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Spine), &spine.transform()) << "created";
    // Created outside the body, this object becomes the neck in two moves, a rename and a
    // reparent. The name alone must not be enough, since bones are looked for below the animator.
    GameObject& loose = engine.CreateGameObject("Loose");
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Neck), nullptr);
    loose.SetName("Neck");
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Neck), nullptr) << "renamed, but not under the rig";
    loose.transform().SetParent(&spine.transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Neck), &loose.transform()) << "parented under the rig";
    GameObject& head = engine.CreateGameObject("Head", &spine.transform());
    animator->SetAvatar(Rig({{HumanBodyBones::Head, "Skull"}}));
    // Spine1 is still in the hierarchy, but the new avatar gives Spine no name, so the transform
    // found earlier has to be dropped.
    EXPECT_EQ(spineOf(), nullptr) << "another avatar, all bones at once";
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
    // The avatar maps the role Head to the name Skull, so the object called Head did not count
    // until this rename.
    head.SetName("Skull");
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), &head.transform()) << "renamed under the rig";
}

}  // namespace
}  // namespace engine
