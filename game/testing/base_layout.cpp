/*
 * Builds the parts of a base that gameplay tests need without loading a scene: a walkable floor, a
 * grid of display slots, and the index of an unoccupied base. The floor and the slots are created
 * in the engine passed in, while the index is only looked up from the game control's state.
 */
#include "game/testing/base_layout.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/navigation/nav_mesh_build_input.h"
#include "engine/navigation/navigation_module.h"

namespace game_testing {

namespace {

constexpr int kSlotCount = 10;
constexpr int kSlotsPerRow = 5;
constexpr float kSlotSpacing = 1.6f;

}  // namespace

void BakeFloor(engine::Engine& engine) {
    engine::NavMeshBuildInput floor;
    engine::AppendBoxTriangles(floor.triangles, kFloorCentre, kFloorSize);
    engine::NavigationModule::Of(engine).Bake(floor);
}

std::vector<engine::Handle<Game01::Scripts::Warehouse::WarehouseSlot>> AddDisplaySlots(engine::Engine& engine,
                                                                                        engine::GameObject& base) {
    using Game01::Scripts::Warehouse::WarehouseSlot;
    std::vector<engine::Handle<WarehouseSlot>> slots;
    for (int i = 0; i < kSlotCount; ++i) {
        engine::GameObject& slotObject = engine.CreateGameObject("Slot" + std::to_string(i), &base.transform());
        // Subtracting 2 centres the five columns on the base, at x from -3.2 to 3.2. Slot 7, for
        // example, has column 0 and row 1, which puts it at x = 0, z = 3.6.
        const float column = static_cast<float>(i % kSlotsPerRow) - 2.0f;
        const float row = static_cast<float>(i / kSlotsPerRow);
        slotObject.transform().SetLocalPosition({column * kSlotSpacing, 0.0f, 2.0f + row * kSlotSpacing});
        // A child of the slot, so it moves along with it.
        engine::GameObject& show = engine.CreateGameObject("ShowPos", &slotObject.transform());
        slots.push_back(engine::MakeHandle(slotObject.AddComponent<WarehouseSlot>(WarehouseSlot::Parts{show.handle(), {}, {}})));
    }
    return slots;
}

// Returns the lowest free index. The fallback value is one past the last base, so callers must
// check for it before using the result as an index.
int FreeBaseIndex(const Game01::Scripts::Manager::GameControl& control) {
    using Game01::Scripts::Manager::GameControl;
    for (int index = 0; index < GameControl::kBaseCount; ++index)
        if (!control.IsPlayerBaseIndex(index) && !control.IsBotBaseIndex(index)) return index;
    return GameControl::kBaseCount;
}

}  // namespace game_testing
