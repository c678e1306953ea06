/*
 * Keeps one owned state per concrete type and forwards updates to the current one, a plain pointer
 * into that map. Changes run synchronously, exit before entry, so a state may trigger another
 * change from its own callbacks.
 */
#include "game/gameplay/bots/state_machine.h"

#include <string>

#include "engine/kernel/log.h"

namespace Game01::Scripts::FSM {

void StateMachine::AddState(std::unique_ptr<IState> state) {
    if (state == nullptr) {
        engine::log::Warning("StateMachine: an empty state cannot be registered");
        return;
    }
    // Taken through a reference to the object, typeid gives the concrete type, not IState, and so
    // the map key.
    const IState& added = *state;
    std::unique_ptr<IState>& slot = states_[std::type_index(typeid(added))];
    // The state being replaced must not stay current after it is freed.
    if (slot != nullptr && slot.get() == current_) current_ = state.get();
    slot = std::move(state);
}

void StateMachine::ChangeState(std::type_index type, std::string_view name) {
    if (current_ != nullptr && std::type_index(typeid(*current_)) == type) return;
    if (current_ != nullptr) current_->OnExit();
    const auto it = states_.find(type);
    if (it == states_.end()) {
        engine::log::Warning("State " + std::string(name) + " not found!");
        return;
    }
    // Set before OnEnter, so a change made inside it exits this new state and not the previous
    // one.
    current_ = it->second.get();
    current_->OnEnter();
}

void StateMachine::Update() {
    if (current_ != nullptr) current_->OnUpdate();
}

void StateMachine::ExitCurrentState() {
    IState* leaving = current_;
    // Cleared first, so OnExit already sees no current state and a repeated call does nothing.
    current_ = nullptr;
    if (leaving != nullptr) leaving->OnExit();
}

std::string_view StateMachine::CurrentStateName() const { return current_ != nullptr ? current_->Name() : std::string_view(); }

void StateMachine::DebugCurrentState() const {
    if (current_ == nullptr) {
        engine::log::Debug("No current state.");
        return;
    }
    engine::log::Debug("Current State: " + std::string(current_->Name()));
}

}  // namespace Game01::Scripts::FSM
