/*
 * Draws a health as an image fill and redraws on its change event. Awake picks the health and,
 * unless one was given, starts the tracker; each player announced later goes through Show, which
 * moves the subscription over. The listener is added only while the bar is enabled, and
 * subscribedTo_ records which health carries it, so removal still finds the right one after
 * characterHealth has changed.
 */
#include "game/character/health/health_bar_ui.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"

namespace Vellotrix::UI {

void HealthBarUI::Awake() {
    // A health given by the template is shown for good; otherwise the player's.
    if (characterHealth) return;
    if (engine::GameObject* player = Components::PlayerTracker::FindPlayer(engine()))
        characterHealth = engine::MakeHandle(player->GetComponent<Components::Health>());
    tracker_.Follow(*this, [this](engine::GameObject& player) {
        Show(player.GetComponent<Components::Health>());
    });
}

void HealthBarUI::OnEnable() { Subscribe(); }

void HealthBarUI::OnDisable() { Unsubscribe(); }

void HealthBarUI::OnDestroy() { tracker_.Stop(); }

void HealthBarUI::Show(Components::Health* health) {
    Unsubscribe();
    characterHealth = engine::MakeHandle(health);
    if (isActiveAndEnabled()) Subscribe();
}

void HealthBarUI::Subscribe() {
    if (!healthBar) return;
    if (Components::Health* health = characterHealth.get()) {
        subscribedTo_ = characterHealth;
        listener_ = health->OnHealthChanged.Add([this] { UpdateHealthBar(); });
    }
    // Drawn at once, also without a health: a bar enabled again catches up on changes it missed,
    // and a bar with no player goes empty.
    UpdateHealthBar();
}

void HealthBarUI::Unsubscribe() {
    if (Components::Health* health = subscribedTo_.get()) health->OnHealthChanged.Remove(listener_);
    subscribedTo_.Reset();
    listener_ = kNoEventToken;
}

void HealthBarUI::UpdateHealthBar() {
    engine::Image* image = healthBar.get();
    if (image == nullptr) return;
    const Components::Health* health = characterHealth.get();
    // The maximum is at least 1, so the fraction is always defined.
    const float fraction =
        health == nullptr ? 0.0f : static_cast<float>(health->CurrentHP()) / static_cast<float>(health->MaxHP());
    image->SetFillAmount(fraction);
}

}  // namespace Vellotrix::UI
