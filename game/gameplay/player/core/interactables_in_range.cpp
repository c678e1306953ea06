/*
 * Keeps an ordered list of handles and answers which entry is closest. Dead entries are not purged
 * by the queries; they are skipped on reading and stay until Remove or Clear takes them out. Alive
 * decides what Entries returns, while the stricter Usable decides what Nearest may choose.
 */
#include "game/gameplay/player/core/interactables_in_range.h"

#include <algorithm>

#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"

namespace Game01::Scripts::Player {

bool InteractablesInRange::Add(engine::Component& interactable) {
    if (Contains(interactable)) return false;
    entries_.push_back(engine::MakeHandle(interactable));
    return true;
}

// A template, so that handles to const and to mutable components can both be compared with the
// stored ones.
template <class T>
std::vector<engine::Handle<engine::Component>>::const_iterator InteractablesInRange::Find(
    const engine::Handle<T>& wanted) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&wanted](const engine::Handle<engine::Component>& entry) { return entry == wanted; });
}

bool InteractablesInRange::Remove(const engine::Component& interactable) {
    return Remove(engine::MakeHandle(interactable));
}

bool InteractablesInRange::Remove(const engine::Handle<const engine::Component>& interactable) {
    const auto it = Find(interactable);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool InteractablesInRange::Contains(const engine::Component& interactable) const {
    return Find(engine::MakeHandle(interactable)) != entries_.end();
}

engine::Component* InteractablesInRange::Nearest(engine::Vector3 from) const {
    engine::Component* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Handle<engine::Component>& entry : entries_) {
        engine::Component* candidate = entry.get();
        // The null check has to come first, since the other two look into the component.
        if (candidate == nullptr || !Usable(*candidate) || AsInteractable(candidate) == nullptr) continue;
        // Measured to the object's origin, not to its trigger's edge. With entries at 3, 2 and 2
        // m, the second replaces the first and the third loses the tie.
        const float distance = engine::Vector3::Distance(from, candidate->transform().position());
        // Strictly closer only: on a tie the entry entered first keeps its place.
        if (best == nullptr || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<engine::Component*> InteractablesInRange::Entries() const {
    std::vector<engine::Component*> live;
    // Switched-off entries are included, so this list can hold components that Nearest would pass
    // over.
    for (const engine::Handle<engine::Component>& entry : entries_)
        if (engine::Component* component = entry.get(); component != nullptr && Alive(*component))
            live.push_back(component);
    return live;
}

Mechanic::Interact::IInteractable* InteractablesInRange::AsInteractable(engine::Component* component) {
    return dynamic_cast<Mechanic::Interact::IInteractable*>(component);
}

bool InteractablesInRange::Alive(const engine::Component& component) {
    if (component.IsDestroyPending()) return false;
    // Destroying a parent takes its children with it, so a pending destruction anywhere up the
    // chain counts.
    for (const engine::Transform* t = &component.transform(); t != nullptr; t = t->parent())
        if (t->gameObject().IsDestroyPending()) return false;
    return true;
}

bool InteractablesInRange::Usable(const engine::Component& component) {
    return Alive(component) && component.isActiveAndEnabled();
}

}  // namespace Game01::Scripts::Player
