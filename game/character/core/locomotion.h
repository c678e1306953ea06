#pragma once
// Walking and running on the ground: ready whenever the character is grounded, so it has the
// lowest priority of the character's abilities and every other move interrupts it.

#include <string>

#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"

namespace Vellotrix::Abilities {

// How the action record's `walk` flag chooses the speed.
enum class MovementStyle : int {
    HoldToWalk = 0,  // walk speed while held, sprint speed otherwise
    HoldToRun = 1,   // sprint speed while held, walk speed otherwise
    DoNothing = 2,   // always sprint speed
};

class Locomotion final : public AbstractAbility {
public:
    explicit Locomotion(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;

    // The ground speed the walk asks for now, carrying included.
    float CurrentTargetSpeed() const;

    float walkSpeed = 2.0f;
    float sprintSpeed = 5.3f;
    MovementStyle movementByKey = MovementStyle::HoldToWalk;
    std::string groundedAnimBlendState = "Grounded";

private:
    CharacterBody body_;
};

}  // namespace Vellotrix::Abilities
