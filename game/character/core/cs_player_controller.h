#pragma once
// The player character's touch input controller. The touch sticks and buttons and the HUD send
// it the input messages of input_message_names.h by name; it copies them into the action record
// every frame (everything but `hit`). The game's hooks (hit, carry) are the shared controller's.

#include "engine/kernel/messages.h"
#include "engine/math/vector.h"
#include "game/character/core/player_input_controller.h"

namespace Vellotrix::Controller {

class CSPlayerController final : public PlayerInputController {
public:
    explicit CSPlayerController(engine::GameObject& owner);

    const engine::MessageTable* messages() const override;

    engine::Vector2 CameraTurnSpeedMobile{300.0f, 200.0f};

protected:
    engine::Vector2 cameraTurnSpeed() const override { return CameraTurnSpeedMobile; }
    void CopyInputsToActions(Abilities::CharacterActions& actions) const override;
};

}  // namespace Vellotrix::Controller
