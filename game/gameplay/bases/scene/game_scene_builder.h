#pragma once
// Puts a checked layout into the scene being loaded: geometry first (ground, boundary, the eight
// bases with their walls, doors, slots, pads, points and signs), then the conveyor, waypoints,
// offer places, camera and light, the game control, and last the object that bakes the
// navigation mesh once every collider has woken.

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/handle.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh_build_input.h"
#include "game/data/game_catalogue.h"
#include "game/gameplay/bases/scene/game_layout.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine
namespace Game01::Scripts::Warehouse {
class WarehouseControl;
}

namespace Game01::Scripts::Scene {

class GameSceneInfo;

class GameSceneBuilder {
public:
    GameSceneBuilder(engine::Engine& engine, const GameLayout& layout, std::shared_ptr<const Scriptable::GameCatalogue> catalogue);

    void Build(std::vector<std::string> problems);

private:
    engine::GameObject& Empty(const std::string& name, engine::Transform* parent, engine::Vector3 localPosition);
    // A static box: collider and look, `size` in the parent's frame.
    engine::GameObject& Block(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                              engine::Vector3 size, engine::Color color);
    engine::GameObject& TriggerBox(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                                   engine::Vector3 size);
    void BuildGround();
    Warehouse::WarehouseControl& BuildBase(const BasePlacement& placement);
    void BuildConveyor(GameSceneInfo& info);
    void BuildMarkers();
    void BuildCameraAndLight(GameSceneInfo& info);

    engine::Engine& engine_;
    const GameLayout& layout_;
    std::shared_ptr<const Scriptable::GameCatalogue> catalogue_;
    std::vector<engine::NavMeshAreaVolume> doorways_;
};

}  // namespace Game01::Scripts::Scene
