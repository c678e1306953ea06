#include "game/ui/buttons/click_feedback_button.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/tween/tween_module.h"

namespace Game01::Scripts::Tool {

void ClickFeedbackButton::Start() {
    if (isPopupAtStart) Popup();
}

void ClickFeedbackButton::OnPointerDown(const engine::PointerEventData& /*event*/) { PressDown(); }

void ClickFeedbackButton::OnPointerUp(const engine::PointerEventData& /*event*/) { Popup(); }

void ClickFeedbackButton::OnPointerClick(const engine::PointerEventData& event) {
    if (event.button != engine::PointerButton::Left || !interactable) return;
    if (gameObject().activeInHierarchy()) StartRoutine(RaiseAfterDelay());
    // The sound does not wait for the delay.
    if (hasSound) PlayClickSound();
}

void ClickFeedbackButton::OnDisable() {
    // A pop still running would otherwise leave the button at a middle size once it is back.
    engine::TweenModule::Of(engine()).KillTarget(gameObject());
    transform().SetLocalScale(engine::Vector3::One());
}

engine::Routine ClickFeedbackButton::RaiseAfterDelay() {
    co_await engine::WaitForSeconds(kClickDelaySeconds);
    onClick_.Invoke();
}

}  // namespace Game01::Scripts::Tool
