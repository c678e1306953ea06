#pragma once
// A roll along the stick's direction (camera relative), or along the body's facing without
// stick input, at rollSpeed with a short capsule, until the roll animation is 95 % through.

#include "engine/math/vector.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"
#include "game/character/core/main_camera.h"

namespace Vellotrix::Abilities {

class Roll final : public AbstractAbility {
public:
    static constexpr float kTurnShare = 0.1f;
    static constexpr float kRollEnd = 0.95f;

    explicit Roll(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    engine::Vector3 rollDirection() const { return rollDirection_; }
    float targetYaw() const { return targetYaw_; }

    float rollSpeed = 7.0f;
    float capsuleHeightOnRoll = 1.0f;

private:
    CharacterBody body_;
    Components::MainCamera camera_;
    engine::Vector3 rollDirection_{0.0f, 0.0f, 1.0f};
    float targetYaw_ = 0.0f;
};

}  // namespace Vellotrix::Abilities
