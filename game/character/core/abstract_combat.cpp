/*
 * Switches a combat layer on and off around its derived hooks and answers which abilities may run
 * beside it. OnCombatStop comes last, when the flag, the stop time and the ability handle are
 * already settled.
 */
#include "game/character/core/abstract_combat.h"

#include <algorithm>

#include "engine/kernel/engine.h"
#include "game/character/core/abstract_ability.h"

namespace Vellotrix::Combat {

void AbstractCombat::StartCombat() {
    running_ = true;
    OnStartCombat();
    startedTime_ = engine().time().time();
}

void AbstractCombat::StopCombat() {
    stoppedTime_ = engine().time().time();
    running_ = false;
    OnStopCombat();
    _abilityRunning.Reset();
    OnCombatStop.Raise();
}

bool AbstractCombat::IsAbilityAllowed(const Abilities::AbstractAbility* ability) const {
    // Without this test a null ability would match any list entry whose handle has become empty.
    if (ability == nullptr) return false;
    return std::any_of(AllowedAbilities.begin(), AllowedAbilities.end(),
                       [ability](const auto& allowed) { return allowed.get() == ability; });
}

void AbstractCombat::SetCurrentAbility(Abilities::AbstractAbility* ability) { _abilityRunning = engine::MakeHandle(ability); }

}  // namespace Vellotrix::Combat
