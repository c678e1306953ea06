#pragma once
// Defend the own base: fight the first character of the base's intruder list, re-checked every
// second; when nobody is left inside, go back to locking. After a swing the bot stays here.

#include <string_view>

#include "game/gameplay/bots/bot_swing.h"
#include "game/gameplay/bots/i_state.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotAttackInBaseState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotAttackInBaseState";
    static constexpr float kFindTargetSeconds = 1.0f;

    explicit BotAttackInBaseState(BotControl& bot) : control(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    std::string_view Name() const override { return kName; }

    const BotSwing& swing() const { return swing_; }
    float timeFindTarget() const { return timeFindTarget_; }

private:
    engine::GameObject* FirstIntruder() const;

    BotControl& control;
    BotSwing swing_;
    float timeFindTarget_ = kFindTargetSeconds;
};

}  // namespace Game01::Scripts::BotBehaviour
