#pragma once
// Go steal: walk into the chosen base to its first occupied slot, take that figure and head for
// the own lock pad with it; the steal completes when the bot enters its own base. The bot gives
// up (and wanders) when the slot is empty, or its figure is being carried off by someone else,
// or the base locks while the bot is outside it; it panics when the base locks with the bot
// inside. A bot that already carries goes on home whatever the robbed base does.

#include <string_view>

#include "engine/kernel/handle.h"
#include "game/gameplay/bots/i_state.h"

class BotControl;

namespace Game01::Scripts::Warehouse {
class WarehouseControl;
class WarehouseSlot;
}  // namespace Game01::Scripts::Warehouse

namespace Game01::Scripts::BotBehaviour {

class BotGoStealState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotGoStealState";

    explicit BotGoStealState(BotControl& bot) : control(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    std::string_view Name() const override { return kName; }

    Warehouse::WarehouseControl* targetBase() const { return targetBase_.get(); }
    Warehouse::WarehouseSlot* targetFigSlot() const { return targetFigSlot_.get(); }

    // In use, with a figure that nobody is carrying off.
    static bool CanTakeFrom(const Warehouse::WarehouseSlot* slot);

private:
    BotControl& control;
    engine::Handle<Warehouse::WarehouseControl> targetBase_;
    engine::Handle<Warehouse::WarehouseSlot> targetFigSlot_;
};

}  // namespace Game01::Scripts::BotBehaviour
