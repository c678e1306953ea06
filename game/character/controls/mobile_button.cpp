/*
 * Pointer events set the two flags and then call SendInput, which picks one of them by the
 * button's binding and sends it at once. Update sends nothing: it ends the pulse and paints the
 * graphic. Handlers must therefore set their flags before they send.
 */
#include "game/character/controls/mobile_button.h"

#include "game/character/controls/pause_component.h"
#include "game/character/core/input_message_names.h"

namespace Vellotrix::Mobile {

namespace Messages = Controller::InputMessages;

MobileButton::Binding MobileButton::BindingOf(InputButton button) {
    switch (button) {
        // The fields are message, held, sendsOnRelease. Jump sends wasPressed_: true on the press,
        // and false on a release that comes after the next Update.
        case InputButton::Jump: return {Messages::kJump, false, true};
        case InputButton::Roll: return {Messages::kRoll, false, true};
        case InputButton::Crouch: return {Messages::kCrouch, true, true};
        case InputButton::Crawl: return {Messages::kCrawl, false, true};
        case InputButton::Zoom: return {Messages::kZoom, true, true};
        case InputButton::Interact: return {Messages::kInteract, false, true};
        case InputButton::Drop: return {Messages::kDrop, false, true};
        // A release that sent true again would toggle the pause back at once.
        case InputButton::Pause: return {Components::PauseComponent::kMobilePauseMessage, false, false};
        case InputButton::Attack: return {Messages::kAttack, false, true};
    }
    // Reached only with a value outside the enumerators, which then acts as a jump button.
    return {Messages::kJump, false, true};
}

void MobileButton::Awake() { receiver_.Begin(*this, player); }

void MobileButton::OnDestroy() { receiver_.End(); }

void MobileButton::Update() {
    // This is the only place the pulse ends; a release leaves it alone.
    wasPressed_ = false;
    if (engine::Graphic* graphic = m_TargetGraphic.get()) graphic->SetColor(pressing_ ? PressedColor : NormalColor);
}

void MobileButton::OnDisable() {
    // The release of a press in progress never reaches a hidden button.
    if (pressing_) OnPointerUp(engine::PointerEventData{});
}

void MobileButton::OnPointerDown(const engine::PointerEventData& /*event*/) {
    wasPressed_ = true;
    pressing_ = true;
    SendInput(false);
}

void MobileButton::OnPointerUp(const engine::PointerEventData& /*event*/) {
    // Cleared before sending, because a held button such as crouch reads this flag and has to send
    // false now.
    pressing_ = false;
    SendInput(true);
}

void MobileButton::SendInput(bool release) {
    const Binding binding = BindingOf(Button);
    if (release && !binding.sendsOnRelease) return;
    receiver_.Send(binding.message, binding.held ? pressing_ : wasPressed_);
}

}  // namespace Vellotrix::Mobile
