#pragma once
// Poses the procedural body after the animator: once the animators have advanced (LateUpdate),
// it reads what each layer plays (the current state's clips and, during a cross-fade, the next
// state's, each with its share of the layer) and sets the bones' local rotations and the hips'
// shift to the weighted mix of the clips' poses from the pose library. A blend tree and a
// cross-fade therefore blend the poses, and a layer above the base (the slap, the carry) moves
// only the bones its poses name, by the layer's weight.
//
// Then the limbs reach for the animator's IK goals: each arm or leg whose goal has a position
// weight bends (two bones, the elbow back and the knee forward) so that its hand or foot moves
// that share of the way from where the clips put it to the goal, and turns the hand or foot
// towards the goal's rotation by its rotation weight. Before the next IK pass (Update) the bent
// limbs go back to the clips' pose, so the pass reads where the animation puts hands and feet,
// never last frame's reach.
//
// Bones are found through the animator's avatar, so a changed skin is posed as well. While the
// animator is switched off (the death ragdoll) the body is left to its physics.
//
// Kept from frame to frame, as the pose costs every character every frame: the animator (until
// components come or go), each clip's pose entry (until the controller changes), and the rotation
// last written to each bone. A write that would store the same bits the bone holds is left out,
// so a bone that keeps its pose is not reported as moved.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/animation/animator_ik.h"
#include "engine/animation/animator_state_info.h"
#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "game/character/core/body_pose_library.h"

namespace engine {
class Animator;
class Transform;
struct AnimationClip;
struct AnimatorController;
}  // namespace engine

namespace Vellotrix::Abilities {

class BodyPoser final : public engine::Component {
public:
    BodyPoser(engine::GameObject& owner, std::shared_ptr<const PoseLibrary> poses)
        : engine::Component(owner), poses_(std::move(poses)) {}

    // The body's pose: a local rotation for each bone role and the hips' shift.
    struct Pose {
        std::array<engine::Quaternion, engine::kHumanBoneCount> rotations;
        engine::Vector3 hipsShift;
        Pose() { rotations.fill(engine::Quaternion::Identity()); }
        engine::Quaternion rotation(engine::HumanBodyBones bone) const {
            return rotations[static_cast<std::size_t>(bone)];
        }
    };

    const PoseLibrary* poses() const { return poses_.get(); }
    // The pose set last.
    const Pose& current() const { return pose_; }

    void Update() override;
    void LateUpdate() override;
    // Computes and applies the pose now (tests and the first frame use it too).
    void ApplyNow();

private:
    static std::array<engine::Quaternion, engine::kHumanBoneCount> IdentityRotations() {
        std::array<engine::Quaternion, engine::kHumanBoneCount> rotations;
        rotations.fill(engine::Quaternion::Identity());
        return rotations;
    }

    // One layer's clips summed: rotations as weighted quaternions (normalised afterwards), so a
    // full turn blends into standing the short way. A channel's sums count only once a clip has
    // moved it (they start from zero then), so a sum is started again by clearing `moved`.
    struct LayerSum {
        std::array<engine::Quaternion, engine::kHumanBoneCount> rotations;
        engine::Vector3 hipsShift;
        std::array<float, kPoseChannels> weights{};
        std::uint32_t moved = 0;  // bit i: channel i has a share
        static_assert(kPoseChannels <= 32, "one bit per channel");
    };

    // The object's animator, looked for again only when components may have come or gone.
    engine::Animator* FindAnimator();
    // The pose entry of a clip of the animator's controller (null when it has none), looked up
    // by name once per clip.
    const ClipPose* PoseOf(const engine::Animator& animator, const engine::AnimationClip& clip);
    void Blend(engine::Animator& animator, Pose& result);
    void AddClip(LayerSum& sum, const engine::AnimationClip& clip, const ClipPose& pose, float time, float weight);
    void Apply(engine::Animator& animator);
    void ReachIKGoals(engine::Animator& animator);

    std::shared_ptr<const PoseLibrary> poses_;
    Pose pose_;
    // The hips as built, to shift from; found again when the skin changes.
    engine::Handle<engine::GameObject> hips_;
    engine::Vector3 hipsRest_;
    std::set<std::string, std::less<>> unposedClips_;  // reported once each
    engine::Animator* animator_ = nullptr;
    std::uint64_t animatorObjects_ = ~std::uint64_t{0};  // the object set epoch animator_ was found at
    // The clips' pose entries, for the controller they belong to (held, so its clips stay where
    // they are while they are keys here).
    std::shared_ptr<const engine::AnimatorController> posedController_;
    std::unordered_map<const engine::AnimationClip*, const ClipPose*> clipPoses_;
    std::vector<engine::AnimatorPlayingClip> playing_;  // one layer's, kept for its storage
    LayerSum sum_;                                      // the same
    // Each bone's last rotation written and what the bone held just after (its normalised form),
    // so that writing the same rotation over it again can be left out.
    std::array<engine::Quaternion, engine::kHumanBoneCount> applied_ = IdentityRotations();
    std::array<engine::Quaternion, engine::kHumanBoneCount> stored_ = IdentityRotations();
    // The limbs bent to their goals in the last pose, by goal.
    std::array<bool, engine::kIKGoalCount> reached_{};
};

}  // namespace Vellotrix::Abilities
