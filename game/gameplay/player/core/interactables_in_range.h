#pragma once
// The interactables whose triggers the player touches: in the order they were entered, without
// duplicates, held by handle so that an entry destroyed meanwhile is never reached. The nearest
// choice passes over entries that are gone, being destroyed or switched off.

#include <cstddef>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "game/gameplay/bases/figures/interactable.h"

namespace Game01::Scripts::Player {

class InteractablesInRange {
public:
    // False when it is already listed.
    bool Add(engine::Component& interactable);
    // False when it was not listed.
    bool Remove(const engine::Component& interactable);
    // The same by handle, which also matches an entry whose object is already gone.
    bool Remove(const engine::Handle<const engine::Component>& interactable);
    bool Contains(const engine::Component& interactable) const;
    void Clear() { entries_.clear(); }

    // The usable entry whose object is closest to `from` (straight-line 3D distance); among equal
    // distances the one entered first. Null when none is usable.
    engine::Component* Nearest(engine::Vector3 from) const;

    // Live entries in order (destroyed ones are left out); for the player and the tests.
    std::vector<engine::Component*> Entries() const;
    bool Empty() const { return Entries().empty(); }

    // The interactable part of an entry; null for anything else.
    static Mechanic::Interact::IInteractable* AsInteractable(engine::Component* component);
    // Alive, not waiting for destruction (itself or any object above it) and switched on.
    static bool Usable(const engine::Component& component);
    // Not destroyed and not waiting for destruction, itself or any object above it.
    static bool Alive(const engine::Component& component);

private:
    template <class T>
    std::vector<engine::Handle<engine::Component>>::const_iterator Find(const engine::Handle<T>& wanted) const;

    std::vector<engine::Handle<engine::Component>> entries_;
};

}  // namespace Game01::Scripts::Player
