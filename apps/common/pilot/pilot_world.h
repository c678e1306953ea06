#pragma once
// What the scripted player reads of the game, the way a person reads the screen: where the
// player stands, what rides the belt and at what price, which slots hold figures and money,
// which bases are locked. It only looks; nothing here changes the game.

#include <cstdint>
#include <optional>
#include <vector>

#include "apps/common/pilot/pilot_choices.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/navigation/nav_area.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace Game01::Scripts::Figure {
class FigureControl;
}
namespace Game01::Scripts::Player {
class PlayerCustomControl;
}
namespace Game01::Scripts::Warehouse {
class WarehouseControl;
}

namespace apps::pilot {

using Game01::Scripts::Figure::FigureControl;
using Game01::Scripts::Player::PlayerCustomControl;
using Game01::Scripts::Warehouse::WarehouseControl;

class PilotWorld {
public:
    explicit PilotWorld(engine::Engine& engine) : engine_(engine) {}

    // The registered player and its game control; null before the player exists.
    engine::GameObject* Player() const;
    PlayerCustomControl* Control() const;
    WarehouseControl* OwnBase() const;
    std::int64_t Gold() const;

    // The belt figure ChooseBeltFigure picks for the current gold; null when none.
    FigureControl* BeltPick(engine::Vector3 from) const;
    // The figure seated in the own slot; null when the slot is free or does not exist.
    FigureControl* OwnFigure(int slot) const;
    // A seated figure of a bot base (ChooseRivalFigure's rules); null when none.
    FigureControl* RivalFigure(engine::Vector3 from, int base = -1, int slot = -1) const;
    std::optional<engine::Vector3> OwnSlotPosition(int slot) const;

    // The walkable areas for the player: everything but the doorways of locked bases that are
    // not its own (their doors stand in the way).
    engine::NavAreaMask WalkableAreas() const;

    // The state autoplay decides on.
    AutoplayView Autoplay(engine::Vector3 from) const;

private:
    std::vector<WarehouseControl*> Bases() const;

    engine::Engine& engine_;
};

}  // namespace apps::pilot
