#pragma once
// The small description the game scene is built from: the map, the shape every base shares, where
// the eight bases stand, the conveyor, the bots' waypoints, the figure offer pickups with the
// figure each offers, and the camera. Base points are in the base's own frame: x across, z from the back wall (-) to the
// doorway (+), y up.
//
// Reading never fails: every entry that is missing or wrong is reported (naming the file, the
// entry and the problem) and keeps its default, so the defaults below are a playable map.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector.h"

namespace Game01::Scripts::Scene {

struct BaseShape {
    engine::Vector2 size{16.0f, 14.0f};  // width (x) and depth (z) of the floor inside the walls
    float wallHeight = 3.0f;
    float wallThickness = 0.4f;
    float doorwayWidth = 3.2f;
    int slotColumns = 5;
    int slotRows = 2;
    engine::Vector2 slotSpacing{2.6f, 3.0f};
    engine::Vector3 slotOrigin{-5.2f, 0.0f, -4.5f};  // the first slot; columns grow along +x, rows along +z
    engine::Vector3 collect{0.0f, 0.0f, 2.0f};
    engine::Vector3 sell{3.5f, 0.0f, 2.0f};
    engine::Vector3 spawn{0.0f, 0.0f, 4.0f};
    engine::Vector3 lockPad{-5.0f, 0.0f, 4.5f};
    engine::Vector3 rewardLockPad{5.0f, 0.0f, 4.5f};
    std::vector<engine::Vector3> panic{{-6.5f, 0.0f, -5.5f}, {6.5f, 0.0f, -5.5f}, {-6.5f, 0.0f, 5.0f}, {6.5f, 0.0f, 5.0f}};

    int SlotCount() const { return slotColumns * slotRows; }
    // Slot i in record order: row by row, column by column.
    engine::Vector3 SlotPosition(int i) const;
    // Whether a point of the base's frame lies on its floor, `margin` away from the walls.
    bool Inside(engine::Vector3 point, float margin = 0.0f) const;
};

struct BasePlacement {
    int index = 0;
    engine::Vector3 position;
    float yaw = 0.0f;  // degrees about +y; 0 puts the doorway towards +z
};

struct ConveyorLayout {
    engine::Vector3 gate1{-48.0f, 0.0f, 0.0f};
    engine::Vector3 gate2{48.0f, 0.0f, 0.0f};
    // The belt's direction at gate1; it must point at gate2.
    engine::Vector3 forward{1.0f, 0.0f, 0.0f};
    float width = 2.0f;
    float signHeight = 4.0f;
};

// A figure offer pickup on the open map: where it stands and the catalogue name of its figure.
struct FigureOfferPlacement {
    engine::Vector3 position;
    std::string figure;
};

struct CameraLayout {
    engine::Vector3 position{0.0f, 60.0f, -62.0f};
    engine::Vector3 lookAt{0.0f, 0.0f, -4.0f};
};

struct GameLayout {
    engine::Vector2 mapSize{124.0f, 96.0f};
    float boundaryHeight = 4.0f;
    BaseShape base;
    std::vector<BasePlacement> bases = DefaultBases();
    ConveyorLayout conveyor;
    std::vector<engine::Vector3> waypoints = DefaultWaypoints();
    std::vector<FigureOfferPlacement> figureOffers = DefaultFigureOffers();
    CameraLayout camera;
    std::string botNames = "Bot";

    static std::vector<BasePlacement> DefaultBases();
    static std::vector<engine::Vector3> DefaultWaypoints();
    static std::vector<FigureOfferPlacement> DefaultFigureOffers();
};

struct GameLayoutLoad {
    GameLayout layout;
    // One line per problem: "<file>: <entry>: <problem>".
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// Reads a layout document; `fileName` names it in the error lines.
GameLayoutLoad ReadGameLayout(const nlohmann::json& document, std::string_view fileName);

// The checks a layout must pass before it is built: eight bases with the distinct indices 0 to 7,
// ten slots, every base point on the base's floor, at least three panic points, a conveyor whose
// start points at its end, and figure offers that name a figure and stand on the open map: inside
// the boundary and clear of every base and of the belt, where a player walking the map meets them. Returns the problems in the same form as ReadGameLayout.
std::vector<std::string> CheckGameLayout(const GameLayout& layout, std::string_view fileName);

}  // namespace Game01::Scripts::Scene
