#pragma once
// The player's hit reaction: when a bot's swing lands (the action record's `hit`, set by
// PlayerInputController::OnHit), the character staggers for 1 s on the spot, facing the way it
// faced, and a figure it was carrying goes back to the slot it was taken from at once. It
// outranks every other move, so a hit interrupts a slap, a walk or a jump. A hit during the
// stagger waits in the record and starts a fresh stagger once this one ends.

#include <string_view>

#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"

namespace Game01::Scripts::Player {

class PlayerHit final : public Vellotrix::Abilities::AbstractAbility {
public:
    static constexpr std::string_view kHitState = "Hit";
    static constexpr float kStaggerSeconds = 1.0f;
    // Each frame the facing is pulled this far back toward the yaw the stagger began with.
    static constexpr float kFacingPull = 0.1f;

    explicit PlayerHit(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;

    // Seconds since the stagger began.
    float timeHit = 0.0f;
    float targetRotation() const { return _targetRotation; }

private:
    Vellotrix::Abilities::CharacterBody body_;
    float _targetRotation = 0.0f;
};

}  // namespace Game01::Scripts::Player
