#pragma once
// Base of a combat layer: a mode that may run beside the abilities (aiming a weapon, say) and
// restricts which abilities may run meanwhile. The scheduler starts the first ready layer that
// allows the current ability and updates it until it stops itself. The game defines no combat
// layer yet; a character template may still carry one.

#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "game/character/core/character_actions.h"
#include "game/character/core/character_event.h"

namespace Vellotrix::Abilities {
class AbstractAbility;
}

namespace Vellotrix::Combat {

class AbstractCombat : public engine::Component {
public:
    explicit AbstractCombat(engine::GameObject& owner) : Component(owner) {}

    virtual bool CombatReadyToRun() = 0;
    virtual void UpdateCombat() = 0;
    virtual void OnStartCombat() = 0;
    virtual void OnStopCombat() = 0;

    // Running, OnStartCombat, stamped.
    void StartCombat();
    // Stamped, not running, OnStopCombat, no ability of its own, then OnCombatStop.
    void StopCombat();

    // Whether `ability` is one of AllowedAbilities; an empty list allows nothing.
    bool IsAbilityAllowed(const Abilities::AbstractAbility* ability) const;
    void SetCurrentAbility(Abilities::AbstractAbility* ability);
    void SetActionReference(Abilities::CharacterActions& record) { _action = &record; }

    std::vector<engine::Handle<Abilities::AbstractAbility>> AllowedAbilities;

    bool IsCombatRunning() const { return running_; }
    void SetCombatRunning(bool running) { running_ = running; }
    Abilities::AbstractAbility* abilityRunning() const { return _abilityRunning.get(); }
    float startedTime() const { return startedTime_; }
    float stoppedTime() const { return stoppedTime_; }

    Event<> OnCombatStop;

protected:
    Abilities::CharacterActions* _action = nullptr;
    engine::Handle<Abilities::AbstractAbility> _abilityRunning;

private:
    bool running_ = false;
    float startedTime_ = 0.0f;
    float stoppedTime_ = 0.0f;
};

}  // namespace Vellotrix::Combat
