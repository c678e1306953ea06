#pragma once
// A character's hit points. Damage lowers them; at 0 or below they stay at 0 and the death events
// go out (again on every further hit, so a trap keeps killing a dead character); every change
// ends with OnHealthChanged. Negative damage heals without the maximum as a bound; RestoreHealth
// heals up to the maximum. Arithmetic saturates at the range of int, so no amount overflows.
//
// The death event is also the character's ICharacterDeath notice, which the input controller
// listens to.
//
//   auto& health = player.AddComponent<Health>();
//   auto token = health.OnDead.Add([&] { ... });
//   health.Damage(50);

#include "engine/kernel/component.h"
#include "game/character/core/character_death_interface.h"
#include "game/character/core/character_event.h"
#include "game/character/core/damage_interface.h"

namespace Vellotrix::Components {

class Health final : public engine::Component, public IDamage, public ICharacterDeath {
public:
    static constexpr int kDefaultHealthPoints = 100;

    explicit Health(engine::GameObject& owner, int maxHealthPoints = kDefaultHealthPoints);

    // Maximum and starting hit points.
    int MaxHP() const { return maxHealthPoints_; }
    int CurrentHP() const { return currentHP_; }
    bool IsDead() const { return currentHP_ <= 0; }
    // A maximum below 1 is refused with a warning: the bar would divide by it.
    void SetMaxHealthPoints(int maxHealthPoints);

    void Damage(int damagePoints) override;
    void RestoreHealth(int hp);
    void RestoreFullHealth();

    // Raised after every change.
    Event<> OnHealthChanged;
    // Raised when the hit points reach 0, then OnCharacterDeath (the template's own listeners).
    Event<> OnDead;
    Event<> OnCharacterDeath;

    Event<>& characterDeathEvent() override { return OnDead; }

    void Start() override;

private:
    int maxHealthPoints_;
    int currentHP_;
};

}  // namespace Vellotrix::Components
