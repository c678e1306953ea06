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

#include <array>
#include <memory>
#include <set>
#include <string>

#include "engine/kernel/component.h"
#include "engine/animation/animator_ik.h"
#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "game/character/core/body_pose_library.h"

namespace engine {
class Animator;
class Transform;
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
    // One layer's clips summed: rotations as weighted quaternions (normalised afterwards), so a
    // full turn blends into standing the short way.
    struct LayerSum {
        std::array<engine::Quaternion, engine::kHumanBoneCount> rotations;
        engine::Vector3 hipsShift;
        std::array<float, kPoseChannels> weights{};
        LayerSum() { rotations.fill(engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f)); }
    };

    Pose Blend(engine::Animator& animator);
    void AddClip(LayerSum& sum, const std::string& clip, float time, float weight);
    void Apply(engine::Animator& animator);
    void ReachIKGoals(engine::Animator& animator);

    std::shared_ptr<const PoseLibrary> poses_;
    Pose pose_;
    // The hips as built, to shift from; found again when the skin changes.
    engine::Handle<engine::GameObject> hips_;
    engine::Vector3 hipsRest_;
    std::set<std::string, std::less<>> unposedClips_;  // reported once each
    // The limbs bent to their goals in the last pose, by goal.
    std::array<bool, engine::kIKGoalCount> reached_{};
};

}  // namespace Vellotrix::Abilities
