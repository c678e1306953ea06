#pragma once
// What a base needs from the characters that walk in and out of it, so that the bases do not
// depend on the player's or the bots' own classes. The player's control implements
// PlayerOccupant, the bot's control BotOccupant; the base finds them on the entering collider's
// object or above it. A character without one is still listed as an intruder, and the rest of
// the entry is skipped.

#include "engine/kernel/game_object.h"

namespace Game01::Scripts::Warehouse {

class WarehouseControl;

class BaseOccupant {
public:
    virtual ~BaseOccupant() = default;
    // The character's root object: what a base lists among its intruders.
    virtual engine::GameObject& OccupantObject() = 0;
    // Carrying a stolen figure.
    virtual bool IsCarry() const = 0;
    // The carry ends in the character's own base: the figure moves into its record there.
    virtual void StealSuccess() = 0;
    // Standing inside some base's entry volume.
    virtual void SetInWarehouse(bool inside) = 0;
};

// The player character, tagged "Player".
class PlayerOccupant : public BaseOccupant {};

// A bot, tagged "Bot".
class BotOccupant : public BaseOccupant {
public:
    // The index of the bot's own base.
    virtual int IndexBot() const = 0;
    // The base whose volume the bot entered last.
    virtual void SetWareHouseInteract(WarehouseControl& base) = 0;
    // A carry completed at home: the bot goes back to wandering.
    virtual void ReturnToWander() = 0;
    // Called once by the base that created the bot.
    virtual void SetupBot(WarehouseControl& base) = 0;
};

}  // namespace Game01::Scripts::Warehouse
