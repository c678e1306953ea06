/*
 * Delivers topic messages to registered handlers through a map from topic name to a shared handler
 * list. Notify walks a second reference to the list, and edits go through Writable, which copies a
 * list that is being walked. Handlers found dead are skipped during the walk and erased after it,
 * or when the next handler is added to that topic.
 */
#include "game/core/observer.h"

#include <algorithm>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/core/game_logger.h"

namespace {

using engine::log::Quoted;

void RecordOnTimeline(std::string_view topicName, bool hasPayload) {
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr || !running->timeline().recording()) return;
    running->timeline().Record("bus", {{"topic", std::string(topicName)}, {"payload", hasPayload}});
}

}  // namespace

// Backs both FromFunction forms. `guarded` is needed because an empty handle alone cannot tell
// "never had a guard" from "the guard is gone".
struct Observer::CallBackObserver::FunctionTarget final : Target {
    FunctionTarget(engine::Handle<engine::Object> guardHandle, bool guardedByObject, Function callable)
        : guard(std::move(guardHandle)), guarded(guardedByObject), function(std::move(callable)) {}
    bool Alive() const override { return function && (!guarded || static_cast<bool>(guard)); }
    void Invoke(const Payload& payload) const override {
        if (Alive()) function(payload);
    }
    // Only the same registration: its identity is this target itself.
    bool SameAs(const Target& other) const override { return &other == this; }

    engine::Handle<engine::Object> guard;
    bool guarded;
    Function function;
};

Observer::CallBackObserver Observer::CallBackObserver::FromFunction(Function function) {
    return CallBackObserver(std::make_shared<FunctionTarget>(engine::Handle<engine::Object>(), false, std::move(function)));
}

Observer::CallBackObserver Observer::CallBackObserver::FromGuardedFunction(engine::Handle<engine::Object> guard,
                                                                           Function function) {
    return CallBackObserver(std::make_shared<FunctionTarget>(std::move(guard), true, std::move(function)));
}

// The lookup compares the string_view directly; a std::string key is built when the topic is first
// used. Adding, removing and publishing all create the entry, even if no handler ends up in it.
Observer::SharedHandlerSet& Observer::CreateListObserverForTopic(std::string_view topicName) {
    auto found = dictObserver.find(topicName);
    if (found == dictObserver.end())
        found = dictObserver.emplace(std::string(topicName), std::make_shared<HandlerSet>()).first;
    return found->second;
}

// Every change to a list has to pass through here. During a publish the map and the snapshot both
// hold the list, so the count is 2 and the map gets a copy, while the delivery keeps iterating the
// old vector. A second change in the same publish finds a count of 1 and edits that copy in place.
Observer::HandlerSet& Observer::Writable(SharedHandlerSet& set) {
    if (set.use_count() > 1) set = std::make_shared<HandlerSet>(*set);
    return *set;
}

void Observer::DropDeadHandlers(SharedHandlerSet& set) {
    const auto dead = [](const CallBackObserver& handler) { return !handler.alive(); };
    // Checked before Writable, so a list without dead handlers is not copied for nothing.
    if (std::none_of(set->begin(), set->end(), dead)) return;
    std::erase_if(Writable(set), dead);
}

void Observer::AddObserver(std::string_view topicName, const CallBackObserver& callbackObserver) {
    SharedHandlerSet& set = CreateListObserverForTopic(topicName);
    if (!callbackObserver.alive()) {
        MainGame::Services::Utils::GameLogger::LogError("Observer: an empty handler, or one whose receiver is gone, "
                                                        "cannot be added to " + Quoted(topicName));
        return;
    }
    DropDeadHandlers(set);
    // Binding the same receiver and method twice therefore registers once, at its first position;
    // delivery follows the order of registration.
    if (std::find(set->begin(), set->end(), callbackObserver) != set->end()) return;
    Writable(set).push_back(callbackObserver);
}

void Observer::RemoveObserver(std::string_view topicName, const CallBackObserver& callbackObserver) {
    SharedHandlerSet& set = CreateListObserverForTopic(topicName);
    const auto found = std::find(set->begin(), set->end(), callbackObserver);
    if (found == set->end()) return;
    // Writable may put a copy in place of the vector that `found` points into. The index stays
    // valid because the copy has the same order.
    const auto index = found - set->begin();
    HandlerSet& writable = Writable(set);
    writable.erase(writable.begin() + index);
}

void Observer::Notify(std::string_view topicName) { Notify(topicName, std::any()); }

void Observer::Notify(std::string_view topicName, const std::any& data) {
    RecordOnTimeline(topicName, data.has_value());
    // Map nodes never move, so this reference survives topics added by nested publishes.
    SharedHandlerSet& set = CreateListObserverForTopic(topicName);
    // Shares the list instead of copying it, and keeps the old vector alive if a handler adds or
    // removes observers.
    std::shared_ptr<const HandlerSet> snapshot = set;
    bool sawDeadHandler = false;
    for (const CallBackObserver& handler : *snapshot) {
        // Tested when the handler's turn comes, so a receiver destroyed by an earlier handler of
        // the same publish is skipped too.
        if (!handler.alive()) {
            sawDeadHandler = true;
            continue;
        }
        try {
            handler(data);
        } catch (const std::exception& e) {
            MainGame::Services::Utils::GameLogger::LogError("Observer: a handler of " + Quoted(topicName) +
                                                            " failed: " + e.what());
        } catch (...) {
            MainGame::Services::Utils::GameLogger::LogError("Observer: a handler of " + Quoted(topicName) +
                                                            " failed with an unknown exception");
        }
    }
    snapshot.reset();  // so that dropping does not copy the set needlessly
    // An outer publish of the same topic may still hold the list; DropDeadHandlers then works on a
    // copy and leaves that walk undisturbed.
    if (sawDeadHandler) DropDeadHandlers(set);
}

std::size_t Observer::CountObservers(std::string_view topicName) const {
    // Uses find rather than CreateListObserverForTopic, so asking about an unknown topic adds no
    // entry.
    const auto found = dictObserver.find(topicName);
    return found == dictObserver.end() ? 0 : found->second->size();
}
