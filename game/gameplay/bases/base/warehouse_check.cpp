/*
 * Turns trigger events of tagged colliders into calls on the base that contains this trigger. Each
 * event first resolves that base through a cached handle and is dropped when there is none; the
 * collider's tag then picks the player or the bot path. Exit mirrors entry: it repeats the
 * ownership test and picks the listed object by the same rule, so the removal finds what the entry
 * added.
 */
#include "game/gameplay/bases/base/warehouse_check.h"

#include "engine/kernel/engine.h"
#include "engine/physics/collider.h"
#include "game/app/tracking/game_tracking.h"
#include "game/gameplay/bases/base/base_occupant.h"
#include "game/gameplay/bases/base/warehouse_control.h"

namespace Game01::Scripts::Warehouse {

namespace {

// The object a base lists: the occupant's own object, else the collider's root.
engine::GameObject& CharacterOf(engine::Collider& collider, BaseOccupant* occupant) {
    // Several colliders of one character resolve to the same occupant object, so entry and exit
    // agree on what is listed.
    if (occupant != nullptr) return occupant->OccupantObject();
    return collider.transform().root().gameObject();
}

}  // namespace

void WarehouseCheck::Start() { FindControl(); }

// Looks up the parents only while the handle yields nothing, so an event that arrives before
// Start, or after a failed lookup, still tries again.
WarehouseControl* WarehouseCheck::FindControl() {
    if (WarehouseControl* base = control_.get()) return base;
    if (WarehouseControl* base = gameObject().GetComponentInParent<WarehouseControl>(true)) {
        control_ = engine::MakeHandle(*base);
        return base;
    }
    return nullptr;
}

void WarehouseCheck::OnTriggerEnter(engine::Collider& other) {
    WarehouseControl* base = FindControl();
    if (base == nullptr) return;
    if (other.gameObject().CompareTag("Player"))
        PlayerEntered(other, *base);
    else if (other.gameObject().CompareTag("Bot"))
        BotEntered(other, *base);
}

void WarehouseCheck::PlayerEntered(engine::Collider& other, WarehouseControl& base) {
    // Reported before the occupant lookup, so an entry counts even when no PlayerOccupant is
    // found.
    Manager::GameTracking::Global().JoinBase(base.IDwarehouse());
    PlayerOccupant* player = other.gameObject().GetComponentInParent<PlayerOccupant>(true);
    if (!base.IsPlayerBase())
        base.AddIntruder(CharacterOf(other, player));
    else if (player != nullptr && player->IsCarry())
        player->StealSuccess();
    if (player != nullptr) player->SetInWarehouse(true);
}

void WarehouseCheck::BotEntered(engine::Collider& other, WarehouseControl& base) {
    BotOccupant* bot = other.gameObject().GetComponentInParent<BotOccupant>(true);
    if (bot == nullptr) {
        // Whose base this is cannot be told: listed, as any stranger would be.
        base.AddIntruder(CharacterOf(other, nullptr));
        return;
    }
    // Set before the ownership test, so the bot learns of its own base as well as a foreign one.
    bot->SetWareHouseInteract(base);
    // A bot of index 3 owns base 3: there it can complete a steal, while in base 5 it is listed as
    // an intruder.
    if (bot->IndexBot() != base.IDwarehouse()) {
        base.AddIntruder(CharacterOf(other, bot));
    } else if (bot->IsCarry()) {
        bot->StealSuccess();
        bot->ReturnToWander();
    }
    bot->SetInWarehouse(true);
}

void WarehouseCheck::OnTriggerExit(engine::Collider& other) {
    WarehouseControl* base = FindControl();
    if (base == nullptr) return;
    if (other.gameObject().CompareTag("Player")) {
        Manager::GameTracking::Global().OutBase(base->IDwarehouse());
        PlayerOccupant* player = other.gameObject().GetComponentInParent<PlayerOccupant>(true);
        if (!base->IsPlayerBase()) base->RemoveIntruder(CharacterOf(other, player));
        if (player != nullptr) player->SetInWarehouse(false);
    } else if (other.gameObject().CompareTag("Bot")) {
        BotOccupant* bot = other.gameObject().GetComponentInParent<BotOccupant>(true);
        // A bot without an occupant was listed on entry, so it is removed here too; an owner was
        // not listed and is skipped.
        if (bot == nullptr || bot->IndexBot() != base->IDwarehouse()) base->RemoveIntruder(CharacterOf(other, bot));
        if (bot != nullptr) bot->SetInWarehouse(false);
    }
}

}  // namespace Game01::Scripts::Warehouse
