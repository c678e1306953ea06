/*
 * Adds the drop and attack messages to the shared input table and copies the input fields into the
 * action record that abilities read.
 */
#include "game/character/core/cs_player_controller.h"

#include <string>

#include "game/character/core/input_message_names.h"

namespace Vellotrix::Controller {

CSPlayerController::CSPlayerController(engine::GameObject& owner) : PlayerInputController(owner) {}

const engine::MessageTable* CSPlayerController::messages() const {
    // Built at the first call and then shared by every instance, so it may hold member functions
    // but nothing that belongs to one object.
    static const engine::MessageTable table =
        SharedMessages()
            .On<&PlayerInputController::OnDrop>(std::string(InputMessages::kDrop))
            .On<&PlayerInputController::OnAttack>(std::string(InputMessages::kAttack));
    return &table;
}

void CSPlayerController::CopyInputsToActions(Abilities::CharacterActions& actions) const {
    // Each flag is copied as it stands, false included, so a released button also clears its
    // action.
    actions.move = Move;
    actions.jump = Jump;
    actions.walk = Walk;
    actions.roll = Roll;
    actions.crouch = Crouch;
    actions.drop = Drop;
    actions.crawl = Crawl;
    actions.interact = Interact;
    actions.zoom = Zoom;
    actions.attack = Attack;
}

}  // namespace Vellotrix::Controller
