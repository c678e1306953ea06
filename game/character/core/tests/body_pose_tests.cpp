// The procedural body's poses: every move of the player's animator bends the body visibly away
// from standing, blend trees and cross-fades blend the poses, a layer above the base moves only its
// own bones, every clip of the controller has a pose, new clips get theirs from data alone, and bad
// data is reported and left out; and the limbs reach for the animator's IK goals.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_parser.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "game/character/core/body_pose_library.h"
#include "game/character/core/body_poser.h"
#include "game/character/core/humanoid_body.h"
#include "game/character/core/mover.h"
#include "game/character/core/player_character_tuning.h"
#include "game/character/core/tests/character_test_world.h"

namespace Vellotrix::testing {
namespace {

using namespace Vellotrix::Abilities;
using engine::HumanBodyBones;

// A pose that a player can tell from standing turns some bone by at least this much.
constexpr float kVisibleDegrees = 25.0f;

struct BodyReading {
    std::vector<engine::Quaternion> rotations;
    engine::Vector3 hips;
};

BodyReading Read(engine::Animator& animator) {
    BodyReading reading;
    for (int i = 0; i < engine::kHumanBoneCount; ++i) {
        const engine::Transform* bone = animator.GetBoneTransform(static_cast<HumanBodyBones>(i));
        reading.rotations.push_back(bone != nullptr ? bone->localRotation() : engine::Quaternion::Identity());
    }
    reading.hips = animator.GetBoneTransform(HumanBodyBones::Hips)->localPosition();
    return reading;
}

// The largest turn of any bone between two readings, and the bone.
std::pair<float, std::string> LargestTurn(const BodyReading& a, const BodyReading& b) {
    float largest = 0.0f;
    std::string bone;
    for (std::size_t i = 0; i < a.rotations.size(); ++i) {
        const float angle = engine::Quaternion::Angle(a.rotations[i], b.rotations[i]);
        if (angle > largest) {
            largest = angle;
            bone = std::string(engine::HumanBodyBoneName(static_cast<HumanBodyBones>(i)));
        }
    }
    return {largest, bone};
}

class BodyPoseTest : public ::testing::Test {
protected:
    BodyPoseTest() {
        world.Floor();
        player = &world.Player();
        // The animator alone plays here: no ability or mover sets its states and floats.
        player->GetComponent<AbilityScheduler>()->SetEnabled(false);
        player->GetComponent<Components::Mover>()->SetEnabled(false);
        world.Frames(2);
        standing = Read(animator());
    }
    engine::Animator& animator() const { return *player->GetComponent<engine::Animator>(); }
    BodyPoser& poser() const { return *player->GetComponent<BodyPoser>(); }

    CharacterWorld world;
    engine::GameObject* player = nullptr;
    BodyReading standing;
};

TEST_F(BodyPoseTest, EveryMoveBendsTheBodyAwayFromStanding) {
    struct Case {
        const char* move;
        const char* state;
        int layer;
        float time;  // normalised
        float speed = 0.0f;
        engine::Vector2 strafe{};
    };
    const std::vector<Case> cases = {
        {"walk", "Grounded", 0, 0.25f, 2.0f},
        {"run", "Grounded", 0, 0.25f, 5.3f},
        {"jump", "Air.Jump", 0, 0.3f},
        {"fall", "Air.Falling", 0, 0.0f},
        {"land", "Air.Hard Land", 0, 0.2f},
        {"crouch", "Crouch", 0, 0.0f},
        {"crouch walk", "Crouch", 0, 0.0f, 3.0f},
        {"crawl", "Crawl", 0, 0.0f},
        {"crawl forward", "Crawl", 0, 0.25f, 2.0f},
        {"stand to crawl", "Stand to Crawl", 0, 0.7f},
        {"crawl to stand", "Crawl to Stand", 0, 0.3f},
        {"roll", "Roll", 0, 0.5f},
        {"strafe", "Strafe", 0, 0.0f, 0.0f, {0.0f, 0.0f}},
        {"strafe right", "Strafe", 0, 0.0f, 0.0f, {1.0f, 0.0f}},
        {"slap", "Attack", 1, 0.5f},
        {"hit", "Hit", 0, 0.15f},
        {"carry", "Carry", 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        animator().SetFloat("Speed", c.speed);
        animator().SetFloat("Horizontal", c.strafe.x);
        animator().SetFloat("Vertical", c.strafe.y);
        animator().Play("Locomotion", 1, 0.0f);
        animator().Play("Grounded", 0, 0.0f);
        animator().Play(c.state, c.layer, c.time);
        world.Frames(1, 1e-4);
        const auto [angle, bone] = LargestTurn(standing, Read(animator()));
        EXPECT_GT(angle, kVisibleDegrees) << "the largest turn is " << bone;
    }
}

TEST_F(BodyPoseTest, ARollTurnsTheBodyOverAndEndsStanding) {
    animator().Play("Roll", 0, 0.5f);
    world.Frames(1, 1e-4);
    EXPECT_GT(engine::Quaternion::Angle(poser().current().rotation(HumanBodyBones::Hips), engine::Quaternion::Identity()),
              120.0f);
    EXPECT_LT(Read(animator()).hips.y, standing.hips.y - 0.2f) << "tucked low";
    // The full turn blends back into standing the short way while the roll fades out.
    world.Seconds(1.2);
    EXPECT_EQ(animator().GetCurrentAnimatorStateInfo(0).name, "Grounded");
    EXPECT_LT(LargestTurn(standing, Read(animator())).first, 12.0f);
}

TEST_F(BodyPoseTest, ACrossFadeBlendsThePoses) {
    animator().Play("Crouch", 0, 0.0f);
    world.Frames(1, 1e-4);
    const float crouched = engine::Quaternion::Angle(standing.rotations[static_cast<int>(HumanBodyBones::LeftLowerLeg)],
                                                     Read(animator()).rotations[static_cast<int>(HumanBodyBones::LeftLowerLeg)]);
    animator().Play("Grounded", 0, 0.0f);
    world.Frames(1, 1e-4);
    animator().CrossFadeInFixedTime("Crouch", 0.4f, 0);
    world.Frames(6, 1.0 / 30.0);  // half of the fade
    ASSERT_TRUE(animator().IsInTransition(0));
    const float knee = engine::Quaternion::Angle(standing.rotations[static_cast<int>(HumanBodyBones::LeftLowerLeg)],
                                                 Read(animator()).rotations[static_cast<int>(HumanBodyBones::LeftLowerLeg)]);
    EXPECT_GT(knee, crouched * 0.3f);
    EXPECT_LT(knee, crouched * 0.7f);
}

TEST_F(BodyPoseTest, TheSlapMovesTheArmsAndLeavesTheLegsWalking) {
    animator().SetFloat("Speed", 2.0f);
    animator().Play("Grounded", 0, 0.0f);
    world.Frames(1, 1e-4);
    const BodyReading walking = Read(animator());
    animator().Play("Grounded", 0, 0.0f);
    animator().Play("Attack", 1, 0.5f);
    world.Frames(1, 1e-4);
    const BodyReading slapping = Read(animator());
    const auto at = [](const BodyReading& r, HumanBodyBones b) { return r.rotations[static_cast<std::size_t>(b)]; };
    EXPECT_GT(engine::Quaternion::Angle(at(walking, HumanBodyBones::RightUpperArm), at(slapping, HumanBodyBones::RightUpperArm)),
              kVisibleDegrees);
    for (HumanBodyBones leg : {HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightUpperLeg, HumanBodyBones::LeftLowerLeg})
        EXPECT_LT(engine::Quaternion::Angle(at(walking, leg), at(slapping, leg)), 1.0f) << engine::HumanBodyBoneName(leg);
}

TEST_F(BodyPoseTest, TheRagdollIsLeftToItsPhysics) {
    animator().Play("Crouch", 0, 0.0f);
    world.Frames(1, 1e-4);
    engine::Transform& knee = *animator().GetBoneTransform(HumanBodyBones::LeftLowerLeg);
    knee.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 33.0f));
    animator().SetEnabled(false);
    world.Frames(2);
    EXPECT_LT(engine::Quaternion::Angle(knee.localRotation(), engine::Quaternion::Euler(0.0f, 0.0f, 33.0f)), 0.01f);
}

// Sets the same goals in every IK pass, and keeps where the animation had the left hand.
class FixedGoals final : public engine::Component {
public:
    using Component::Component;
    void OnAnimatorIK(int layer) override {
        if (layer != 0) return;
        auto& animator = *gameObject().GetComponent<engine::Animator>();
        animatedHand = animator.GetIKPosition(engine::AvatarIKGoal::LeftHand);
        animator.SetIKPosition(engine::AvatarIKGoal::LeftHand, hand);
        animator.SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, handWeight);
        animator.SetIKRotation(engine::AvatarIKGoal::LeftHand, handTurn);
        animator.SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, turnWeight);
        animator.SetIKPosition(engine::AvatarIKGoal::RightFoot, foot);
        animator.SetIKPositionWeight(engine::AvatarIKGoal::RightFoot, footWeight);
    }
    engine::Vector3 hand, foot, animatedHand;
    engine::Quaternion handTurn;
    float handWeight = 0.0f, turnWeight = 0.0f, footWeight = 0.0f;
};

TEST_F(BodyPoseTest, TheLimbsReachTheirIKGoalsByTheirWeightsAndTheClipsPoseComesBack) {
    engine::Transform& hand = *animator().GetBoneTransform(HumanBodyBones::LeftHand);
    engine::Transform& foot = *animator().GetBoneTransform(HumanBodyBones::RightFoot);
    const engine::Vector3 clipHand = hand.position();
    const engine::Vector3 clipFoot = foot.position();
    const engine::Vector3 forward = player->transform().forward();
    auto& goals = player->AddComponent<FixedGoals>();
    // The hand up and forwards, as on a ledge in front; the foot forwards and up, as on a wall.
    goals.hand = clipHand + engine::Vector3::Up() * 0.3f + forward * 0.25f;
    goals.foot = clipFoot + engine::Vector3::Up() * 0.2f + forward * 0.2f;
    goals.handTurn = engine::Quaternion::Euler(-70.0f, 20.0f, 0.0f);
    struct Case {
        const char* name;
        float weight;
    };
    for (const Case c : {Case{"a little", 0.1f}, Case{"half way", 0.5f}, Case{"all the way", 1.0f}}) {
        SCOPED_TRACE(c.name);
        goals.handWeight = goals.footWeight = goals.turnWeight = c.weight;
        world.Frames(1, 1e-4);
        world.Frames(1, 1e-4);
        EXPECT_NEAR(engine::Vector3::Distance(hand.position(), engine::Vector3::Lerp(clipHand, goals.hand, c.weight)), 0.0f, 0.01f);
        EXPECT_NEAR(engine::Vector3::Distance(foot.position(), engine::Vector3::Lerp(clipFoot, goals.foot, c.weight)), 0.0f, 0.01f);
        EXPECT_NEAR(engine::Vector3::Distance(goals.animatedHand, clipHand), 0.0f, 0.01f)
            << "the IK pass reads where the clips put the hand, not last frame's reach";
    }
    EXPECT_LT(engine::Quaternion::Angle(hand.rotation(), goals.handTurn), 1.0f) << "the hand turns to the goal";
    // The knee bends forwards, in front of the line from the hip to the foot.
    const engine::Vector3 hip = animator().GetBoneTransform(HumanBodyBones::RightUpperLeg)->position();
    const engine::Vector3 knee = animator().GetBoneTransform(HumanBodyBones::RightLowerLeg)->position();
    const engine::Vector3 line = (foot.position() - hip).Normalized();
    const engine::Vector3 across = (knee - hip) - line * engine::Vector3::Dot(knee - hip, line);
    EXPECT_GT(engine::Vector3::Dot(across, forward), 0.02f);
    // Held for a second, the reach stays put.
    world.Seconds(1.0);
    EXPECT_NEAR(engine::Vector3::Distance(hand.position(), goals.hand), 0.0f, 0.02f);

    goals.handWeight = goals.footWeight = goals.turnWeight = 0.0f;
    world.Frames(1, 1e-4);
    world.Frames(1, 1e-4);
    EXPECT_NEAR(engine::Vector3::Distance(hand.position(), clipHand), 0.0f, 0.02f);
    EXPECT_NEAR(engine::Vector3::Distance(foot.position(), clipFoot), 0.0f, 0.02f);
    EXPECT_LT(LargestTurn(standing, Read(animator())).first, 3.0f) << "no goal, the clips' pose";
}

// The pose the body must hold while one clip plays alone on the base layer at `time`: the clip's
// angles turned afresh, standing for every bone the clip does not name.
std::vector<engine::Quaternion> PoseOfOneClip(const PoseLibrary& poses, const std::string& clip, float time) {
    const PoseFrame frame = *poses.Sample(clip, time);
    std::vector<engine::Quaternion> rotations;
    for (std::size_t i = 0; i < static_cast<std::size_t>(engine::kHumanBoneCount); ++i)
        rotations.push_back(frame.moved[i] ? engine::Quaternion::Euler(frame.values[i]) : engine::Quaternion::Identity());
    return rotations;
}

// The poser keeps its animator, each clip's pose entry and the rotation it last wrote to each bone
// from frame to frame. Each step changes one thing those depend on; after it the body must hold
// the pose of the clip that now plays, worked out afresh.
TEST_F(BodyPoseTest, WhatThePoserKeepsFollowsEveryChangeItDependsOn) {
    auto& animation = engine::AnimationModule::Of(world.engine);
    const PlayerCharacterTuning tuning;
    const auto expectPoseOfThePlayingClip = [&](const char* step) {
        SCOPED_TRACE(step);
        engine::Animator& playing = *player->GetComponent<engine::Animator>();
        const auto clips = playing.GetCurrentAnimatorClipInfo(0);
        ASSERT_EQ(clips.size(), 1u);
        ASSERT_FALSE(playing.IsInTransition(0));
        const engine::AnimatorStateInfo state = playing.GetCurrentAnimatorStateInfo(0);
        const float time = state.loop ? state.normalizedTime - std::floor(state.normalizedTime)
                                      : std::clamp(state.normalizedTime, 0.0f, 1.0f);
        const auto expected = PoseOfOneClip(*poser().poses(), clips[0].clip, time);
        for (int i = 0; i < engine::kHumanBoneCount; ++i) {
            const engine::Transform* bone = playing.GetBoneTransform(static_cast<HumanBodyBones>(i));
            if (bone == nullptr) continue;
            EXPECT_LT(engine::Quaternion::Angle(bone->localRotation(), expected[static_cast<std::size_t>(i)]), 0.01f)
                << clips[0].clip << ", " << engine::HumanBodyBoneName(static_cast<HumanBodyBones>(i));
        }
    };

    animator().Play("Air.Jump", 0, 0.3f);
    world.Frames(1, 1e-4);
    expectPoseOfThePlayingClip("a move");

    // The same pose again over a bone something else turned since: that write is not left out.
    animator().GetBoneTransform(HumanBodyBones::LeftLowerLeg)->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 33.0f));
    animator().GetBoneTransform(HumanBodyBones::Head)->SetLocalRotation(engine::Quaternion::Euler(20.0f, 0.0f, 0.0f));
    poser().ApplyNow();
    expectPoseOfThePlayingClip("bones turned by something else");

    animator().Play("Crouch", 0, 0.0f);
    world.Frames(1, 1e-4);
    expectPoseOfThePlayingClip("another move");

    // Another controller, whose one state plays the roll: its clips are other objects.
    animator().SetController(engine::ParseAnimatorController(
        nlohmann::json::parse(R"({ "layers": [ { "name": "Base", "states": [ { "name": "Roll", "length": 1 } ] } ] })"),
        "test_controller"));
    animator().Play("Roll", 0, 0.5f);
    world.Frames(1, 1e-4);
    expectPoseOfThePlayingClip("another controller");
    animator().SetController(animation.LoadController(tuning.animator));
    animator().Play("Crouch", 0, 0.0f);
    world.Frames(1, 1e-4);
    expectPoseOfThePlayingClip("the first controller again");

    // A new skin: new bones, and for them the same pose as before.
    engine::Transform* model = player->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    const engine::Transform* oldHips = animator().GetBoneTransform(HumanBodyBones::Hips);
    const int layer = model->gameObject().layer();
    world.engine.Destroy(model->gameObject());
    BuildHumanoidBody(*player, layer);
    world.Frames(1, 1e-4);
    ASSERT_NE(animator().GetBoneTransform(HumanBodyBones::Hips), nullptr);
    EXPECT_NE(animator().GetBoneTransform(HumanBodyBones::Hips), oldHips);
    expectPoseOfThePlayingClip("a new skin");

    // The animator taken away: the body is left as it is. A new one: posed again.
    engine::Transform& hips = *animator().GetBoneTransform(HumanBodyBones::Hips);
    world.engine.Destroy(animator());
    hips.SetLocalRotation(engine::Quaternion::Euler(0.0f, 40.0f, 0.0f));
    world.Frames(2, 1e-4);
    EXPECT_LT(engine::Quaternion::Angle(hips.localRotation(), engine::Quaternion::Euler(0.0f, 40.0f, 0.0f)), 0.01f)
        << "no animator, no pose";
    auto& fresh = player->AddComponent<engine::Animator>(animation.LoadController(tuning.animator));
    fresh.SetAvatar(animation.LoadAvatar(tuning.avatar));
    fresh.Play("Air.Falling", 0, 0.0f);
    world.Frames(1, 1e-4);
    expectPoseOfThePlayingClip("a new animator");
}

// The turns each bone's track is made ready with when the poses are read give the rotation
// Quaternion::Euler gives for the angles sampled at that time, to the bit but for the sign of a
// zero component (which the poser's sums, starting from +0, drop). Every clip of the game, and
// tracks at the edges of what counts as steady: zeros of either sign, equal keys, waves sharing a
// sine, a wave whose argument overflows.
TEST(BodyPoseData, PreparedTurnsGiveTheRotationsOfTheSampledAngles) {
    engine::Engine engine;
    const auto game = PoseLibrary::Load(engine.resources(), PlayerCharacterTuning{}.poses);
    const auto edges = PoseLibrary::Parse(nlohmann::json::parse(R"({ "clips": {
      "Zeros": { "bones": { "Spine": [-0.0, 0, 0], "Neck": [[0, -0.0, 5, 0], [1, -0.0, 5, 0]],
                            "Head": { "base": [-0.0, 0, 7], "swing": [0, 10, 0] },
                            "Chest": [[0, 0, 0, 0], [0.5, 0, 0, -0.0], [1, 0, 0, 0]] } },
      "Steady keys": { "bones": { "Spine": [[0, 10, 0, 3], [0.4, 10, 20, 3], [1, 10, 0, 3]],
                                  "LeftHand": [[0, 4, 5, 6], [0.5, 4, 5, 6], [1, 4, 5, 6]] } },
      "Waves": { "bones": { "LeftUpperArm": { "base": [1, 2, 3], "swing": [10, 20, 30], "phase": 0.3 },
                            "RightUpperArm": { "base": [0, 0, 9], "swing": [40, 0, 0], "phase": 0.3 },
                            "LeftUpperLeg": { "swing": [0, 0, 25], "phase": -0.0, "cycles": -3 },
                            "RightUpperLeg": { "swing": [0, 0, 25], "cycles": -3 },
                            "Hips": { "base": [0, 0, 0], "swing": [0, 0, 0] },
                            "Head": { "base": [0, 3, 0], "swing": [0, 5, 0], "cycles": 3e38, "phase": 3e38 } } } } })"),
                                          "edge_poses");
    const auto sameBits = [](engine::Quaternion a, engine::Quaternion b) {
        const auto bits = [](float v) { return std::isnan(v) ? std::uint32_t{0x7fc00000} : std::bit_cast<std::uint32_t>(v + 0.0f); };
        return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z) && bits(a.w) == bits(b.w);
    };
    std::vector<float> times{-0.5f, 2.0f, 1.0f};
    for (int i = 0; i <= 97; ++i) times.push_back(static_cast<float>(i) / 97.0f);
    for (const auto& poses : {game, edges}) {
        for (const std::string& name : poses->Clips()) {
            SCOPED_TRACE(name);
            const ClipPose& clip = *poses->Find(name);
            if (clip.between()) {
                EXPECT_TRUE(clip.turns.empty()) << "read through Sample";
                continue;
            }
            std::set<std::size_t> turned;
            for (const BoneTurns& turns : clip.turns) turned.insert(turns.bone);
            WaveSines sines{};
            for (const float time : times) {
                const PoseFrame frame = *poses->Sample(name, time);
                for (std::size_t i = 0; i < static_cast<std::size_t>(engine::kHumanBoneCount); ++i)
                    EXPECT_EQ(turned.count(i) == 1, frame.moved[i]) << "bone " << i;
                clip.SinesAt(time, sines);
                for (const BoneTurns& turns : clip.turns) {
                    const engine::Quaternion euler = engine::Quaternion::Euler(frame.values[turns.bone]);
                    const engine::Quaternion ready = turns.At(time, sines);
                    EXPECT_TRUE(sameBits(ready, euler))
                        << engine::HumanBodyBoneName(static_cast<HumanBodyBones>(turns.bone)) << " at " << time << ": "
                        << ::testing::PrintToString(std::vector<float>{ready.x, ready.y, ready.z, ready.w}) << " against "
                        << ::testing::PrintToString(std::vector<float>{euler.x, euler.y, euler.z, euler.w});
                }
            }
        }
    }
    const ClipPose& waves = *edges->Find("Waves");
    EXPECT_EQ(waves.waves.size(), 4u) << "the arms share a sine; the legs' phases differ in their bits";
}

TEST(BodyPoseAssets, ThePoseAssetReadsCleanlyAndEveryClipOfThePlayersControllerHasAPose) {
    engine::Engine engine;
    auto& animation = engine.AddModule<engine::AnimationModule>(engine);
    const PlayerCharacterTuning tuning;
    const auto controller = animation.LoadController(tuning.animator);
    ASSERT_NE(controller, nullptr);
    engine::CapturingLogSink log;
    const auto poses = PoseLibrary::Load(engine.resources(), tuning.poses);
    EXPECT_TRUE(log.TextsAt(engine::LogLevel::Error).empty())
        << "the pose asset reads cleanly: " << ::testing::PrintToString(log.TextsAt(engine::LogLevel::Error));
    std::vector<std::string> missing;
    for (const engine::AnimatorLayer& layer : controller->layers)
        for (const engine::AnimatorState& state : layer.states)
            for (const engine::MotionChild& child : state.motion.children)
                if (!poses->Has(child.clip.name)) missing.push_back(layer.name + "." + child.clip.name);
    EXPECT_TRUE(missing.empty()) << "clips without a pose in " << tuning.poses << ".json: " << ::testing::PrintToString(missing);
}

// Idle is the standing pose itself; every other pose, traversal moves included, bends the body
// visibly at some point of its clip.
TEST(BodyPoseAssets, EveryPoseButIdleBendsTheBodyVisibly) {
    engine::Engine engine;
    const auto poses = PoseLibrary::Load(engine.resources(), PlayerCharacterTuning{}.poses);
    for (const std::string& clip : poses->Clips()) {
        if (clip == "Idle") continue;
        float largest = 0.0f;
        for (const float time : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const PoseFrame frame = *poses->Sample(clip, time);
            for (int i = 0; i < engine::kHumanBoneCount; ++i)
                largest = std::max(largest, engine::Quaternion::Angle(engine::Quaternion::Identity(),
                                                                      engine::Quaternion::Euler(frame.rotation(static_cast<HumanBodyBones>(i)))));
        }
        EXPECT_GT(largest, kVisibleDegrees) << clip;
    }
}

// A move added later: its state in the controller and its pose in the data are all it takes.
TEST(BodyPoseData, ANewClipIsPosedFromDataAlone) {
    CharacterWorld world;
    engine::GameObject& character = world.engine.CreateGameObject("Climber");
    auto& animator = character.AddComponent<engine::Animator>(engine::ParseAnimatorController(nlohmann::json::parse(R"({
      "layers": [ { "name": "Base", "states": [
        { "name": "Grounded", "loop": true, "length": 1 },
        { "name": "Climb.Hang", "loop": true, "length": 1.6 } ] } ] })"),
                                                                                            "test_controller"));
    animator.SetAvatar(engine::AnimationModule::Of(world.engine).LoadAvatar(PlayerCharacterTuning{}.avatar));
    BuildHumanoidBody(character, 0);
    character.AddComponent<BodyPoser>(PoseLibrary::Parse(nlohmann::json::parse(R"({ "clips": {
      "Climb.Hang": { "bones": { "LeftUpperArm": [-170, 0, -10], "RightUpperArm": [-170, 0, 10] },
                      "hips": [0, 0.1, 0] } } })"),
                                                         "test_poses"));
    engine::CapturingLogSink log;
    world.Frames(1, 1e-4);
    const BodyReading before = Read(animator);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no pose for the clip 'Grounded'"));
    animator.Play("Climb.Hang", 0, 0.0f);
    world.Frames(1, 1e-4);
    const BodyReading hanging = Read(animator);
    EXPECT_GT(LargestTurn(before, hanging).first, 150.0f);
    EXPECT_NEAR(hanging.hips.y - before.hips.y, 0.1f, 1e-4f);
}

TEST(BodyPoseData, TracksSampleKeysWavesAndBetweens) {
    const auto poses = PoseLibrary::Parse(nlohmann::json::parse(R"({ "clips": {
      "A": { "bones": { "Spine": [[0, 0, 0, 0], [0.5, 40, 0, 0], [1, 0, 0, 0]],
                        "Head": { "base": [10, 0, 0], "swing": [20, 0, 0], "phase": 0.25 } } },
      "B": { "bones": { "Spine": [80, 0, 0] } },
      "AtoB": { "between": ["A", "B"] } } })"),
                                          "test_poses");
    struct Case {
        const char* clip;
        float time;
        HumanBodyBones bone;
        float pitch;
    };
    const std::vector<Case> cases = {
        {"A", 0.25f, HumanBodyBones::Spine, 20.0f},  {"A", 0.5f, HumanBodyBones::Spine, 40.0f},
        {"A", 2.0f, HumanBodyBones::Spine, 0.0f},    {"A", 0.0f, HumanBodyBones::Head, 30.0f},
        {"A", 0.5f, HumanBodyBones::Head, -10.0f},   {"AtoB", 0.0f, HumanBodyBones::Spine, 0.0f},
        {"AtoB", 0.5f, HumanBodyBones::Spine, 40.0f}, {"AtoB", 1.0f, HumanBodyBones::Spine, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.time));
        const auto frame = poses->Sample(c.clip, c.time);
        ASSERT_TRUE(frame.has_value());
        EXPECT_NEAR(frame->rotation(c.bone).x, c.pitch, 1e-3f);
    }
    EXPECT_FALSE(poses->Sample("Unknown", 0.0f).has_value());
}

TEST(BodyPoseData, BadEntriesAreReportedAndLeftOut) {
    engine::CapturingLogSink capture;
    const auto poses = PoseLibrary::Parse(nlohmann::json::parse(R"({ "clips": {
      "Good": { "bones": { "Spine": [10, 0, 0], "Tail": [1, 2, 3], "Head": [1, "x", 3] } },
      "Backwards": { "bones": { "Spine": [[0.5, 1, 2, 3], [0.2, 1, 2, 3]] } },
      "NotAnObject": 4,
      "BadBetween": { "between": ["Good"] } } })"),
                                          "poses");
    EXPECT_TRUE(poses->Has("Good"));
    EXPECT_TRUE(poses->Has("Backwards")) << "only its track is left out";
    EXPECT_FALSE(poses->Has("NotAnObject"));
    EXPECT_FALSE(poses->Has("BadBetween"));
    const auto good = poses->Sample("Good", 0.0f);
    EXPECT_TRUE(good->moved[static_cast<std::size_t>(HumanBodyBones::Spine)]);
    EXPECT_FALSE(good->moved[static_cast<std::size_t>(HumanBodyBones::Head)]);
    EXPECT_FALSE(poses->Sample("Backwards", 0.0f)->moved[static_cast<std::size_t>(HumanBodyBones::Spine)]);
    for (const char* entry : {"poses.json: clips.Good.bones.Tail", "poses.json: clips.Good.bones.Head",
                              "poses.json: clips.Backwards.bones.Spine[1]", "poses.json: clips.NotAnObject",
                              "poses.json: clips.BadBetween.between"})
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, entry)) << entry;
    const auto none = PoseLibrary::Parse(nlohmann::json::parse("[1]"), "poses");
    EXPECT_EQ(none->size(), 0u);
}

// Hostile numbers and kinds in each place a pose reads one: beyond a float (it would read as
// infinity and poison every blend), the largest double, a text, a list. Each leaves out the track
// or pose named in the line; the rest of the clip still reads.
TEST(BodyPoseData, HostileValuesLeaveOutOnlyWhatTheyNamed) {
    struct Case {
        const char* clip;
        const char* logged;
        bool poseKept;
    };
    const Case cases[] = {
        {R"({"bones": {"Head": [1e39, 0, 0], "Spine": [1, 2, 3]}})", "clips.C.bones.Head[0]: a key must be", true},
        {R"({"bones": {"Head": [0, 0, -1.7976931348623157e308], "Spine": [1, 2, 3]}})", "clips.C.bones.Head", true},
        {R"({"bones": {"Head": [[1e39, 1, 2, 3]], "Spine": [1, 2, 3]}})", "clips.C.bones.Head[0]: a key must be", true},
        {R"({"bones": {"Head": [["0", 1, 2, 3]], "Spine": [1, 2, 3]}})", "clips.C.bones.Head[0]", true},
        {R"({"bones": {"Head": {"swing": [1, 1e300, 1]}, "Spine": [1, 2, 3]}})", "clips.C.bones.Head.swing", true},
        {R"({"bones": {"Head": {"base": true, "swing": [1, 1, 1]}, "Spine": [1, 2, 3]}})", "clips.C.bones.Head.base", true},
        {R"({"bones": {"Head": {"swing": [1, 1, 1], "cycles": 3.5e38}, "Spine": [1, 2, 3]}})",
         "clips.C.bones.Head.cycles: must be a finite number", true},
        {R"({"bones": {"Head": {"swing": [1, 1, 1], "phase": "late"}, "Spine": [1, 2, 3]}})", "clips.C.bones.Head.phase", true},
        {R"({"hips": [1e39, 0, 0], "bones": {"Spine": [1, 2, 3]}})", "clips.C.hips", true},
        {R"({"between": [1, 2], "bones": {"Spine": [1, 2, 3]}})", "clips.C.between: must name two clips", false},
        {R"({"between": ["A", null], "bones": {"Spine": [1, 2, 3]}})", "clips.C.between", false},
        {R"({"bones": [1, 2, 3]})", "clips.C.bones: must be an object", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        engine::CapturingLogSink capture;
        const auto poses =
            PoseLibrary::Parse(nlohmann::json::parse(std::string(R"({"clips": {"C": )") + c.clip + "}}"), "poses");
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, std::string("poses.json: ") + c.logged));
        ASSERT_EQ(poses->Has("C"), c.poseKept);
        if (!c.poseKept) continue;
        const auto frame = poses->Sample("C", 0.5f);
        EXPECT_FALSE(frame->moved[static_cast<std::size_t>(HumanBodyBones::Head)]);
        EXPECT_TRUE(frame->moved[static_cast<std::size_t>(HumanBodyBones::Spine)]);
        for (const engine::Vector3& value : frame->values)
            EXPECT_TRUE(std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z));
    }
}

}  // namespace
}  // namespace Vellotrix::testing
