#pragma once
// Vaulting: a character moving at an obstacle on the vault layer no higher than maxVaultHeight,
// whose far face lies within capsuleCastDistance ahead, passes over it along a curved path and
// lands distanceAfterVault behind the far face, on the ground found below (or at its own height
// over a drop), facing away from the obstacle. A landing with something 1 m above it is refused.

#include <cstdint>
#include <string>

#include "engine/animation/animator_controller.h"
#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"

namespace Vellotrix::Climbing {
class CastDebug;
}

namespace Vellotrix::Abilities {

class Vault final : public AbstractAbility {
public:
    static constexpr float kFade = 0.05f;
    static constexpr float kGroundRay = 2.0f;
    static constexpr float kLandingRoomHeight = 1.0f;
    static constexpr float kControlPointDrop = 0.3f;
    static constexpr float kDebugSeconds = 3.0f;

    static engine::AnimationCurve DefaultMovementCurve();
    static engine::Vector3 BezierLerp(engine::Vector3 start, engine::Vector3 end, engine::Vector3 control, float t);

    explicit Vault(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    // The obstacle search; on success the landing pose and the path's control point are set.
    bool FoundVault();
    void UpdateTween();

    engine::Vector3 targetPosition() const { return targetPosition_; }
    engine::Quaternion targetRotation() const { return targetRotation_; }
    engine::Vector3 bezierPoint() const { return tweenBezierPoint_; }
    float tweenStep() const { return tweenStep_; }
    float tweenWeight() const { return currentTweenWeight_; }

    std::uint32_t vaultMask = 0;
    float capsuleCastRadius = 0.2f;
    float capsuleCastDistance = 1.2f;
    float maxVaultHeight = 1.5f;
    float distanceAfterVault = 0.5f;
    std::string vaultAnimationState = "Vault";
    float vaultDuration = 0.4f;
    engine::AnimationCurve movementCurve = DefaultMovementCurve();

private:
    CharacterBody body_;
    engine::Handle<Climbing::CastDebug> debug_;
    float currentTweenWeight_ = 1.0f;
    float tweenStep_ = 0.0f;
    engine::Vector3 tweenStartPosition_{};
    engine::Quaternion tweenStartRotation_ = engine::Quaternion::Identity();
    engine::Vector3 tweenBezierPoint_{};
    engine::Vector3 targetPosition_{};
    engine::Quaternion targetRotation_ = engine::Quaternion::Identity();
    std::string obstacleName_;
};

}  // namespace Vellotrix::Abilities
