#pragma once
// Pieces of the bases that the gameplay test worlds lay out in code: the floor they stand on, the
// display slots of a base, and a base index the game control's draw leaves empty.

#include <vector>

#include "engine/kernel/handle.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game_testing {

// The floor is 60 m square with its top at y = 0, centred on the origin.
inline constexpr engine::Vector3 kFloorCentre{0.0f, -0.5f, 0.0f};
inline constexpr engine::Vector3 kFloorSize{60.0f, 1.0f, 60.0f};

// Bakes the navigation mesh of the floor.
void BakeFloor(engine::Engine& engine);

// Ten display slots on a 2 x 5 grid behind the origin of `base`, each with its show point.
std::vector<engine::Handle<Game01::Scripts::Warehouse::WarehouseSlot>> AddDisplaySlots(engine::Engine& engine,
                                                                                        engine::GameObject& base);

// Neither the player's nor a bot's: a base the draw leaves empty (kBaseCount when there is none).
int FreeBaseIndex(const Game01::Scripts::Manager::GameControl& control);

}  // namespace game_testing
