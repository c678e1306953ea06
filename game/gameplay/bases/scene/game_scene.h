#pragma once
// The game scene "Game": the eight bases, the conveyor, the bots' waypoints, the places for offer
// pickups, the camera, the light and the navigation mesh, built from the layout
// assets/scenes/game_layout.json. The layout is checked when the scene loads; every problem is an
// error line naming the file, the entry and the problem. A wrong entry keeps its default; a layout
// that cannot be read, or that fails its checks, gives way to the built-in layout.
//
//   RegisterGameScene(engine);
//   engine.LoadScene(kGameSceneName);
//
// The player and the bots are created by their bases from the templates "Player" and "Bot" once
// those exist; the figures from the figure template, which registering the scene also registers
// when it is missing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "game/data/game_catalogue.h"
#include "game/gameplay/bases/scene/game_layout.h"

namespace engine {
class Engine;
class Camera;
}  // namespace engine
namespace Game01::Scripts::Mechanic {
class ConveyorControl;
}
namespace Game01::Scripts::Warehouse {
class WarehouseControl;
}

namespace Game01::Scripts::Scene {

inline constexpr std::string_view kGameSceneName = "Game";
inline constexpr std::string_view kGameLayoutAsset = "scenes/game_layout";
// Doorway navigation areas: base i's doorway is area kFirstDoorwayArea + i.
inline constexpr int kFirstDoorwayArea = 2;

// What a loaded game scene is made of, on its "Scene" object: for tests, tools and the desktop
// program.
class GameSceneInfo final : public engine::Component {
public:
    explicit GameSceneInfo(engine::GameObject& owner, GameLayout layout) : engine::Component(owner), layout_(std::move(layout)) {}

    const GameLayout& layout() const { return layout_; }
    // Every problem found while reading, checking and baking, in that order.
    const std::vector<std::string>& problems() const { return problems_; }
    void AddProblem(std::string problem);

    std::vector<engine::Handle<Warehouse::WarehouseControl>> bases;
    engine::Handle<Mechanic::ConveyorControl> conveyor;
    engine::Handle<engine::Camera> camera;
    bool navMeshBaked = false;

private:
    GameLayout layout_;
    std::vector<std::string> problems_;
};

// Registers the scene "Game" (and the figure template when it is missing).
void RegisterGameScene(engine::Engine& engine);

// Builds the game scene into the scene being loaded. `problems` are those found before building
// (reading and checking the layout); the catalogue is the profile owner's, else the assets'.
void BuildGameScene(engine::Engine& engine, const GameLayout& layout, std::vector<std::string> problems,
                    std::shared_ptr<const Scriptable::GameCatalogue> catalogue = nullptr);

// Reads and checks the layout asset; the built-in layout when it cannot be read or fails its checks.
GameLayoutLoad LoadGameLayout(engine::Engine& engine);

}  // namespace Game01::Scripts::Scene
