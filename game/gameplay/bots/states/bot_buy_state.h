#pragma once
// Buy: walk to the figure the bot decided on and take it within 2 m: from the belt, or from
// whoever it is walking home to (a buy-steal). A Legendary or better figure is then escorted
// home; anything else, and any failure (the figure gone, standing in a base, or the own record
// full), sends the bot back to wandering. Any steal anywhere cancels the purchase.

#include <any>
#include <string_view>

#include "game/gameplay/bots/i_state.h"
#include "game/gameplay/bots/steal_watch.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotBuyState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotBuyState";
    static constexpr float kTakeDistance = 2.0f;
    static constexpr float kRepathSeconds = 0.1f;

    explicit BotBuyState(BotControl& bot) : control(bot), steal_(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    std::string_view Name() const override { return kName; }

    float destinationTimer() const { return destinationTimer_; }

private:
    void GoBuySnorflet(bool isBuySteal);
    void DropPurchase();
    void OnSteal(const std::any& payload);

    BotControl& control;
    float destinationTimer_ = 0.0f;
    StealWatch steal_;
};

}  // namespace Game01::Scripts::BotBehaviour
