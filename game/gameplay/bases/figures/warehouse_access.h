#pragma once
// The few things the figures ask of the bases and the game control, in one place: the player's
// base index, a base by index, a base's index, collect point and record, and seating.

#include <cstdint>
#include <optional>

#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "game/data/warehouse_data.h"

namespace engine {
class Engine;
}
namespace Game01::Scripts::Warehouse {
class WarehouseControl;
}

namespace Game01::Scripts::Figure {

class FigureControl;

namespace WarehouseAccess {

// The player's base index as drawn by the game control; none while no game control lives.
std::optional<std::int32_t> PlayerBaseIndex();
// The first base of the scene whose index is `index`; nullptr when none.
Warehouse::WarehouseControl* FindBase(const engine::Engine& engine, std::int32_t index);
// A handle to the base; empty for nullptr.
engine::Handle<Warehouse::WarehouseControl> HandleOf(Warehouse::WarehouseControl* base);
std::int32_t IndexOf(const Warehouse::WarehouseControl& base);
bool IsPlayerBase(const Warehouse::WarehouseControl& base);
engine::Vector3 CollectPointOf(const Warehouse::WarehouseControl& base);
Manager::WarehouseData& RecordOf(Warehouse::WarehouseControl& base);
// Seats an arrived figure (the base's SubcribeFigure).
void Seat(Warehouse::WarehouseControl& base, FigureControl& figure);

}  // namespace WarehouseAccess
}  // namespace Game01::Scripts::Figure
