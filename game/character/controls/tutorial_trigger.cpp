/*
 * Hides its hint on waking, then shows or hides it as tagged colliders enter and leave; both
 * callbacks share one tag check, and an empty or expired handle means that nothing happens.
 */
#include "game/character/controls/tutorial_trigger.h"

#include "engine/kernel/game_object.h"
#include "engine/physics/collider.h"

namespace Vellotrix::Tutorial {

void TutorialTrigger::Awake() {
    if (engine::GameObject* hint = targetTutorial.get()) hint->SetActive(false);
}

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) { ShowHint(other, true); }

void TutorialTrigger::OnTriggerExit(engine::Collider& other) { ShowHint(other, false); }

void TutorialTrigger::ShowHint(const engine::Collider& other, bool show) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    if (engine::GameObject* hint = targetTutorial.get()) hint->SetActive(show);
}

}  // namespace Vellotrix::Tutorial
