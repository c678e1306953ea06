#pragma once
// Collect: walk past the own base's occupied slots, in slot order. Nothing is collected (bots
// have no gold). The state ends in the frame after the last slot's destination was given,
// without waiting to reach it. Leaving it rolls the next collect time.

#include <any>
#include <string_view>
#include <vector>

#include "engine/kernel/handle.h"
#include "game/gameplay/bots/i_state.h"
#include "game/gameplay/bots/steal_watch.h"

class BotControl;

namespace Game01::Scripts::Warehouse {
class WarehouseSlot;
}

namespace Game01::Scripts::BotBehaviour {

class BotCollectMoneyState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotCollectMoneyState";

    explicit BotCollectMoneyState(BotControl& bot) : control(bot), steal_(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    std::string_view Name() const override { return kName; }

    int indexDestination() const { return indexDestination_; }
    std::size_t slotCount() const { return slotsInUse_.size(); }

private:
    void SetDestinationTo(std::size_t index);
    void OnSteal(const std::any& payload);

    BotControl& control;
    std::vector<engine::Handle<Warehouse::WarehouseSlot>> slotsInUse_;
    int indexDestination_ = 0;
    StealWatch steal_;
};

}  // namespace Game01::Scripts::BotBehaviour
