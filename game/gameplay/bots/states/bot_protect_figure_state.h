#pragma once
// Escort: walk about a bought Legendary-or-better figure on its way home, every 2 s (or on
// arrival) to a new point within 2 m of it, and every 0.1 s look for an enemy to swing at. When
// someone else takes the figure on the way, the bot goes to take it back while take-backs remain.

#include <string_view>

#include "game/gameplay/bots/i_state.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotProtectFigureState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotProtectFigureState";
    static constexpr float kFindEnemySeconds = 0.1f;
    static constexpr float kRepathSeconds = 2.0f;
    static constexpr float kEscortRadius = 2.0f;

    explicit BotProtectFigureState(BotControl& bot) : control(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    std::string_view Name() const override { return kName; }

    float destinationTimer() const { return destinationTimer_; }
    float findEnemyTimer() const { return findEnemyTimer_; }

private:
    void GiveUp();

    BotControl& control;
    float destinationTimer_ = 0.0f;
    float findEnemyTimer_ = 0.0f;
};

}  // namespace Game01::Scripts::BotBehaviour
