#pragma once
// Crouching: a short capsule and a slow walk while the crouch button is held, and for as long
// as a ceiling too low to stand under stays overhead, button or not.

#include <cstdint>

#include "game/character/core/abstract_ability.h"
#include "game/character/core/ceiling_probe.h"
#include "game/character/core/character_body.h"

namespace Vellotrix::Abilities {

class Crouch final : public AbstractAbility {
public:
    explicit Crouch(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    // Something overhead lower than the standing height and above the crouching one.
    bool CeilingAbove();

    float capsuleHeightOnCrouch = 1.0f;
    float speed = 3.0f;
    std::uint32_t obstaclesMask = 1u;

private:
    CharacterBody body_;
    float standingHeight_ = 2.0f;
    float standingRadius_ = 0.28f;
};

}  // namespace Vellotrix::Abilities
