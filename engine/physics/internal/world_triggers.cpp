// Trigger overlaps: tested exactly at every fixed step and compared with the step before. Only
// pairs with a collider that moved are tested again, unless what decides which pairs count changed.
#include <vector>

#include "engine/kernel/game_object.h"
#include "engine/kernel/guarded_call.h"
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
        Guarded(*component, enter ? "OnTriggerEnter" : "OnTriggerExit", [&] {
            if (enter)
                component->OnTriggerEnter(other);
            else
                component->OnTriggerExit(other);
        });
    }
}

// A trigger pair needs one collider that moves with a body (or is a character controller).
bool MovesWithABody(const ColliderEntry& e) {
    return e.attached != nullptr || e.collider->kind() == ColliderKind::Controller;
}

bool Testable(const ColliderEntry& e) { return e.active && !std::holds_alternative<std::monostate>(e.geometry); }

}  // namespace

bool WorldState::TriggerPairEligible(const ColliderEntry& a, const ColliderEntry& b) const {
    if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
    if (a.attached != nullptr && a.attached == b.attached) return false;
    return (MovesWithABody(a) || MovesWithABody(b)) && Meet(a, b);
}

void WorldState::PlaceForTriggers(ColliderEntry& entry) {
    // What these trees find is tested exactly, so their boxes may be loose: a character walking
    // is moved in them only every few steps.
    constexpr float kSlack = 0.5f;
    const auto place = [&entry](QueryTree& tree, btBroadphaseProxy*& proxy, bool member) {
        if (!member) {
            if (proxy != nullptr) tree.Remove(proxy);
            proxy = nullptr;
        } else if (proxy != nullptr) {
            tree.MoveLoose(proxy, entry.bounds, kSlack);
        } else {
            proxy = tree.InsertLoose(entry.bounds, kSlack, &entry);
        }
    };
    const bool testable = Testable(entry);
    place(triggerTree_, entry.triggerProxy, testable && entry.listedTrigger);
    place(moverTree_, entry.moverProxy, testable && MovesWithABody(entry));
}

void WorldState::RunTriggers() {
    Sync();
    const auto testable = Testable;
    std::vector<ColliderPair> current;
    if (filtersChanged_) {
        // Which pairs count may have changed where nothing moved: test every trigger.
        for (ColliderEntry* entry : enabledTriggers_) {
            if (!testable(*entry)) continue;
            tree_.ForEachInBox(entry->bounds, [&](void* user) {
                const auto& other = *static_cast<const ColliderEntry*>(user);
                if (&other == entry || !testable(other)) return;
                if (other.collider->isTrigger() && other.id < entry->id) return;  // found from its side
                if (TriggerPairEligible(*entry, other) && EntriesOverlap(*entry, other))
                    current.push_back(MakePair(entry->id, other.id));
            });
        }
        filtersChanged_ = false;
    } else {
        // A pair where neither collider moved overlaps as it did; pairs with one that moved are
        // tested again, from the side of the one that moved. A collider that moved looks only
        // where its partners can be: a solid among the triggers, a trigger that moves with no
        // body among what moves with one, and only a trigger on a body everywhere.
        for (const ColliderPair& pair : triggers_.pairs()) {
            const ColliderEntry* a = FindCollider(pair.first);
            const ColliderEntry* b = FindCollider(pair.second);
            if (a != nullptr && b != nullptr && !a->movedSinceTriggers && !b->movedSinceTriggers) current.push_back(pair);
        }
        for (ColliderEntry* entry : movedSinceTriggers_) {
            if (!testable(*entry)) continue;
            const bool trigger = entry->collider->isTrigger();
            const auto visit = [&](void* user) {
                const auto& other = *static_cast<const ColliderEntry*>(user);
                if (&other == entry || !testable(other)) return;
                const bool otherTrigger = other.collider->isTrigger();
                if (!trigger && !otherTrigger) return;
                // Tested the way round the full pass tests it: from the trigger, or from the
                // smaller id of two triggers, so that the exact tests agree to the last bit.
                const bool fromEntry = trigger && (!otherTrigger || entry->id < other.id);
                const ColliderEntry& first = fromEntry ? *entry : other;
                const ColliderEntry& second = fromEntry ? other : *entry;
                if (TriggerPairEligible(first, second) && EntriesOverlap(first, second))
                    current.push_back(MakePair(entry->id, other.id));
            };
            if (!trigger)
                triggerTree_.ForEachInBox(entry->bounds, visit);
            else if (!MovesWithABody(*entry))
                moverTree_.ForEachInBox(entry->bounds, visit);
            else
                tree_.ForEachInBox(entry->bounds, visit);
        }
    }
    for (ColliderEntry* entry : movedSinceTriggers_) entry->movedSinceTriggers = false;
    movedSinceTriggers_.clear();
    const TriggerChanges changes = triggers_.Update(std::move(current));

    struct Event {
        Handle<Collider> a;
        Handle<Collider> b;
        bool enter;
    };
    std::vector<Event> events;
    const auto queue = [&](const std::vector<ColliderPair>& pairs, bool enter) {
        for (const ColliderPair& pair : pairs) {
            const ColliderEntry* a = FindCollider(pair.first);
            const ColliderEntry* b = FindCollider(pair.second);
            if (a == nullptr || b == nullptr) continue;
            events.push_back({MakeHandle(a->collider), MakeHandle(b->collider), enter});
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
