#pragma once
// Runs a character's abilities, one at a time. One scheduler per character object; it owns the
// character's CharacterActions and hands it to every ability and combat layer of its object.
//
// One pass per frame (Update):
//  1. Selection: every ability but the current one is asked ReadyToRun, in component order. The
//     ready one of highest priority (the first of equals) replaces the current one when its
//     priority is strictly higher, and when no combat layer is current or the layer allows it.
//     The replaced ability is interrupted (its stop always runs), then the new one starts.
//  2. The current ability's UpdateAbility.
//  3. Combat: the current layer is updated, or the first ready layer that allows the current
//     ability starts.
//  4. OnUpdatedAbilities: the input controller clears its pulses here.
// An ability that stops itself leaves the scheduler without one until the next pass selects.
//
// The input controller must update before the scheduler (it comes first in component order) so
// that a pulse reaches the abilities in the frame it arrives.

#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/abstract_combat.h"
#include "game/character/core/character_actions.h"
#include "game/character/core/character_event.h"

namespace Vellotrix {

class AbilityScheduler final : public engine::Component {
public:
    explicit AbilityScheduler(engine::GameObject& owner);

    // Collects the abilities and combat layers of the object and gives them the record.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // One pass, as Update runs it.
    void RunPass();

    Abilities::AbstractAbility* CurrentAbility() const { return current_.get(); }
    Abilities::AbstractAbility* LastAbility() const { return last_.get(); }
    Combat::AbstractCombat* CurrentCombat() const { return currentCombat_.get(); }

    const std::vector<engine::Handle<Abilities::AbstractAbility>>& CharAbilities() const { return abilities_; }
    const std::vector<engine::Handle<Combat::AbstractCombat>>& CharCombats() const { return combats_; }

    Abilities::CharacterActions& characterActions() { return characterActions_; }
    const Abilities::CharacterActions& characterActions() const { return characterActions_; }

    // The character died: the current combat layer stops and no further pass runs. The current
    // ability is not stopped and keeps its flags.
    void StopScheduler();

    Event<> OnUpdatedAbilities;
    Event<Abilities::AbstractAbility&> OnAbilityStarted;
    Event<Abilities::AbstractAbility&> OnAbilityStopped;
    Event<> OnCombatUpdate;

private:
    void SelectAbility();
    void UpdateCombat();
    void Subscribe(Abilities::AbstractAbility& ability);
    void OnCurrentAbilityStopped(Abilities::AbstractAbility& ability);
    void OnCurrentCombatStopped();
    void Unsubscribe();

    struct Subscription {
        engine::Handle<Abilities::AbstractAbility> ability;
        EventToken token = kNoEventToken;
    };

    Abilities::CharacterActions characterActions_;
    std::vector<engine::Handle<Abilities::AbstractAbility>> abilities_;
    std::vector<engine::Handle<Combat::AbstractCombat>> combats_;
    engine::Handle<Abilities::AbstractAbility> current_;
    engine::Handle<Abilities::AbstractAbility> last_;
    engine::Handle<Combat::AbstractCombat> currentCombat_;
    // At most one stop handler per ability.
    std::vector<Subscription> stopSubscriptions_;
    EventToken combatStopToken_ = kNoEventToken;
};

}  // namespace Vellotrix
