#pragma once
// Shows a character's hit points as the fill of an image: current / maximum. It redraws on every
// change of the health it shows. Given no health, it shows the player's and follows the player
// through re-creations (a scene reload, a rebirth), so it never holds a destroyed one.

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/ui/image.h"
#include "game/character/core/character_event.h"
#include "game/character/health/health.h"
#include "game/character/health/player_tracker.h"

namespace Vellotrix::UI {

class HealthBarUI final : public engine::Component {
public:
    explicit HealthBarUI(engine::GameObject& owner) : engine::Component(owner) {}

    // The image whose fill amount shows the fraction.
    engine::Handle<engine::Image> healthBar;
    // The health shown; when left empty, the player's.
    engine::Handle<Components::Health> characterHealth;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Redraws the bar from the health shown (an empty bar when there is none).
    void UpdateHealthBar();

private:
    void Show(Components::Health* health);
    void Subscribe();
    void Unsubscribe();

    Components::PlayerTracker tracker_;
    engine::Handle<Components::Health> subscribedTo_;
    EventToken listener_ = kNoEventToken;
};

}  // namespace Vellotrix::UI
