/*
 * Links the announcement topic of the observer bus to a host's listener and decides which object
 * is the player. Follow registers a handler that resolves each payload through AnnouncedPlayer,
 * with FindPlayer as the fallback, and calls the listener only when a player was found. Stop must
 * get the same handler_ to remove it, so the tracker keeps it.
 */
#include "game/character/health/player_tracker.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/handle.h"

namespace Vellotrix::Components {

void PlayerTracker::Follow(engine::Component& host, PlayerListener onPlayer) {
    Stop();
    engine::Engine* engine = &host.engine();
    handler_ = Observer::CallBackObserver::FromFunction(
        host, [engine, listener = std::move(onPlayer)](const std::any& payload) {
            if (engine::GameObject* player = AnnouncedPlayer(*engine, payload)) listener(*player);
        });
    Observer::Instance().AddObserver(kPlayerInitTopic, handler_);
}

void PlayerTracker::Stop() {
    if (!handler_) return;
    Observer::Instance().RemoveObserver(kPlayerInitTopic, handler_);
    handler_ = {};
}

engine::GameObject* PlayerTracker::FindPlayer(const engine::Engine& engine) {
    engine::GameObject* newest = nullptr;
    for (engine::GameObject* object : engine.FindGameObjectsWithTag(kPlayerTag)) {
        if (object->IsDestroyPending()) continue;
        // A higher instance id means a later creation: of ids 4 and 9, 9 wins.
        if (newest == nullptr || object->instanceId() > newest->instanceId()) newest = object;
    }
    return newest;
}

engine::GameObject* PlayerTracker::AnnouncedPlayer(const engine::Engine& engine, const std::any& payload) {
    // The pointer form of any_cast gives null for an empty payload or another type instead of
    // throwing.
    if (const auto* handle = std::any_cast<engine::Handle<engine::GameObject>>(&payload)) {
        if (engine::GameObject* object = handle->get(); object != nullptr && !object->IsDestroyPending()) return object;
    }
    return FindPlayer(engine);
}

}  // namespace Vellotrix::Components
