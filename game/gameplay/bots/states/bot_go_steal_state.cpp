/*
 * Carries one theft from the choice of a slot to the pickup, and checks base and slot anew each
 * frame because either can change during the walk. OnEnter reads the base already stored on the
 * bot and aims at a slot in it. OnUpdate then walks, picks up and turns the bot for home. Both
 * targets are kept as handles and tested for null at each use.
 */
#include "game/gameplay/bots/states/bot_go_steal_state.h"

#include <vector>

#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"
#include "game/gameplay/bots/states/bot_panic_state.h"

namespace Game01::Scripts::BotBehaviour {

bool BotGoStealState::CanTakeFrom(const Warehouse::WarehouseSlot* slot) {
    return slot != nullptr && slot->InUse() && slot->FigureControl() != nullptr && !slot->IsStolen();
}

void BotGoStealState::OnEnter() {
    BotMotion::CrossFadeToLocomotion(control);
    BotMotion::SetSpeedParameter(control, 1.0f);
    targetBase_ = engine::MakeHandle(control.TargetBaseSteal());
    // Drops the slot of an earlier theft, which would otherwise stay the target when the new base
    // is null or has no slot in use.
    targetFigSlot_.Reset();
    if (const Warehouse::WarehouseControl* base = targetBase_.get()) {
        const std::vector<Warehouse::WarehouseSlot*> inUse = base->GetSlotsInUse();
        if (!inUse.empty()) targetFigSlot_ = engine::MakeHandle(inUse.front());
    }
    // A carrier never sets off for a second figure.
    const Warehouse::WarehouseSlot* slot = targetFigSlot_.get();
    if (control.IsCarry() || !CanTakeFrom(slot)) {
        control.FSM().ChangeState<BotLocomotionState>();
        return;
    }
    BotMotion::SetDestination(control, slot->transform().position());
}

void BotGoStealState::OnUpdate() {
    const Warehouse::WarehouseControl* base = targetBase_.get();
    // A missing base is treated like a locked one. Inside a foreign base even a carrier panics;
    // outside, a carrier falls through to the return below.
    if (base == nullptr || base->IsLocked()) {
        if (control.InForeignBase()) {
            control.FSM().ChangeState<BotPanicState>();
            return;
        }
        if (!control.IsCarry()) {
            control.FSM().ChangeState<BotLocomotionState>();
            return;
        }
    }
    // Carrying home: only the base trigger (or a hit) ends this state now.
    if (control.IsCarry()) return;
    Warehouse::WarehouseSlot* slot = targetFigSlot_.get();
    // Someone else took it, or it was sold or moved: an empty slot is no target to wait at.
    if (!CanTakeFrom(slot)) {
        control.FSM().ChangeState<BotLocomotionState>();
        return;
    }
    if (!BotMotion::Arrived(control)) return;
    // Later updates give a carrier no destination, so the way home has to be set here.
    if (const Warehouse::WarehouseControl* own = control.BaseControl())
        BotMotion::SetDestination(control, own->LockPosition());
    control.OnCarry(*slot->FigureControl());
}

}  // namespace Game01::Scripts::BotBehaviour
