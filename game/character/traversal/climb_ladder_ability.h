#pragma once
// Ladders: an airborne character that faces a ladder within reach of its hands slides onto it,
// climbs up and down with the stick between the ladder's limits, climbs off over the top where
// the ladder allows it (the clip's own motion carries it over), steps off at the bottom when
// the feet touch the ground while pushing down, and lets go on the drop action. A ladder left
// by a drop is not caught again for kBlockSeconds; other ladders are.

#include <cstdint>
#include <string>

#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"
#include "game/character/traversal/ladder.h"

namespace Vellotrix::Abilities {

class ClimbLadderAbility final : public AbstractAbility {
public:
    static constexpr float kBlockSeconds = 2.0f;
    // A character whose forward makes a higher dot product with the ladder's forward faces away.
    static constexpr float kFacing = 0.1f;
    // How far past a limit a character may still grab, and the limits' hysteresis.
    static constexpr float kLimitMargin = 0.15f;
    static constexpr float kFade = 0.1f;
    static constexpr float kDampTime = 0.1f;
    // The hands, where no "Grab Reference" child is found.
    static constexpr engine::Vector3 kDefaultGrabReference{0.0f, 1.9f, 0.1f};

    explicit ClimbLadderAbility(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    bool CanGrab(const Climbing::Ladder& ladder) const;
    // Where the character climbs this ladder: the climbing point moved charOffset out, at the
    // feet's height kept within the limits.
    engine::Vector3 GetCharPosition() const;
    engine::Quaternion GetCharRotation() const;

    Climbing::Ladder* currentLadder() const { return currentLadder_.get(); }
    bool climbingUp() const { return climbingUp_; }
    bool stopUp() const { return stopUp_; }
    bool stopDown() const { return stopDown_; }

    std::uint32_t ladderMask = 0;
    float overlapRange = 1.0f;
    std::string climbLadderAnimState = "Ladder";
    std::string climbUpAnimState = "Climb.Climb up";
    std::string ladderAnimFloat = "Vertical";
    float climbSpeed = 1.2f;
    float charOffset = 0.3f;
    float smoothnessTime = 0.12f;

private:
    engine::Vector3 GrabReference() const;
    float Feet() const;
    float CapsuleHeight() const;
    void UpdateLimits();
    std::string LadderName() const;

    CharacterBody body_;
    engine::Handle<Climbing::Ladder> currentLadder_;
    engine::Handle<Climbing::Ladder> blockedLadder_;
    float blockedTime_ = 0.0f;
    bool hasBlock_ = false;
    bool stopDown_ = false;
    bool stopUp_ = false;
    bool climbingUp_ = false;
    engine::Vector3 startPosition_{};
    engine::Vector3 targetPosition_{};
    engine::Quaternion startRotation_ = engine::Quaternion::Identity();
    engine::Quaternion targetRotation_ = engine::Quaternion::Identity();
    float step_ = 0.0f;
    float weight_ = 0.0f;
};

}  // namespace Vellotrix::Abilities
