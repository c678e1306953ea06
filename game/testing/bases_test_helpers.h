#pragma once
// Small steps the bases' tests share: a catalogue with round numbers, figures placed in a base
// or on the belt, and the scripted player standing in a trigger.

#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "game/data/game_catalogue.h"
#include "game/testing/bases_test_world.h"

namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Warehouse::Tests {

// Two figures of each rarity ("Common0", "Common1", "Rare0", ... "SnorfletGod1"), price
// 1001 * (rarity + 1) + index, income 100 * (rarity + 1); rebirth steps x1.5 / +30 s, x2 / +45 s,
// x3 / +60 s.
std::shared_ptr<const Scriptable::GameCatalogue> RoundCatalogue();

// Grants `entry` to the base's record and seats a new figure for it; nullptr when the record is full.
Figure::FigureControl* Claim(WarehouseControl& base, const Scriptable::FigureRef& entry);

// A figure riding the belt from gate1, as the conveyor makes them.
Figure::FigureControl* SpawnOnBelt(BasesWorld& world, const Scriptable::FigureRef& entry);

// Puts the scripted player at `point` and runs frames until a fixed step has seen it there.
void StandAt(BasesWorld& world, engine::Vector3 point);

// The same, `frames` frames long.
void StandAt(BasesWorld& world, engine::Vector3 point, int frames);

// A point of the map far from every base and the belt.
engine::Vector3 OpenGround();

// Names a parameterised case after its `name` field.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& tested) const {
        return tested.param.name;
    }
};

}  // namespace Game01::Scripts::Warehouse::Tests
