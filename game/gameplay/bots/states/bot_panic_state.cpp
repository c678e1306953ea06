/*
 * Keeps a trapped bot running from point to point and looks each frame for a reason to stop. The
 * trap is not stored but asked from the bot each time, so the state follows the base the bot
 * currently interacts with. targetIndex_ links the methods: RunTo sets it, and OnUpdate uses it to
 * leave the current point out of the next draw.
 */
#include "game/gameplay/bots/states/bot_panic_state.h"

#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"

namespace Game01::Scripts::BotBehaviour {

void BotPanicState::OnEnter() {
    BotMotion::Resume(control);
    BotMotion::CrossFadeToLocomotion(control);
    BotMotion::SetSpeedParameter(control, 1.0f);
    // If no run starts below, -1 lets OnUpdate draw from all the points.
    targetIndex_ = -1;
    const Warehouse::WarehouseControl* trap = control.WareHouseInteract();
    if (trap == nullptr || trap->PanicPositions().empty()) {
        engine::log::Error("No List Point");
        return;
    }
    RunTo(0);
}

void BotPanicState::OnUpdate() {
    const Warehouse::WarehouseControl* trap = control.WareHouseInteract();
    // Nowhere to panic in, or home: nothing traps the bot.
    if (trap == nullptr || trap == control.BaseControl()) {
        control.FSM().ChangeState<BotLocomotionState>();
        return;
    }
    if (!trap->IsLocked() && control.InWarehouse()) {
        control.FSM().ChangeState<BotLocomotionState>();
        return;
    }
    if (!BotMotion::Arrived(control)) return;
    const int count = static_cast<int>(trap->PanicPositions().size());
    // With fewer than two points there is no other point to run to.
    if (count < 2 && targetIndex_ >= 0) return;
    if (count == 0) return;
    // One value fewer is drawn and the current index is stepped over: with 4 points and target 1,
    // draws of 0, 1 and 2 become 0, 2 and 3.
    int next = control.engine().random().Range(0, targetIndex_ >= 0 ? count - 1 : count);
    if (targetIndex_ >= 0 && next >= targetIndex_) ++next;
    RunTo(next);
}

void BotPanicState::RunTo(int index) {
    const Warehouse::WarehouseControl* trap = control.WareHouseInteract();
    if (trap == nullptr) return;
    const std::vector<engine::Vector3> points = trap->PanicPositions();
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return;
    targetIndex_ = index;
    BotMotion::SetDestination(control, points[static_cast<std::size_t>(index)]);
}

}  // namespace Game01::Scripts::BotBehaviour
