#pragma once
// The bots' wander waypoints: a list of points on the navigation mesh, found by the wander state
// on the scene object tagged "WaypointBot".

#include <optional>
#include <string_view>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"

namespace engine {
class Engine;
}

namespace Game01::Scripts::BotBehaviour {

class ListPointHandle final : public engine::Component {
public:
    static constexpr std::string_view kTag = "WaypointBot";

    struct Point {
        engine::Vector3 position;
        int index = 0;
    };

    explicit ListPointHandle(engine::GameObject& owner, std::vector<engine::Handle<engine::GameObject>> waypoints = {})
        : engine::Component(owner), points(std::move(waypoints)) {}

    std::vector<engine::Handle<engine::GameObject>> points;

    // The number of points still in the scene.
    int CountPoints() const;
    bool HasPoints() const { return CountPoints() > 0; }
    // A point drawn uniformly among those still in the scene, with its index in `points`; none
    // when no point is left.
    std::optional<Point> GetRandomPoint(engine::Random& random) const;

    // The scene's list: the ListPointHandle of the first active object tagged "WaypointBot" that
    // has one. When the tagged objects are bare markers (the scene builder tags every waypoint),
    // one list of all of them is made on the first marker and found from then on. nullptr when
    // nothing is tagged.
    static ListPointHandle* FindInScene(engine::Engine& engine);
};

}  // namespace Game01::Scripts::BotBehaviour
