#pragma once
// Sell: with every display slot in use and none being carried off, walk to the own sell point
// and, within 1 m of it, sell the lowest earner (nobody is paid). The next frame sees the free
// slot and returns to wandering.

#include <string_view>

#include "game/gameplay/bots/i_state.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotSellState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotSellState";
    static constexpr float kSellDistance = 1.0f;
    static constexpr float kRepathSeconds = 0.1f;

    explicit BotSellState(BotControl& bot) : control(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    std::string_view Name() const override { return kName; }

private:
    BotControl& control;
    float destinationTimer_ = 0.0f;
};

}  // namespace Game01::Scripts::BotBehaviour
