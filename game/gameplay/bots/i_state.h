#pragma once
// One state of a bot's state machine: a plain object holding its bot, entered, updated every
// frame while current, and exited when the machine changes to another state.

#include <string_view>

namespace Game01::Scripts::FSM {

class IState {
public:
    virtual ~IState() = default;

    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;

    // The state's class name, for the machine's log lines.
    virtual std::string_view Name() const = 0;
};

}  // namespace Game01::Scripts::FSM
