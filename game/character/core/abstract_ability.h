#pragma once
// Base of every ability of a character: one move the AbilityScheduler may run (walk, jump,
// crouch, climb...). The scheduler runs at most one ability at a time; it asks the others
// whether they are ready, starts the ready one of highest priority when it beats the running one,
// and updates the running one each frame. An ability stops itself when it is done.
//
// Abilities never move the body themselves: they ask the mover through IMover and ICapsule.
//
// A derived ability implements, in this order of use:
//   ReadyToRun()     asked every pass while the ability is not running;
//   OnStartAbility() once, when the scheduler starts it;
//   UpdateAbility()  every pass while it is current;
//   OnStopAbility()  once, when it stops (the base does nothing).
// Concrete abilities take their other components (mover, capsule) in Awake; Start is the base's,
// which takes the animator.

#include <cstdint>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/time.h"
#include "game/character/core/character_actions.h"
#include "game/character/core/character_event.h"

namespace Vellotrix::Abilities {

class AbstractAbility : public engine::Component {
public:
    // An ability that stops itself within this much game time of its start keeps running: a
    // jump is still grounded in its first frames, and must not end there.
    static constexpr float kStopGuardSeconds = 0.1f;
    // HasFinishedAnimation accepts the last 5 % of a state.
    static constexpr float kFinishedFraction = 0.95f;

    explicit AbstractAbility(engine::GameObject& owner);

    void Start() override;

    virtual bool ReadyToRun() = 0;
    virtual void OnStartAbility() = 0;
    virtual void UpdateAbility() = 0;
    virtual void OnStopAbility() {}

    // A higher value wins; equal priorities never replace each other. Template data.
    int abilityPriority() const { return abilityPriority_; }
    void SetAbilityPriority(int priority) { abilityPriority_ = priority; }

    bool IsAbilityRunning() const { return running_; }
    void SetAbilityRunning(bool running) { running_ = running; }

    // Game time of the last StartAbility and of the last effective stop (0 before any).
    float StartTime() const { return engine::Time::ToSeconds(startMicros_); }
    float StopTime() const { return engine::Time::ToSeconds(stopMicros_); }

    // Raised by StartAbility, and by every effective stop, with this ability.
    Event<AbstractAbility&> abilityStarted;
    Event<AbstractAbility&> abilityStopped;

    // Called only by the scheduler: running, stamped, OnStartAbility, then abilityStarted.
    void StartAbility();
    // The ability is done. Within kStopGuardSeconds of its start this does nothing at all;
    // otherwise: not running, stamped, OnStopAbility, then abilityStopped.
    void StopAbility();
    // The scheduler replaces this ability by a better one: the same stop, guard or not, so that
    // whatever the ability changed (a smaller capsule) is put back.
    void InterruptAbility();

    // The shared record, given by the scheduler when it is created.
    void SetActionReference(CharacterActions& record) { _action = &record; }

    // Cross-fades layer 0 to `stateName` over `transitionDuration` seconds when layer 0 has such
    // a state; otherwise nothing happens.
    void SetAnimationState(std::string_view stateName, float transitionDuration);
    // Layer 0 is not fading, plays `stateName`, and the fraction of its normalised time (clamped
    // to 0..1) is at least 0.95.
    bool HasFinishedAnimation(std::string_view stateName) const;

protected:
    // The animator of this object, taken when the ability starts; empty without one.
    engine::Animator* animator() const { return _animator.get(); }
    // The shared record. Every ability on a scheduled character has one; before the scheduler
    // is created this is an empty record of the ability's own.
    CharacterActions& actions() const { return *_action; }
    float gameTime() const;
    float deltaTime() const;

    engine::Handle<engine::Animator> _animator;
    CharacterActions* _action;

private:
    void StopNow();

    CharacterActions ownActions_;  // until the scheduler hands over the shared record
    int abilityPriority_ = 0;
    bool running_ = false;
    std::int64_t startMicros_ = 0;
    std::int64_t stopMicros_ = 0;
};

}  // namespace Vellotrix::Abilities
