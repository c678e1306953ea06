#pragma once
// Lock: walk to the own lock pad and lock the base on arrival (again, when it is locked already,
// which restarts the lock's countdown). Anyone inside the own base is fought first.

#include <string_view>

#include "game/gameplay/bots/i_state.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotLockBaseState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotLockBaseState";

    explicit BotLockBaseState(BotControl& bot) : control(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    std::string_view Name() const override { return kName; }

private:
    BotControl& control;
};

}  // namespace Game01::Scripts::BotBehaviour
