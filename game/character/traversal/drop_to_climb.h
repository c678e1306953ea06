#pragma once
// Walking off a platform's edge into a hang on it: standing near a climbable edge with the stick
// pointing over it, the character turns to face away from the wall, steps down with the drop
// animation pulled onto the hang pose, and the ledge-climbing ability takes over in the air.
// With holdWalkButtonToDrop on, the walk action must be held as well.

#include <cstdint>
#include <string>

#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"

namespace Vellotrix::Abilities {

class ClimbAbility;

class DropToClimb final : public AbstractAbility {
public:
    static constexpr float kFade = 0.1f;
    // The probe sweeps back towards the character for this long.
    static constexpr float kProbeLength = 1.0f;
    // A grab point facing like the edge by no more than this is not snapped to.
    static constexpr float kGrabPointFacing = 0.3f;
    // The drop is pulled onto the hang pose over this part of its clip, and ends at its close.
    static constexpr float kMatchStart = 0.4f;
    static constexpr float kMatchEnd = 0.95f;

    explicit DropToClimb(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    // The edge under the stick, with room to hang from it; sets the edge hit.
    bool CanDrop();

    bool holdWalkButtonToDrop = true;
    std::uint32_t ClimbLayerMask = 0;
    float SphereCastRadius = 0.1f;
    float DistanceOnLedgeToDrop = 0.5f;
    float positionSmoothTime = 0.1f;
    std::string DropAnimationState = "Climb.Drop to Ledge Bellow";

    const engine::RaycastHit& hit() const { return hit_; }
    engine::Vector3 targetPosition() const { return targetPosition_; }
    engine::Quaternion targetRotation() const { return targetRotation_; }
    bool settingStartPose() const { return setTransformOnStart_; }

private:
    CharacterBody body_;
    engine::Handle<ClimbAbility> climb_;
    engine::RaycastHit hit_;
    engine::Vector3 startPosition_{};
    engine::Vector3 targetPosition_{};
    engine::Quaternion startRotation_{};
    engine::Quaternion targetRotation_{};
    bool setTransformOnStart_ = false;
    float positionStep_ = 0.0f;
    float weightPosition_ = 0.0f;
};

}  // namespace Vellotrix::Abilities
