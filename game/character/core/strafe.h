#pragma once
// Strafing while the zoom (aim) button is held on the ground: the body faces the camera's way
// and walks sideways and backwards at strafeWalkSpeed, with the stick fed to the strafe blend.

#include <string>

#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"
#include "game/character/core/main_camera.h"

namespace Vellotrix::Abilities {

class Strafe final : public AbstractAbility {
public:
    static constexpr float kBlendDamping = 0.1f;

    explicit Strafe(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;

    float strafeWalkSpeed = 2.0f;
    std::string strafeAnimState = "Strafe";
    std::string horizontalAnimFloat = "Horizontal";
    std::string verticalAnimFloat = "Vertical";

private:
    CharacterBody body_;
    Components::MainCamera camera_;
};

}  // namespace Vellotrix::Abilities
