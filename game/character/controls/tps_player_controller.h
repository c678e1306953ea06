#pragma once
// The player character's keyboard-and-mouse input controller, the desktop twin of the touch
// controller. Each frame it first reads the named axes and buttons of the input module ("Horizontal"
// and "Vertical" move, "Mouse X" and "Mouse Y" look, "Walk", "Crouch" and "Zoom" held, "Jump",
// "Roll", "Crawl" and "Interact" pressed this frame; the mouse looks only while the cursor is
// captured and no modal screen is open, so a freed cursor can reach the on-screen controls and a
// drag over a screen never turns the camera behind it) and then copies the inputs into the action
// record, so a key pressed this frame reaches this frame's scheduler pass. The pulse reset after
// the pass clears jump, roll, crawl and interact; zoom is held like crouch.
//
// The input messages of the touch controls arrive too, so the on-screen sticks and buttons work
// beside the keyboard: a stick or look value is used while the keys or the mouse give none, a held
// button counts while either holds it, and a pulse is set by either. No drop or attack inputs, no
// carry or hit hooks. Without an input module only the messages steer the character.

#include "engine/kernel/messages.h"
#include "engine/math/vector.h"
#include "game/character/core/player_input_controller.h"

namespace Vellotrix::Controller {

class TPSPlayerController final : public PlayerInputController {
public:
    explicit TPSPlayerController(engine::GameObject& owner) : PlayerInputController(owner) {}

    // Degrees per second per unit of look input: yaw (x) and pitch (y).
    engine::Vector2 CameraTurnSpeed{300.0f, 200.0f};

    const engine::MessageTable* messages() const override;
    void Update() override;

    // --- held input messages, kept apart from the keyboard's values ---
    void OnMoveMessage(engine::Vector2 value) { messageMove_ = value; }
    void OnLookMessage(engine::Vector2 value) { messageLook_ = value; }
    void OnWalkMessage(bool value) { messageWalk_ = value; }
    void OnCrouchMessage(bool value) { messageCrouch_ = value; }
    void OnZoomMessage(bool value) { messageZoom_ = value; }

protected:
    engine::Vector2 cameraTurnSpeed() const override { return CameraTurnSpeed; }
    void CopyInputsToActions(Abilities::CharacterActions& actions) const override;

private:
    void ReadKeyboardAndMouse();

    engine::Vector2 messageMove_;
    engine::Vector2 messageLook_;
    bool messageWalk_ = false;
    bool messageCrouch_ = false;
    bool messageZoom_ = false;
    bool reportedNoInput_ = false;
};

}  // namespace Vellotrix::Controller
