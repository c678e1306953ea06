#pragma once
// Attack while escorting: swing at the nearest character, re-picked every 0.1 s (also during a
// swing). With nobody left in range, or at the end of a swing, the bot returns to the escort
// while it has a target figure, and to wandering otherwise.

#include <string_view>

#include "game/gameplay/bots/bot_swing.h"
#include "game/gameplay/bots/i_state.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotAttackState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotAttackState";
    static constexpr float kFindEnemySeconds = 0.1f;

    explicit BotAttackState(BotControl& bot) : control(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    std::string_view Name() const override { return kName; }

    const BotSwing& swing() const { return swing_; }

private:
    void BackToEscortOrWander();

    BotControl& control;
    BotSwing swing_;
    float findEnemyTimer_ = 0.0f;
};

}  // namespace Game01::Scripts::BotBehaviour
