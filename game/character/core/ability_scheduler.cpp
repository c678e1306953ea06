/*
 * Runs at most one ability and one combat at a time for its object, all reading one shared action
 * record. Each pass picks the ability, updates it, then starts or updates the combat and tells the
 * listeners. Abilities and combats report their own end through stop events, which clear the
 * current slot for a later choice. A running combat also limits which abilities may take over.
 */
#include "game/character/core/ability_scheduler.h"

#include <algorithm>

#include "engine/kernel/game_object.h"

namespace Vellotrix {

using Abilities::AbstractAbility;
using Combat::AbstractCombat;

AbilityScheduler::AbilityScheduler(engine::GameObject& owner) : Component(owner) {}

// Components are gathered once, so one added after this point gets neither the action record nor a
// turn.
void AbilityScheduler::Awake() {
    for (AbstractAbility* ability : gameObject().GetComponents<AbstractAbility>()) {
        ability->SetActionReference(characterActions_);
        abilities_.push_back(engine::MakeHandle(ability));
    }
    for (AbstractCombat* combat : gameObject().GetComponents<AbstractCombat>()) {
        combat->SetActionReference(characterActions_);
        combats_.push_back(engine::MakeHandle(combat));
    }
}

void AbilityScheduler::Update() { RunPass(); }

void AbilityScheduler::OnDestroy() { Unsubscribe(); }

// Combat comes last so that it is judged against the ability chosen in this pass. If that ability
// stops during its update, the combat step sees no current ability.
void AbilityScheduler::RunPass() {
    SelectAbility();
    if (AbstractAbility* const current = current_.get()) current->UpdateAbility();
    UpdateCombat();
    OnUpdatedAbilities.Raise();
}

// The current ability stays unless a ready one has strictly higher priority. With the current at 1
// and ready ones at 3 and 5, the 5 wins in either order; on a tie the current or the earlier
// component stays.
void AbilityScheduler::SelectAbility() {
    AbstractAbility* const current = current_.get();
    AbstractCombat* const combat = currentCombat_.get();
    AbstractAbility* candidate = current;
    // Every other ability is asked, whatever the priorities, so that what ReadyToRun does
    // happens for all of them each pass. A disabled ability is neither asked nor started.
    for (const auto& handle : abilities_) {
        AbstractAbility* const ability = handle.get();
        if (ability == nullptr || ability == current || !ability->enabled()) continue;
        if (!ability->ReadyToRun()) continue;
        const bool beats = candidate == nullptr || candidate->abilityPriority() < ability->abilityPriority();
        const bool allowed = combat == nullptr || combat->IsAbilityAllowed(ability);
        if (beats && allowed) candidate = ability;
    }
    // Also covers the idle case, where both are null, so the candidate is not null below.
    if (candidate == current) return;

    // The replaced ability always runs its stop, even within its own stop guard: a roll or a
    // crouch overtaken by a fall must give the capsule back.
    if (current != nullptr) current->InterruptAbility();
    candidate->StartAbility();
    current_ = engine::MakeHandle(candidate);
    Subscribe(*candidate);
    OnAbilityStarted.Raise(*candidate);
    if (combat != nullptr) combat->SetCurrentAbility(candidate);
}

// Keeps one listener per ability. Without the check, a restarted ability could report a single
// stop twice; an entry whose token is no longer registered is replaced.
void AbilityScheduler::Subscribe(AbstractAbility& ability) {
    const auto known = std::find_if(stopSubscriptions_.begin(), stopSubscriptions_.end(),
                                    [&ability](const Subscription& s) { return s.ability.get() == &ability; });
    if (known != stopSubscriptions_.end() && ability.abilityStopped.Contains(known->token)) return;
    if (known != stopSubscriptions_.end()) stopSubscriptions_.erase(known);
    const EventToken token = ability.abilityStopped.Add([this](AbstractAbility& stopped) { OnCurrentAbilityStopped(stopped); });
    stopSubscriptions_.push_back(Subscription{engine::MakeHandle(&ability), token});
}

void AbilityScheduler::OnCurrentAbilityStopped(AbstractAbility& ability) {
    // Only the current ability's stop ends it; a stale stop of another one changes nothing.
    if (&ability != current_.get()) return;
    // The slot is emptied before the event is raised, so listeners already find no current
    // ability.
    last_ = current_;
    current_.Reset();
    const auto known = std::find_if(stopSubscriptions_.begin(), stopSubscriptions_.end(),
                                    [&ability](const Subscription& s) { return s.ability.get() == &ability; });
    if (known != stopSubscriptions_.end()) {
        ability.abilityStopped.Remove(known->token);
        stopSubscriptions_.erase(known);
    }
    OnAbilityStopped.Raise(ability);
}

// A running combat is updated and keeps the others from being asked. Otherwise the first enabled,
// ready one in component order that accepts the current ability starts, and its first update comes
// in the next pass.
void AbilityScheduler::UpdateCombat() {
    if (AbstractCombat* const combat = currentCombat_.get()) {
        combat->UpdateCombat();
        return;
    }
    AbstractAbility* const current = current_.get();
    for (const auto& handle : combats_) {
        AbstractCombat* const combat = handle.get();
        if (combat == nullptr || !combat->enabled()) continue;
        if (!combat->CombatReadyToRun() || !combat->IsAbilityAllowed(current)) continue;
        currentCombat_ = handle;
        combat->SetCurrentAbility(current);
        combat->StartCombat();
        combatStopToken_ = combat->OnCombatStop.Add([this] { OnCurrentCombatStopped(); });
        OnCombatUpdate.Raise();
        return;
    }
}

void AbilityScheduler::OnCurrentCombatStopped() {
    // The token must be removed while the handle still leads to the combat, hence before the
    // reset.
    if (AbstractCombat* const combat = currentCombat_.get()) combat->OnCombatStop.Remove(combatStopToken_);
    combatStopToken_ = kNoEventToken;
    currentCombat_.Reset();
    OnCombatUpdate.Raise();
}

void AbilityScheduler::StopScheduler() {
    // Stopped while its stop listener is still attached, so the slot is cleared in the usual way
    // before updates cease.
    if (AbstractCombat* const combat = currentCombat_.get()) combat->StopCombat();
    SetEnabled(false);
}

// The listeners capture this scheduler, so they must be gone before it is. Abilities already
// destroyed give a null handle and are skipped.
void AbilityScheduler::Unsubscribe() {
    for (const Subscription& subscription : stopSubscriptions_)
        if (AbstractAbility* const ability = subscription.ability.get()) ability->abilityStopped.Remove(subscription.token);
    stopSubscriptions_.clear();
    if (AbstractCombat* const combat = currentCombat_.get()) combat->OnCombatStop.Remove(combatStopToken_);
    combatStopToken_ = kNoEventToken;
}

}  // namespace Vellotrix
