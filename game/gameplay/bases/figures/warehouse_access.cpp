/*
 * Each function passes one question or request straight through to a base or to the live game
 * control. Nothing is cached here, so an answer holds only for the moment of the call.
 */
#include "game/gameplay/bases/figures/warehouse_access.h"

#include "engine/kernel/engine.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace Game01::Scripts::Figure::WarehouseAccess {

using Warehouse::WarehouseControl;

std::optional<std::int32_t> PlayerBaseIndex() {
    const Manager::GameControl* control = Manager::GameControl::Global.get();
    if (control == nullptr) return std::nullopt;
    return control->IndexBasePlayer();
}

WarehouseControl* FindBase(const engine::Engine& engine, std::int32_t index) {
    // The scene is searched anew on each call, so the pointer is always to a base found just now.
    for (WarehouseControl* base : engine.FindObjectsOfType<WarehouseControl>())
        if (base->IDwarehouse() == index) return base;
    return nullptr;
}

engine::Handle<WarehouseControl> HandleOf(WarehouseControl* base) { return engine::MakeHandle(base); }

std::int32_t IndexOf(const WarehouseControl& base) { return base.IDwarehouse(); }

bool IsPlayerBase(const WarehouseControl& base) {
    const std::optional<std::int32_t> player = PlayerBaseIndex();
    // Without a game control there is no player index, and every base then answers false instead
    // of being compared with an empty optional.
    return player && *player == base.IDwarehouse();
}

engine::Vector3 CollectPointOf(const WarehouseControl& base) { return base.CollectPos(); }

Manager::WarehouseData& RecordOf(WarehouseControl& base) { return base.BaseData(); }

void Seat(WarehouseControl& base, FigureControl& figure) { base.SubcribeFigure(figure); }

}  // namespace Game01::Scripts::Figure::WarehouseAccess
