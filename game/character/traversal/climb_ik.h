#pragma once
// Hand and foot placement of a hanging character, in the animator's IK pass of layer 0 while its
// ClimbAbility runs. Each hand is put on the ledge top found by its own downward search and
// against the wall, as firmly as the clip's "LeftHand" / "RightHand" curves say (1 on the ledge,
// 0 where the animation has it), pulled inwards by handIKOffset.x unless "HandHorOffset" says
// otherwise, and blended towards a jump target when a climb state asks for one. The player's
// hanging clips hold the hands wider than the shoulders, so its animator gives "HandHorOffset" a
// default of 0.5: half the pull, which leaves the hands shoulder-width apart on the ledge. The feet are kept
// on the wall while braced, as far as "FootIK" allows and (1 - "HangWeight").
//
// The effectors are kept as poses of this component rather than scene objects: the container's
// children live in the character's frame (x right, y up, z forward), the jump targets in the world.

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/kernel/component.h"
#include "engine/kernel/routine.h"
#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"

namespace Vellotrix::Abilities {
class ClimbAbility;
}

namespace Vellotrix::Climbing {

enum class TargetHandIK { OnLedge = 0, OnJump = 1 };

class ClimbIK final : public engine::Component {
public:
    static constexpr float kWeightSeconds = 0.12f;
    static constexpr float kHandBlendSeconds = 0.1f;
    static constexpr int kHandRays = 20;
    static constexpr float kHandRayStep = 0.075f;
    static constexpr float kHandRayRadius = 0.1f;
    static constexpr float kHandRayLength = 1.5f;
    static constexpr float kFlatLedge = 0.75f;
    static constexpr float kMinHandDepth = 0.2f;
    static constexpr float kFootRayRadius = 0.1f;
    static constexpr float kFootRayLength = 1.0f;
    static constexpr float kFootFollow = 0.1f;

    struct Pose {
        engine::Vector3 position{};
        engine::Quaternion rotation{};
    };

    explicit ClimbIK(engine::GameObject& owner) : Component(owner) {}

    void Awake() override;
    void OnAnimatorIK(int layerIndex) override;

    void UpdateIKReferences(std::uint32_t climbMask, std::uint32_t footMask, const engine::RaycastHit& horizontalHit);
    // The whole placement fades in over 0.12 s, both hands back on the ledge over 0.1 s.
    void RunIK();
    // The whole placement fades out over 0.12 s.
    void StopIK();
    void SetRightHandIKTarget(TargetHandIK hand);
    void SetLeftHandIKTarget(TargetHandIK hand);
    void SetLeftHandJumpEffector(engine::Vector3 position);
    void SetRightHandJumpEffector(engine::Vector3 position);
    // A routine that puts both hands back on the ledge after `seconds`, unless `ik` is gone.
    static engine::Routine HandsBackOnLedgeAfter(engine::Handle<ClimbIK> ik, float seconds);

    engine::Vector3 handIKOffset{0.2f, 0.0f, 0.0f};
    engine::Quaternion handIKRotation{};
    float footOffset = 0.4f;
    bool applyIK = true;

    float weightIK() const { return weightIK_; }
    float leftHandIKWeight() const { return leftHandIKWeight_; }
    float rightHandIKWeight() const { return rightHandIKWeight_; }
    // Where each hand is headed: its jump target or the ledge.
    TargetHandIK leftHandTarget() const { return lhTargetWeight_ > 0.5f ? TargetHandIK::OnJump : TargetHandIK::OnLedge; }
    TargetHandIK rightHandTarget() const { return rhTargetWeight_ > 0.5f ? TargetHandIK::OnJump : TargetHandIK::OnLedge; }
    // Local poses (character frame) of the last pass.
    const Pose& leftHandOnLedge() const { return leftHandOnLedge_; }
    const Pose& rightHandOnLedge() const { return rightHandOnLedge_; }
    float rightFootDelta() const { return rightFootDelta_; }

private:
    void PlaceHandsOnLedge(engine::Animator& animator);
    float LedgeHeight(engine::Vector3 effectorWorld);
    void PlaceFoot(engine::Animator& animator, engine::AvatarIKGoal goal, float& delta, engine::Vector3& effector);

    engine::Handle<engine::Animator> animator_;
    engine::Handle<Abilities::ClimbAbility> climbAbility_;
    std::uint32_t climbMask_ = 0;
    std::uint32_t footMask_ = 0;
    engine::RaycastHit currentHorizontalHit_;

    Pose leftHandOnLedge_, rightHandOnLedge_;  // character frame
    Pose leftHandJump_, rightHandJump_;        // world
    engine::Vector3 targetLHJump_{}, targetRHJump_{};
    engine::Vector3 rightFootEffector_{}, leftFootEffector_{};  // world

    float weightIK_ = 0.0f, weightStep_ = 0.0f, weightTarget_ = 0.0f;
    float leftHandIKWeight_ = 0.0f, rightHandIKWeight_ = 0.0f;
    float lhStep_ = 0.0f, rhStep_ = 0.0f, lhTargetWeight_ = 0.0f, rhTargetWeight_ = 0.0f;
    float rightFootDelta_ = 0.0f, leftFootDelta_ = 0.0f;
};

}  // namespace Vellotrix::Climbing
