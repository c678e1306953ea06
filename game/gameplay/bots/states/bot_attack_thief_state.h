#pragma once
// Chase the thief of an own figure and swing at it. The chase ends, and the bot goes to lock its
// base, when the thief no longer carries (it was hit, or reached its own base) or at the end of
// a swing. Entered without a thief, the bot wanders.

#include <string_view>

#include "game/gameplay/bots/bot_swing.h"
#include "game/gameplay/bots/i_state.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotAttackThiefState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotAttackThiefState";

    explicit BotAttackThiefState(BotControl& bot) : control(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    std::string_view Name() const override { return kName; }

    const BotSwing& swing() const { return swing_; }

    // A thief still carries unless one of its parts says otherwise; a thief that is gone does not.
    static bool ThiefStillCarries(const engine::GameObject* thief);

private:
    BotControl& control;
    BotSwing swing_;
};

}  // namespace Game01::Scripts::BotBehaviour
