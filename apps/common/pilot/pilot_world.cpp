/*
 * Answers the pilot's questions about the game by reading the global GameControl and
 * SaveDataManager and by scanning the engine for figures and bots. Nothing is cached, so an answer
 * holds for the moment of the call. The belt and rival picks flatten live objects into plain
 * candidates, let a chooser return an index, and map that index back to a figure. Without the
 * globals the answers fall back to null, zero or an empty list. Autoplay combines these readings
 * into one view.
 */
#include "apps/common/pilot/pilot_world.h"

#include "apps/common/pilot/pilot_steering.h"
#include "engine/kernel/engine.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/scene/game_scene.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/player/core/player_custom_control.h"

namespace apps::pilot {

namespace {

using Game01::Scripts::Figure::FigureState;
using Game01::Scripts::Manager::GameControl;
using Game01::Scripts::Manager::SaveDataManager;

// Parallel lists: figures[i] is the object behind candidates[i]. Both must grow together, because
// the chooser returns just an index.
struct Rival {
    std::vector<RivalCandidate> candidates;
    std::vector<FigureControl*> figures;
};

}  // namespace

engine::GameObject* PilotWorld::Player() const {
    const GameControl* control = GameControl::Global.get();
    return control != nullptr ? control->player() : nullptr;
}

PlayerCustomControl* PilotWorld::Control() const {
    engine::GameObject* player = Player();
    return player != nullptr ? player->GetComponent<PlayerCustomControl>() : nullptr;
}

WarehouseControl* PilotWorld::OwnBase() const {
    const GameControl* control = GameControl::Global.get();
    return control != nullptr ? control->GetPlayerBase() : nullptr;
}

// Without a profile the player counts as having 0 gold.
std::int64_t PilotWorld::Gold() const {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    return profile != nullptr ? profile->GetGold() : 0;
}

std::vector<WarehouseControl*> PilotWorld::Bases() const {
    std::vector<WarehouseControl*> bases;
    // Handles that resolve to null are left out, so callers may dereference each entry unchecked.
    if (const GameControl* control = GameControl::Global.get())
        for (const auto& handle : control->GetAllBase())
            if (WarehouseControl* base = handle.get()) bases.push_back(base);
    return bases;
}

FigureControl* PilotWorld::BeltPick(engine::Vector3 from) const {
    std::vector<BeltCandidate> candidates;
    std::vector<FigureControl*> figures;
    for (FigureControl* figure : engine_.FindObjectsOfType<FigureControl>()) {
        // Figures without data are skipped because the price is read below; Autoplay also relies
        // on this when it reads the pick's price.
        if (figure->GetFigureState() != FigureState::Conveyor || figure->GetData() == nullptr) continue;
        const engine::Vector3 position = figure->transform().position();
        // The last value is the flat distance the figure still has to gate2.
        candidates.push_back({figure->GetData()->price, position, FlatDistance(position, figure->gate2())});
        figures.push_back(figure);
    }
    const auto pick = ChooseBeltFigure(candidates, Gold(), from);
    // The pick is an index into candidates, and figures was filled in the same order.
    return pick ? figures[*pick] : nullptr;
}

FigureControl* PilotWorld::OwnFigure(int slot) const {
    const WarehouseControl* base = OwnBase();
    const auto* seat = base != nullptr ? base->GetSlot(slot) : nullptr;
    if (seat == nullptr || !seat->InUse()) return nullptr;
    FigureControl* figure = seat->FigureControl();
    // A figure assigned to the slot but in another state, such as not yet seated, counts as
    // absent. The pilot's walk expects the same InWarehouse state of its goal, so a figure
    // returned here passes that check.
    return figure != nullptr && figure->GetFigureState() == FigureState::InWarehouse ? figure : nullptr;
}

FigureControl* PilotWorld::RivalFigure(engine::Vector3 from, int base, int slot) const {
    Rival rival;
    const WarehouseControl* own = OwnBase();
    std::vector<std::pair<const WarehouseControl*, engine::Vector3>> guards;
    // Pairs each bot that has a base with where it stands now; bots without one guard nothing.
    for (const BotControl* bot : engine_.FindObjectsOfType<BotControl>())
        if (const WarehouseControl* home = bot->BaseControl()) guards.emplace_back(home, bot->transform().position());
    // A bot guards just its own base: one standing beside the figure but belonging elsewhere
    // doesn't count. The distance is horizontal and must be below kGuardDistance.
    const auto guarded = [&guards](const WarehouseControl& at, engine::Vector3 position) {
        for (const auto& [home, where] : guards)
            if (home == &at && FlatDistance(where, position) < kGuardDistance) return true;
        return false;
    };
    for (WarehouseControl* candidate : Bases()) {
        if (candidate == own) continue;
        for (int i = 0; i < static_cast<int>(candidate->SlotCount()); ++i) {
            const auto* seat = candidate->GetSlot(i);
            FigureControl* figure = seat != nullptr && seat->InUse() ? seat->FigureControl() : nullptr;
            if (figure == nullptr || figure->GetFigureState() != FigureState::InWarehouse) continue;
            const engine::Vector3 position = figure->transform().position();
            // Locked and guarded are passed on as facts, not filtered here, so that
            // ChooseRivalFigure alone decides what they rule out, together with the requested base
            // and slot.
            rival.candidates.push_back(
                {candidate->IDwarehouse(), i, position, candidate->IsLocked(), guarded(*candidate, position)});
            rival.figures.push_back(figure);
        }
    }
    const auto pick = ChooseRivalFigure(rival.candidates, from, base, slot);
    return pick ? rival.figures[*pick] : nullptr;
}

std::optional<engine::Vector3> PilotWorld::OwnSlotPosition(int slot) const {
    const WarehouseControl* base = OwnBase();
    const auto* seat = base != nullptr ? base->GetSlot(slot) : nullptr;
    // An existing slot has a position whether or not a figure sits in it, so money can be
    // collected from an empty one.
    if (seat == nullptr) return std::nullopt;
    return seat->transform().position();
}

engine::NavAreaMask PilotWorld::WalkableAreas() const {
    engine::NavAreaMask mask = engine::kNavAllAreas;
    const WarehouseControl* own = OwnBase();
    // Starts from all areas and clears one bit per locked rival base: the base with id 3 loses
    // area kFirstDoorwayArea + 3. The own doorway stays walkable even while locked.
    for (const WarehouseControl* base : Bases())
        if (base != own && base->IsLocked())
            mask &= ~engine::NavAreaBit(Game01::Scripts::Scene::kFirstDoorwayArea + base->IDwarehouse());
    return mask;
}

AutoplayView PilotWorld::Autoplay(engine::Vector3 from) const {
    AutoplayView view;
    const PlayerCustomControl* control = Control();
    const WarehouseControl* own = OwnBase();
    // Without a player or a base, the view says not carrying and no room.
    view.carrying = control != nullptr && control->IsCarry();
    view.hasRoom = own != nullptr && own->HasFreeRecordSlot();
    view.gold = Gold();
    if (const FigureControl* pick = BeltPick(from)) view.beltPick = pick->GetData()->price;
    if (own != nullptr) {
        view.ownLocked = own->IsLocked();
        for (int i = 0; i < static_cast<int>(own->SlotCount()); ++i) {
            const auto* seat = own->GetSlot(i);
            if (seat == nullptr) continue;
            OwnSlotView slot{i};
            // OwnFigure doesn't check for data, so the next line does before price and income are
            // read. An unseated slot keeps the defaults for both.
            const FigureControl* figure = OwnFigure(i);
            slot.seated = figure != nullptr && figure->GetData() != nullptr;
            if (slot.seated) {
                slot.price = figure->GetData()->price;
                slot.income = figure->GetData()->income;
            }
            // Read for unseated slots as well, since the money belongs to the slot and not to the
            // figure.
            slot.uncollected = seat->IncomeValue();
            view.slots.push_back(slot);
        }
    }
    // Leaving base and slot at -1 asks about any rival base; only whether a pick exists is kept,
    // and the walk step picks its figure afresh.
    view.rivalAvailable = RivalFigure(from) != nullptr;
    return view;
}

}  // namespace apps::pilot
