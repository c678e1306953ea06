#pragma once
// The player character's touch input controller. The touch sticks and buttons and the HUD send
// it the input messages of input_message_names.h by name; it copies them into the action record
// every frame (everything but `hit`), and offers the game three hooks: start and stop carrying,
// and being hit.

#include "engine/kernel/messages.h"
#include "game/character/core/player_input_controller.h"

namespace Vellotrix::Controller {

class CSPlayerController final : public PlayerInputController {
public:
    explicit CSPlayerController(engine::GameObject& owner);

    const engine::MessageTable* messages() const override;

    void OnDrop(bool value) { Drop = value; }
    void OnAttack(bool value) { Attack = value; }

    // Struck: `Hit` and, at once, the record's `hit`, which stays until the hit reaction clears it.
    void OnHit();
    // Layer 1 straight to "Carry", and the record's IsCarry.
    void OnCarry();
    // Layer 1 straight to "Locomotion", and IsCarry cleared.
    void StopCarry();

    void ResetActions() override;

    engine::Vector2 CameraTurnSpeedMobile{300.0f, 200.0f};
    bool Drop = false;
    bool Attack = false;
    bool Hit = false;

protected:
    engine::Vector2 cameraTurnSpeed() const override { return CameraTurnSpeedMobile; }
    void CopyInputsToActions(Abilities::CharacterActions& actions) const override;
};

}  // namespace Vellotrix::Controller
