#pragma once
// A small state machine keyed by the states' concrete types: one registered state per type, one
// current state (none until the first change) that receives Update.
//
//   fsm.AddState(std::make_unique<BotHitState>(control));
//   fsm.ChangeState<BotHitState>();      // exit of the current state, entry of the new one
//   if (fsm.IsCurrentState<BotHitState>()) ...
//
// A state type names itself with `static constexpr std::string_view kName`, so that a change to
// a type that was never registered can be reported by name ("State {0} not found!"). A state may
// change the state from inside its own OnEnter or OnUpdate; the inner change runs at once.

#include <map>
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "game/gameplay/bots/i_state.h"

namespace Game01::Scripts::FSM {

class StateMachine {
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Registers `state` under its concrete type; a second state of a type replaces the first
    // (and becomes current in its place, without entry or exit, when the first was current).
    void AddState(std::unique_ptr<IState> state);

    // Nothing when a T is current. Otherwise the current state's OnExit, then, when T is
    // registered, T becomes current and its OnEnter runs; when it is not, the warning
    // "State {0} not found!" and the current state stays (although its OnExit has run).
    template <class T>
    void ChangeState() {
        ChangeState(std::type_index(typeid(T)), T::kName);
    }
    template <class T>
    bool IsCurrentState() const {
        return current_ != nullptr && std::type_index(typeid(*current_)) == std::type_index(typeid(T));
    }
    // The registered state of type T, or nullptr.
    template <class T>
    T* GetState() const {
        const auto it = states_.find(std::type_index(typeid(T)));
        return it == states_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // OnUpdate of the current state, if any.
    void Update();
    // Exits the current state and leaves none current; for the owner's destruction.
    void ExitCurrentState();

    IState* CurrentState() const { return current_; }
    // The current state's name, or "" when there is none.
    std::string_view CurrentStateName() const;
    // Debug line "Current State: <name>", or "No current state.".
    void DebugCurrentState() const;

private:
    void ChangeState(std::type_index type, std::string_view name);

    std::map<std::type_index, std::unique_ptr<IState>> states_;
    IState* current_ = nullptr;
};

}  // namespace Game01::Scripts::FSM
