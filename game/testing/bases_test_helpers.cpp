/*
 * Gives the tests of the bases a predictable catalogue and short ways to reach a wanted state: a
 * figure seated in a base, a figure on the belt, or the player at a point. The helpers that act on
 * the game go through its own components and return nullptr when a needed piece is absent.
 */
#include "game/testing/bases_test_helpers.h"

#include "engine/kernel/engine.h"
#include "game/testing/scripted_player.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/figures/figure_template.h"

namespace Game01::Scripts::Warehouse::Tests {

// Tier 0 gives prices 1001 and 1002 with income 100; tier 1 gives 2002 and 2003 with income 200.
// No two figures share a price, so a price alone tells which one was used.
std::shared_ptr<const Scriptable::GameCatalogue> RoundCatalogue() {
    auto catalogue = std::make_shared<Scriptable::GameCatalogue>();
    for (Scriptable::FigureRarity rarity : Scriptable::kAllRarities) {
        const auto tier = static_cast<std::int64_t>(rarity);
        for (int i = 0; i < 2; ++i) {
            auto figure = std::make_shared<Scriptable::FigureSO>();
            figure->name = std::string(Scriptable::RarityName(rarity)) + std::to_string(i);
            figure->figureName = figure->name;
            figure->rarity = rarity;
            figure->price = 1001 * (tier + 1) + i;
            figure->income = 100 * (tier + 1);
            catalogue->figureCollection.figures.push_back(std::move(figure));
        }
    }
    catalogue->rebirth.listRebirthData = {{1000, 1.5f, 0, 30}, {2000, 2.0f, 0, 45}, {3000, 3.0f, 0, 60}};
    return catalogue;
}

Figure::FigureControl* Claim(WarehouseControl& base, const Scriptable::FigureRef& entry) {
    // This has to be a copy: the slot filled by the claim is found by comparing the record before
    // and after. With {A, empty, empty} becoming {A, B, empty}, index 1 is the new one. Only the
    // first floor is compared, and its slot count must not change during the claim.
    const auto before = base.BaseData().floors.front().slots;
    if (!base.ClaimFigure(entry)) return nullptr;
    const auto& after = base.BaseData().floors.front().slots;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (before[i] == nullptr && after[i] != nullptr)
            if (WarehouseSlot* slot = base.GetSlot(static_cast<int>(i))) return slot->FigureControl();
    return nullptr;
}

// The conveyor is only checked for presence; the two gates supply the start position, the rotation
// and the destination.
Figure::FigureControl* SpawnOnBelt(BasesWorld& world, const Scriptable::FigureRef& entry) {
    const Mechanic::ConveyorControl* conveyor = world.Conveyor();
    engine::GameObject* gate1 = world.engine.Find("Conveyor/gate1");
    engine::GameObject* gate2 = world.engine.Find("Conveyor/gate2");
    if (conveyor == nullptr || gate1 == nullptr || gate2 == nullptr) return nullptr;
    engine::GameObject* object = world.engine.Instantiate(Figure::kFigureTemplateName, gate1->transform().position(),
                                                          gate1->transform().rotation());
    auto* figure = object != nullptr ? object->GetComponent<Figure::FigureControl>() : nullptr;
    if (figure == nullptr) return nullptr;
    figure->SetDestinationGate(gate2->transform().position());
    figure->SpawnInConveyor(entry);
    return figure;
}

// Movement is stopped before the jump so the player does not carry on from the new point. With no
// player in the world the frames still run.
void StandAt(BasesWorld& world, engine::Vector3 point, int frames) {
    if (ScriptedPlayer* player = world.Player()) {
        player->Stop();
        player->Teleport(point);
    }
    for (int i = 0; i < frames; ++i) world.Frame();
}

void StandAt(BasesWorld& world, engine::Vector3 point) { StandAt(world, point, 3); }

engine::Vector3 OpenGround() { return {0.0f, 0.0f, -12.0f}; }

}  // namespace Game01::Scripts::Warehouse::Tests
