/*
 * Compares the places that each know where a figure is: the base slots, the live figure objects,
 * the bases' records and the carriers named by the caller. It first gathers the live bases and
 * figures, then checks from slot to figure, from figure to owner and from record back to figure,
 * using the owner table built on the way. Carriers, intruders and the profile's collection follow.
 * Every disagreement adds a line and the checks go on, so one fault may show up in several lines.
 */
#include "tests/game/economy_invariants.h"

#include <map>
#include <set>
#include <utility>

#include "engine/kernel/engine.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace Game01::Scripts::Warehouse::Tests {

using Figure::FigureControl;
using Figure::FigureState;
using Figure::FigureStateName;

namespace {

// Copes with a figure that has no catalogue entry and names it "?", because such figures are
// reported too.
std::string NameOf(const FigureControl& figure) {
    const auto& entry = figure.GetData();
    return "figure '" + (entry != nullptr ? entry->name : std::string("?")) + "' (" +
           std::string(FigureStateName(figure.GetFigureState())) + ")";
}

std::string Where(const WarehouseControl& base, int slot) {
    return "base " + std::to_string(base.IDwarehouse()) + " slot " + std::to_string(slot);
}

}  // namespace

// Carriers must also list those who hold nothing: the intruder check needs their bodies and bases.
// A figure pointer given here must be null or point to a live figure, since it is dereferenced.
std::vector<std::string> CheckEconomyInvariants(const engine::Engine& engine, const std::vector<CarrierView>& carriers) {
    std::vector<std::string> problems;
    const Manager::GameControl* control = Manager::GameControl::Global.get();
    if (control == nullptr) return problems;  // between scenes
    std::vector<const WarehouseControl*> bases;
    for (const auto& handle : control->GetAllBase())
        if (const WarehouseControl* base = handle.get()) bases.push_back(base);
    const std::vector<FigureControl*> figures = engine.FindObjectsOfType<FigureControl>(true);

    // Seated slots agree with their figures.
    for (const WarehouseControl* base : bases) {
        for (int i = 0; i < static_cast<int>(base->SlotCount()); ++i) {
            const WarehouseSlot* slot = base->GetSlot(i);
            // Only slots in use are judged here; a recorded figure without a seat is still checked
            // from its own side below.
            if (slot == nullptr || !slot->InUse()) continue;
            const FigureControl* figure = slot->FigureControl();
            if (figure == nullptr) {
                problems.push_back(Where(*base, i) + " is in use without a live figure");
                continue;
            }
            if (figure->GetWarehouseControl() != base) problems.push_back(Where(*base, i) + " seats " + NameOf(*figure) + " owned elsewhere");
            // Slot and record share one numbering: a figure in slot 3 that claims record slot 5 is
            // reported.
            if (figure->IndexInventory() != i)
                problems.push_back(Where(*base, i) + " seats " + NameOf(*figure) + " of record slot " + std::to_string(figure->IndexInventory()));
            // Compares the references to the catalogue entry, not the names.
            if (base->BaseData().ItemAt(0, i) != figure->GetData())
                problems.push_back(Where(*base, i) + " seats " + NameOf(*figure) + " but its record slot holds another entry");
            // A stolen figure may still be held by its slot, so both states are accepted.
            if (figure->GetFigureState() != FigureState::InWarehouse && figure->GetFigureState() != FigureState::Stolen)
                problems.push_back(Where(*base, i) + " seats " + NameOf(*figure));
        }
    }

    // Owned figures by (base, record slot); belt figures unowned.
    std::map<std::pair<const WarehouseControl*, int>, int> owners;
    std::size_t belt = 0;
    for (const FigureControl* figure : figures) {
        if (figure->GetData() == nullptr) problems.push_back("a figure without a catalogue entry");
        // A belt figure belongs to nobody: it needs a null owner and the index -1, and it is
        // counted for the total below instead of entering the owner table.
        if (figure->GetFigureState() == FigureState::Conveyor) {
            ++belt;
            if (figure->GetWarehouseControl() != nullptr || figure->IndexInventory() != -1)
                problems.push_back(NameOf(*figure) + " rides the belt with an owner or a record slot");
            continue;
        }
        const WarehouseControl* owner = figure->GetWarehouseControl();
        // Left out of the owner table, since it has no usable key; it still counts among the live
        // figures in the total.
        if (owner == nullptr || figure->IndexInventory() < 0) {
            problems.push_back(NameOf(*figure) + " is owned by no base or holds no record slot");
            continue;
        }
        if (owner->BaseData().ItemAt(0, figure->IndexInventory()) != figure->GetData())
            problems.push_back(NameOf(*figure) + " of " + Where(*owner, figure->IndexInventory()) + " is not in that record slot");
        // Testing for exactly 2 reports a shared slot once, however many figures claim it.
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
            // Uses find, not the index operator, so that looking does not add an empty owner.
            const auto found = owners.find({base, i});
            if (found == owners.end()) problems.push_back("record " + Where(*base, i) + " has no live figure");
        }
    }
    // Catches what the single checks may leave open: ten live figures with three on the belt and
    // six in records leave one unaccounted for.
    if (figures.size() != belt + recorded)
        problems.push_back(std::to_string(figures.size()) + " live figures, but " + std::to_string(belt) + " on the belt and " +
                           std::to_string(recorded) + " in records");

    // Every stolen figure has exactly one carrier, and carriers carry stolen figures.
    std::map<const FigureControl*, int> carried;
    // Counts carriers per figure, so two bodies holding the same one give 2.
    for (const CarrierView& carrier : carriers)
        if (carrier.carried != nullptr) ++carried[carrier.carried];
    // For a stolen figure nobody carries, the index operator inserts a 0, which is reported. The
    // loop below passes over that entry because the figure is in the Stolen state.
    for (const FigureControl* figure : figures)
        if (figure->GetFigureState() == FigureState::Stolen && carried[figure] != 1)
            problems.push_back(NameOf(*figure) + " has " + std::to_string(carried[figure]) + " carriers");
    for (const auto& [figure, count] : carried)
        if (figure->GetFigureState() != FigureState::Stolen) problems.push_back("a carrier holds " + NameOf(*figure));

    // No owner is its own intruder.
    for (const WarehouseControl* base : bases)
        for (const CarrierView& carrier : carriers)
            if (carrier.body != nullptr && carrier.ownBase == base->IDwarehouse() && base->IsIntruder(*carrier.body))
                problems.push_back(std::string(base->IsPlayerBase() ? "the player" : "a bot") +
                                   " is listed as an intruder of its own base " + std::to_string(base->IDwarehouse()));

    // The collection lists each entry once.
    if (Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get()) {
        // A set drops repeats: [A, B, A] gives 2 against 3 entries and is reported.
        const auto& collection = profile->GetCollections();
        if (std::set<Scriptable::FigureRef>(collection.begin(), collection.end()).size() != collection.size())
            problems.push_back("the collection holds an entry twice");
    }
    return problems;
}

}  // namespace Game01::Scripts::Warehouse::Tests
