#pragma once
// Where the scripted player walks, as a scenario names it:
//
//   {"target": "conveyor"}                       the dearest belt figure the player can afford
//   {"target": "own_slot", "slot": 3}            a display slot of the own base (its money is collected there)
//   {"target": "own_figure", "slot": 3}          the figure seated in that slot (to sell it)
//   {"target": "own_lock"}                       the own base's free lock pad
//   {"target": "home"}                           just inside the own base (its collect point)
//   {"target": "rival_figure"}                   the nearest figure seated in an open bot base
//   {"target": "rival_figure", "base": 4, "slot": 0}
//   {"target": "point", "point": [x, y, z]}

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/vector.h"

namespace apps::pilot {

enum class TargetKind { Conveyor, OwnSlot, OwnFigure, OwnLock, Home, RivalFigure, Point };

struct PilotTarget {
    TargetKind kind = TargetKind::Home;
    int slot = -1;  // own_slot, own_figure, rival_figure (-1: any)
    int base = -1;  // rival_figure (-1: any)
    engine::Vector3 point;

    // How the timeline and the log lines name it: "conveyor", "own_slot 3", "rival_figure 4/0", ...
    std::string Describe() const;
    bool IsFigure() const {
        return kind == TargetKind::Conveyor || kind == TargetKind::OwnFigure || kind == TargetKind::RivalFigure;
    }
};

// Reads the target of a "walk_to" action; nothing, with `error` saying why, when it is unknown
// or its arguments are missing or malformed.
std::optional<PilotTarget> ParseTarget(const nlohmann::json& arguments, std::string& error);

// The ten display slots of a base are 0 to 9.
inline constexpr int kSlotsPerBase = 10;
inline constexpr int kBaseCount = 8;

}  // namespace apps::pilot
