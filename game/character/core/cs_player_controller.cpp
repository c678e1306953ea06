#include "game/character/core/cs_player_controller.h"

#include "engine/animation/animator.h"
#include "game/character/core/input_message_names.h"

namespace Vellotrix::Controller {

namespace {
constexpr int kUpperBodyLayer = 1;
}

CSPlayerController::CSPlayerController(engine::GameObject& owner) : PlayerInputController(owner) {}

const engine::MessageTable* CSPlayerController::messages() const {
    static const engine::MessageTable table = SharedMessages()
                                                  .On<&CSPlayerController::OnDrop>(std::string(InputMessages::kDrop))
                                                  .On<&CSPlayerController::OnAttack>(std::string(InputMessages::kAttack));
    return &table;
}

void CSPlayerController::CopyInputsToActions(Abilities::CharacterActions& actions) const {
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

void CSPlayerController::ResetActions() {
    PlayerInputController::ResetActions();
    Drop = false;
    Attack = false;
    Hit = false;
}

void CSPlayerController::OnHit() {
    Hit = true;
    if (Abilities::CharacterActions* const actions = actionRecord()) actions->hit = true;
}

void CSPlayerController::OnCarry() {
    if (auto* const animator = gameObject().GetComponent<engine::Animator>()) animator->Play("Carry", kUpperBodyLayer);
    if (Abilities::CharacterActions* const actions = actionRecord()) actions->IsCarry = true;
}

void CSPlayerController::StopCarry() {
    if (auto* const animator = gameObject().GetComponent<engine::Animator>())
        animator->Play("Locomotion", kUpperBodyLayer);
    if (Abilities::CharacterActions* const actions = actionRecord()) actions->IsCarry = false;
}

}  // namespace Vellotrix::Controller
