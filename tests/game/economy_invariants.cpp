#include "tests/game/economy_invariants.h"

#include <map>
#include <set>
#include <utility>

#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/tests/bases_test_world.h"
#include "game/gameplay/bases/base/tests/scripted_bot.h"
#include "game/gameplay/bases/base/tests/scripted_player.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace Game01::Scripts::Warehouse::Tests {

using Figure::FigureControl;
using Figure::FigureState;
using Figure::FigureStateName;

namespace {

std::string NameOf(const FigureControl& figure) {
    const auto& entry = figure.GetData();
    return "figure '" + (entry != nullptr ? entry->name : std::string("?")) + "' (" +
           std::string(FigureStateName(figure.GetFigureState())) + ")";
}

std::string Where(const WarehouseControl& base, int slot) {
    return "base " + std::to_string(base.IDwarehouse()) + " slot " + std::to_string(slot);
}

}  // namespace

std::vector<std::string> CheckEconomyInvariants(const BasesWorld& world) {
    std::vector<std::string> problems;
    const Manager::GameControl* control = Manager::GameControl::Global.get();
    if (control == nullptr) return problems;  // between scenes
    const std::vector<WarehouseControl*> bases = world.Bases();
    const std::vector<FigureControl*> figures = world.Figures();

    // Seated slots agree with their figures.
    for (const WarehouseControl* base : bases) {
        for (int i = 0; i < static_cast<int>(base->SlotCount()); ++i) {
            const WarehouseSlot* slot = base->GetSlot(i);
            if (slot == nullptr || !slot->InUse()) continue;
            const FigureControl* figure = slot->FigureControl();
            if (figure == nullptr) {
                problems.push_back(Where(*base, i) + " is in use without a live figure");
                continue;
            }
            if (figure->GetWarehouseControl() != base) problems.push_back(Where(*base, i) + " seats " + NameOf(*figure) + " owned elsewhere");
            if (figure->IndexInventory() != i)
                problems.push_back(Where(*base, i) + " seats " + NameOf(*figure) + " of record slot " + std::to_string(figure->IndexInventory()));
            if (base->BaseData().ItemAt(0, i) != figure->GetData())
                problems.push_back(Where(*base, i) + " seats " + NameOf(*figure) + " but its record slot holds another entry");
            if (figure->GetFigureState() != FigureState::InWarehouse && figure->GetFigureState() != FigureState::Stolen)
                problems.push_back(Where(*base, i) + " seats " + NameOf(*figure));
        }
    }

    // Owned figures by (base, record slot); belt figures unowned.
    std::map<std::pair<const WarehouseControl*, int>, int> owners;
    std::size_t belt = 0;
    for (const FigureControl* figure : figures) {
        if (figure->GetData() == nullptr) problems.push_back("a figure without a catalogue entry");
        if (figure->GetFigureState() == FigureState::Conveyor) {
            ++belt;
            if (figure->GetWarehouseControl() != nullptr || figure->IndexInventory() != -1)
                problems.push_back(NameOf(*figure) + " rides the belt with an owner or a record slot");
            continue;
        }
        const WarehouseControl* owner = figure->GetWarehouseControl();
        if (owner == nullptr || figure->IndexInventory() < 0) {
            problems.push_back(NameOf(*figure) + " is owned by no base or holds no record slot");
            continue;
        }
        if (owner->BaseData().ItemAt(0, figure->IndexInventory()) != figure->GetData())
            problems.push_back(NameOf(*figure) + " of " + Where(*owner, figure->IndexInventory()) + " is not in that record slot");
        if (++owners[{owner, figure->IndexInventory()}] == 2)
            problems.push_back("two live figures hold " + Where(*owner, figure->IndexInventory()));
    }

    // Every non-empty record slot has exactly one live figure.
    std::size_t recorded = 0;
    for (const WarehouseControl* base : bases) {
        const auto& floors = base->BaseData().floors;
        if (floors.empty()) continue;
        for (int i = 0; i < static_cast<int>(floors.front().slots.size()); ++i) {
            if (floors.front().slots[static_cast<std::size_t>(i)] == nullptr) continue;
            ++recorded;
            const auto found = owners.find({base, i});
            if (found == owners.end()) problems.push_back("record " + Where(*base, i) + " has no live figure");
        }
    }
    if (figures.size() != belt + recorded)
        problems.push_back(std::to_string(figures.size()) + " live figures, but " + std::to_string(belt) + " on the belt and " +
                           std::to_string(recorded) + " in records");

    // Every stolen figure has exactly one carrier, and carriers carry stolen figures.
    std::map<const FigureControl*, int> carriers;
    const ScriptedPlayer* player = world.Player();
    if (player != nullptr && player->carried() != nullptr) ++carriers[player->carried()];
    const std::vector<ScriptedBot*> bots = world.engine.FindObjectsOfType<ScriptedBot>();
    for (const ScriptedBot* bot : bots)
        if (bot->carried() != nullptr) ++carriers[bot->carried()];
    for (const FigureControl* figure : figures)
        if (figure->GetFigureState() == FigureState::Stolen && carriers[figure] != 1)
            problems.push_back(NameOf(*figure) + " has " + std::to_string(carriers[figure]) + " carriers");
    for (const auto& [figure, count] : carriers)
        if (figure->GetFigureState() != FigureState::Stolen) problems.push_back("a carrier holds " + NameOf(*figure));

    // No owner is its own intruder.
    for (const WarehouseControl* base : bases) {
        if (base->IsPlayerBase() && player != nullptr && base->IsIntruder(player->gameObject()))
            problems.push_back("the player is listed as an intruder of its own base " + std::to_string(base->IDwarehouse()));
        for (const ScriptedBot* bot : bots)
            if (bot->IndexBot() == base->IDwarehouse() && base->IsIntruder(bot->gameObject()))
                problems.push_back("a bot is listed as an intruder of its own base " + std::to_string(base->IDwarehouse()));
    }

    // The collection lists each entry once.
    const auto& collection = world.Profile().GetCollections();
    if (std::set<Scriptable::FigureRef>(collection.begin(), collection.end()).size() != collection.size())
        problems.push_back("the collection holds an entry twice");
    return problems;
}

std::vector<std::string> CheckGoldLedger(const BasesWorld& world, const GoldLedger& ledger) {
    const std::int64_t gold = world.Profile().GetGold();
    if (gold == ledger.Expected()) return {};
    return {"gold " + std::to_string(gold) + " but the ledger says " + std::to_string(ledger.Expected()) + " (opening " +
            std::to_string(ledger.opening) + ", collected " + std::to_string(ledger.collected) + ", credited " +
            std::to_string(ledger.credited) + ", spent " + std::to_string(ledger.spent) + ")"};
}

}  // namespace Game01::Scripts::Warehouse::Tests
