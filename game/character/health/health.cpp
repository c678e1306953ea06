/*
 * Keeps a character's hit points and tells listeners about changes. Damage and the two restoring
 * methods change the current points first and raise OnHealthChanged last, so listeners read the
 * new value. On a death the two death events come before it.
 */
#include "game/character/health/health.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/kernel/log.h"

namespace Vellotrix::Components {

namespace {

// Hit points live in int; sums are taken wide and pinned to its range.
int Saturate(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

}  // namespace

Health::Health(engine::GameObject& owner, int maxHealthPoints)
    : engine::Component(owner), maxHealthPoints_(kDefaultHealthPoints), currentHP_(kDefaultHealthPoints) {
    // Both fields already hold the default, so a refused maximum such as 0 leaves a usable one,
    // which the next line copies.
    SetMaxHealthPoints(maxHealthPoints);
    currentHP_ = maxHealthPoints_;
}

void Health::SetMaxHealthPoints(int maxHealthPoints) {
    if (maxHealthPoints < 1) {
        engine::log::Warning("Health on '" + name() + "': a maximum of " + std::to_string(maxHealthPoints) +
                             " hit points is refused; it stays " + std::to_string(maxHealthPoints_));
        return;
    }
    maxHealthPoints_ = maxHealthPoints;
}

void Health::Start() {
    currentHP_ = maxHealthPoints_;
    OnHealthChanged.Raise();
}

void Health::Damage(int damagePoints) {
    currentHP_ = Saturate(std::int64_t{currentHP_} - std::int64_t{damagePoints});
    if (currentHP_ <= 0) {
        // Set before the events, so their listeners see 0 and not a negative remainder.
        currentHP_ = 0;
        OnDead.Raise();
        OnCharacterDeath.Raise();
    }
    OnHealthChanged.Raise();
}

void Health::RestoreHealth(int hp) {
    // The sum is taken in 64 bits: 90 of 100 points plus 2147483647 would overflow an int, but
    // here is cut to 100.
    currentHP_ = Saturate(std::min(std::int64_t{currentHP_} + std::int64_t{hp}, std::int64_t{maxHealthPoints_}));
    OnHealthChanged.Raise();
}

void Health::RestoreFullHealth() {
    currentHP_ = maxHealthPoints_;
    OnHealthChanged.Raise();
}

}  // namespace Vellotrix::Components
