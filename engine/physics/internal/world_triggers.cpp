// Trigger overlaps: tested exactly at every fixed step and compared with the step before.
#include <exception>
#include <string>

#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

void Notify(Collider& receiver, Collider& other, bool enter) {
    // Copied first: a callback may add components.
    std::vector<Component*> components;
    const auto collect = [&components](const GameObject& object) {
        for (const auto& component : object.components())
            if (!component->IsDestroyPending()) components.push_back(component.get());
    };
    GameObject& object = receiver.gameObject();
    collect(object);
    if (const Rigidbody* body = receiver.attachedRigidbody(); body != nullptr && &body->gameObject() != &object)
        collect(body->gameObject());
    for (Component* component : components) {
        try {
            if (enter)
                component->OnTriggerEnter(other);
            else
                component->OnTriggerExit(other);
        } catch (const std::exception& e) {
            log::Exception(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " of '" + component->name() +
                           "' failed: " + e.what());
        } catch (...) {
            log::Exception(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " of '" + component->name() +
                           "' failed with an unknown exception");
        }
    }
}

}  // namespace

bool WorldState::TriggerPairEligible(const ColliderEntry& a, const ColliderEntry& b) const {
    if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
    if (a.attached != nullptr && a.attached == b.attached) return false;
    const auto moves = [](const ColliderEntry& e) {
        return e.attached != nullptr || e.collider->kind() == ColliderKind::Controller;
    };
    return (moves(a) || moves(b)) && Meet(a, b);
}

void WorldState::RunTriggers() {
    Sync();
    std::vector<ColliderPair> current;
    // Not a structured binding: a lambda below uses the entry, and C++20 lets no lambda capture one.
    for (auto& item : colliders_) {
        const auto& entry = item.second;
        if (!entry->active || !entry->collider->isTrigger()) continue;
        if (std::holds_alternative<std::monostate>(entry->geometry)) continue;
        tree_.ForEachInBox(entry->bounds, [&](void* user) {
            const auto& other = *static_cast<const ColliderEntry*>(user);
            if (&other == entry.get() || std::holds_alternative<std::monostate>(other.geometry)) return;
            if (other.collider->isTrigger() && other.id < entry->id) return;  // found from its side
            if (TriggerPairEligible(*entry, other) && EntriesOverlap(*entry, other))
                current.push_back(MakePair(entry->id, other.id));
        });
    }
    const TriggerChanges changes = triggers_.Update(std::move(current));

    struct Event {
        Handle<Collider> a;
        Handle<Collider> b;
        bool enter;
    };
    std::vector<Event> events;
    const auto queue = [&](const std::vector<ColliderPair>& pairs, bool enter) {
        for (const ColliderPair& pair : pairs) {
            const auto a = colliders_.find(pair.first);
            const auto b = colliders_.find(pair.second);
            if (a == colliders_.end() || b == colliders_.end()) continue;
            events.push_back({MakeHandle(a->second->collider), MakeHandle(b->second->collider), enter});
        }
    };
    queue(changes.exits, false);
    queue(changes.enters, true);

    // Callbacks may disable or destroy colliders; such a pair has nothing more to say.
    const auto live = [](const Handle<Collider>& handle) {
        const Collider* collider = handle.get();
        return collider != nullptr && collider->entry_ != nullptr && collider->entry_->active;
    };
    for (const Event& event : events) {
        if (!live(event.a) || !live(event.b)) continue;
        Notify(*event.a, *event.b, event.enter);
        if (!live(event.a) || !live(event.b)) continue;
        Notify(*event.b, *event.a, event.enter);
    }
}

}  // namespace engine::physics_detail
