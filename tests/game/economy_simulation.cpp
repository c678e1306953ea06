/*
 * Plays a game on the bases' test world by seeded random choices, one decision step per frame, and
 * collects every broken rule. The player pursues one goal at a time until it is reached, becomes
 * impossible or times out, while random events act for the bots and the offers. What happened is
 * read back from the world's timeline, which feeds both the counts and the gold ledger. The ledger
 * is therefore brought up to date before each check against the profile. A run may also save and
 * reload once, comparing the base before and after.
 */
#include "tests/game/economy_simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/kernel/timeline_event.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/scripted_bot.h"
#include "game/testing/scripted_player.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/scene/game_scene.h"

namespace Game01::Scripts::Warehouse::Tests {

using Figure::FigureControl;
using Figure::FigureState;

namespace {

// Both the length of a frame and the factor that turns rates per second into chances per frame, so
// the rates hold if it changes.
constexpr double kStep = 1.0 / 60.0;
constexpr std::size_t kMaxViolations = 20;

// Distance on the ground, with height left out: from (0, 0, 0) to (3, 7, 4) it is 5.
float Flat(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Once a second on average `perSecond` times.
bool Chance(engine::Random& random, double perSecond) { return random.Value() < static_cast<float>(perSecond * kStep); }

// Names of the first floor's slots, in slot order. An empty slot gives an empty name instead of
// being skipped, so an index here is also a slot index. The record must have at least one floor.
std::vector<std::string> RecordNames(const Manager::WarehouseData& record) {
    std::vector<std::string> names;
    for (const auto& entry : record.floors.front().slots) names.push_back(entry != nullptr ? entry->name : "");
    return names;
}

}  // namespace

// All of the script's draws come from this one generator, so adding, removing or reordering a draw
// changes every later decision of a seed.
EconomySimulation::EconomySimulation(BasesWorld& world, std::uint64_t seed) : world_(world), random_(seed) {}

double EconomySimulation::Now() const { return static_cast<double>(world_.engine.time().gameMicros()) / 1e6; }

// False while there is no player, so nothing counts as reached then.
bool EconomySimulation::Near(engine::Vector3 point, float reach) const {
    const ScriptedPlayer* player = world_.Player();
    return player != nullptr && Flat(player->position(), point) < reach;
}

// Orders a walk at most four times a second. A moving target is followed with that much lag;
// setting nextWalk_ to 0 lets the next order through at once.
void EconomySimulation::Walk(engine::Vector3 point) {
    if (Now() < nextWalk_) return;
    nextWalk_ = Now() + 0.25;
    if (ScriptedPlayer* player = world_.Player()) player->WalkTo(point);
}

// The reload time is read on the game clock, not from the start of the call: called at 10 s with
// 60 seconds and a reload at 30, it reloads in the first frame at or after 30 s and ends at 70 s.
// A negative time means no reload.
EconomySimulation::Report EconomySimulation::Play(double seconds, double reloadAt) {
    ledger_.opening = world_.Profile().GetGold();
    // Events already on the timeline are skipped, as their gold is part of the opening sum just
    // taken.
    timelineSeen_ = world_.timeline.size();
    const double end = Now() + seconds;
    bool reloaded = reloadAt < 0.0;
    while (Now() < end) {
        if (!reloaded && Now() >= reloadAt) {
            Reload();
            reloaded = true;
        }
        Decide();
        TallyTimeline();
        world_.Frame(kStep);
        ++report_.frames;
        // The frame's own events must reach the ledger before the check; otherwise a purchase made
        // in this frame would show as missing gold.
        TallyTimeline();
        Check();
    }
    return report_;
}

void EconomySimulation::Check() {
    // Once the report is full the checks are no longer run, while the game and the counts go on.
    if (report_.violations.size() >= kMaxViolations) return;
    std::vector<std::string> found = CheckEconomyInvariants(world_);
    for (std::string& problem : CheckGoldLedger(world_, ledger_)) found.push_back(std::move(problem));
    for (std::string& problem : found) {
        if (report_.violations.size() >= kMaxViolations) return;
        report_.violations.push_back("t=" + std::to_string(Now()) + "s: " + problem);
    }
}

// The ledger and the counts come from what the game recorded, not from what the script meant.
void EconomySimulation::TallyTimeline() {
    const Manager::GameControl* control = Manager::GameControl::Global.get();
    // The cursor stays in a member, so each event is counted once however often this is called.
    for (; timelineSeen_ < world_.timeline.size(); ++timelineSeen_) {
        const engine::TimelineEvent& event = world_.timeline[timelineSeen_];
        const nlohmann::json& f = event.fields;
        if (event.kind == "income_collected") {
            ledger_.collected += f.value("amount", std::int64_t{0});
            ++report_.counts["income collected"];
        } else if (event.kind == "sale") {
            // Added without a look at the base, so a bot's sale leaves the ledger alone only if
            // its event credits 0 or has no such field.
            ledger_.credited += f.value("credited", std::int64_t{0});
            const bool mine = control != nullptr && f.value("base", -1) == control->IndexBasePlayer();
            ++report_.counts[mine ? "sales by the player" : "sales by bots"];
        } else if (event.kind == "purchase") {
            const bool byPlayer = control != nullptr && f.value("to", -1) == control->IndexBasePlayer();
            // Only the player's purchases touch the profile's gold; a bot's is merely counted. A
            // source base of 0 or above marks a figure bought away from another base.
            if (byPlayer) ledger_.spent += f.value("price", std::int64_t{0});
            ++report_.counts[std::string(byPlayer ? "purchases by the player" : "purchases by bots") +
                             (f.value("from", -1) >= 0 ? " (buy-steal)" : "")];
        } else if (event.kind == "lock") {
            const bool mine = control != nullptr && f.value("base", -1) == control->IndexBasePlayer();
            const bool rewarded = f.value("type", std::string()) == "rewarded";
            ++report_.counts[mine ? (rewarded ? "rewarded locks of the player's base" : "locks of the player's base")
                                  : "locks of bot bases"];
        } else if (event.kind == "steal") {
            const bool byPlayer = control != nullptr && f.value("to", -1) == control->IndexBasePlayer();
            ++report_.counts["steals " + f.value("outcome", std::string()) + (byPlayer ? " by the player" : " by bots")];
        } else if (event.kind == "toast") {
            ++report_.counts["toast \"" + f.value("text", std::string()) + "\""];
        } else if (event.kind == "analytics") {
            ++report_.counts["analytics events"];
            const std::string name = f.value("name", std::string());
            // The name has to start with the prefix, so "lock_base_x" counts under "analytics
            // lock_base*", in addition to the total above.
            for (const char* prefix : {"sell_snorflet", "buy_snorflet", "steal_snorflet", "lock_base", "join_base", "out_base"})
                if (name.rfind(prefix, 0) == 0) ++report_.counts["analytics " + std::string(prefix) + "*"];
        }
    }
}

// --- the player ---

void EconomySimulation::Decide() {
    // Comes before the player's choice, so that the choice sees bases and figures as the rivals
    // left them. It also runs while there is no player.
    RivalsAct();
    ScriptedPlayer* player = world_.Player();
    if (player == nullptr) return;
    // Carrying overrides whatever goal was set, since a successful steal shows only as a figure in
    // the player's hands. It gets its own 60 s in place of the 30 s of a chosen goal.
    if (player->IsCarry() && goal_ != Goal::CarryHome) {
        goal_ = Goal::CarryHome;
        deadline_ = Now() + 60.0;
        nextWalk_ = 0.0;
    } else if (!player->IsCarry() && goal_ == Goal::CarryHome) {
        goal_ = Goal::None;  // the carry ended at home
    }
    if (goal_ != Goal::None && Now() > deadline_) {
        ++report_.counts["goals timed out"];
        // A carry that cannot end (a locked doorway, say) ends as a slap would end it.
        if (goal_ == Goal::CarryHome && player->IsCarry()) {
            player->DropCarry();
            ++report_.counts["carries dropped"];
        }
        // Clearing the goal here lets a new one be chosen in the same frame.
        goal_ = Goal::None;
    }
    if (goal_ == Goal::None) ChooseGoal();
    Pursue();
}

// The fitting figure nearest to the player on the ground, or null when none fits; the first found
// wins a tie. The player must exist, which Decide has checked.
FigureControl* EconomySimulation::PickFigure(Goal goal) {
    const ScriptedPlayer* player = world_.Player();
    const Manager::GameControl& control = world_.Control();
    const std::int64_t gold = world_.Profile().GetGold();
    FigureControl* best = nullptr;
    float bestDistance = 1e9f;
    for (FigureControl* figure : world_.Figures()) {
        const WarehouseControl* owner = figure->GetWarehouseControl();
        // False for a figure without an owner too, so "not mine" alone does not mean that it
        // belongs to a bot.
        const bool mine = owner != nullptr && owner->IDwarehouse() == control.IndexBasePlayer();
        const std::int64_t price = figure->GetData()->price;
        bool fits = false;
        switch (goal) {
            // The slack is 4 units: with the player at x = 10, figures beyond x = 6 still fit.
            case Goal::Buy:
                // Ahead of the player on the belt, so it can be reached.
                fits = figure->GetFigureState() == FigureState::Conveyor && price <= gold &&
                       figure->transform().position().x > player->position().x - 4.0f;
                break;
            case Goal::BuySteal: fits = figure->GetFigureState() == FigureState::Move && !mine && price <= gold; break;
            case Goal::Sell: fits = figure->GetFigureState() == FigureState::InWarehouse && mine && figure->HasOnSell(); break;
            case Goal::Steal:
                // The owner is tested for null before its lock is read, because an ownerless
                // figure also passes as not mine.
                fits = figure->GetFigureState() == FigureState::InWarehouse && owner != nullptr && !mine && !owner->IsLocked() &&
                       figure->HasOnSell();
                break;
            default: break;
        }
        if (!fits) continue;
        const float distance = Flat(figure->transform().position(), player->position());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = figure;
        }
    }
    return best;
}

void EconomySimulation::ChooseGoal() {
    // The thresholds are cumulative, giving Buy 30 %, BuySteal 10 %, Collect 20 %, Sell 15 %, Lock
    // 5 %, Steal 17 % and Wander the last 3 %. A roll of 62 passes the first three and lands on
    // Sell.
    const float roll = random_.Value() * 100.0f;
    Goal wanted = Goal::Wander;
    if (roll < 30.0f) wanted = Goal::Buy;
    else if (roll < 40.0f) wanted = Goal::BuySteal;
    else if (roll < 60.0f) wanted = Goal::Collect;
    else if (roll < 75.0f) wanted = Goal::Sell;
    else if (roll < 80.0f) wanted = Goal::Lock;
    else if (roll < 97.0f) wanted = Goal::Steal;

    // Set before any goal is tried, because TryGoal fills in only the goal and its target or
    // point. An arrival time of -1 means not there yet; a leftover one would end the next goal
    // without the wait.
    deadline_ = Now() + 30.0;
    nextWalk_ = 0.0;
    arrivedAt_ = -1.0;
    target_.Reset();
    // The rolled goal when it can be pursued, else the first of the others that can; else a walk.
    if (wanted != Goal::Wander && TryGoal(wanted)) return;
    for (Goal other : {Goal::Buy, Goal::Collect, Goal::Steal, Goal::Sell, Goal::BuySteal, Goal::Lock})
        if (other != wanted && TryGoal(other)) return;
    goal_ = Goal::Wander;
    const auto waypoints = world_.engine.FindGameObjectsWithTag("WaypointBot");
    point_ = waypoints.empty() ? world_.PlayerBase().CollectPos()
                               : waypoints[static_cast<std::size_t>(random_.Range(0, static_cast<int>(waypoints.size())))]->transform().position();
}

// Takes the goal up if it can be pursued now. On false nothing has been changed, so the caller can
// go on to the next one.
bool EconomySimulation::TryGoal(Goal goal) {
    WarehouseControl& home = world_.PlayerBase();
    switch (goal) {
        case Goal::Buy:
        case Goal::BuySteal:
        case Goal::Sell:
        case Goal::Steal:
            if (FigureControl* figure = PickFigure(goal)) {
                goal_ = goal;
                // Kept as a handle because the figure may be gone before the player gets there;
                // Pursue then finds null.
                target_ = engine::MakeHandle(*figure);
                return true;
            }
            return false;
        case Goal::Collect: {
            // The slot with the most income waiting: of 0, 50 and 120 it is the one with 120. With
            // nothing to collect anywhere the goal is refused.
            const WarehouseSlot* richest = nullptr;
            for (const WarehouseSlot* slot : home.GetSlotsInUse())
                if (slot->IncomeValue() > 0 && (richest == nullptr || slot->IncomeValue() > richest->IncomeValue())) richest = slot;
            if (richest == nullptr) return false;
            goal_ = Goal::Collect;
            point_ = richest->transform().position();
            return true;
        }
        case Goal::Lock:
            if (home.IsLocked()) return false;
            goal_ = Goal::Lock;
            point_ = home.LockPosition();
            return true;
        default: return false;
    }
}

// One frame's work on the current goal. Setting the goal to None makes Decide choose anew in the
// next frame.
void EconomySimulation::Pursue() {
    ScriptedPlayer* player = world_.Player();
    switch (goal_) {
        case Goal::Buy:
        case Goal::BuySteal:
        case Goal::Sell:
        case Goal::Steal: {
            FigureControl* figure = target_.get();
            // The state the figure was picked in. If it has left that state, say because a bot
            // took it off the belt, the goal is given up instead of chased until the deadline.
            const FigureState wanted = goal_ == Goal::Buy ? FigureState::Conveyor
                                       : goal_ == Goal::BuySteal ? FigureState::Move
                                                                 : FigureState::InWarehouse;
            if (figure == nullptr || figure->GetFigureState() != wanted) {
                goal_ = Goal::None;
                return;
            }
            // Read anew each frame, since figures on the belt or on their way to a base move.
            const engine::Vector3 at = figure->transform().position();
            Walk(at);
            if (!Near(at, 1.3f)) return;
            player->Interact(*figure);
            ++report_.counts["interactions"];
            // One interaction ends the goal whether or not it had an effect. If it put a figure in
            // the player's hands, the next Decide turns that into CarryHome.
            goal_ = Goal::None;
            return;
        }
        case Goal::Collect:
        case Goal::Lock:
        case Goal::Wander: {
            Walk(point_);
            // Collecting and locking need the player close to the point itself, while a stroll may
            // end within one unit.
            if (!Near(point_, goal_ == Goal::Wander ? 1.0f : 0.3f)) return;
            // Stand a moment, so that a fixed step sees the player in the trigger.
            if (arrivedAt_ < 0.0) arrivedAt_ = Now();
            // At 60 frames a second this is about six frames of standing.
            if (Now() - arrivedAt_ >= 0.1) goal_ = Goal::None;
            return;
        }
        case Goal::CarryHome:
            // Has no end of its own: Decide drops the goal when the hands are empty or the
            // deadline has passed.
            Walk(world_.PlayerBase().CollectPos());
            return;
        case Goal::None: return;
    }
}

// --- the bots and the offers ---

void EconomySimulation::RivalsAct() {
    // Each event below has its own chance per frame: a rate of 1/10 per second is 1 in 600 frames,
    // so about once in ten seconds.
    const Manager::GameControl* control = Manager::GameControl::Global.get();
    if (control == nullptr) return;
    std::vector<WarehouseControl*> botBases;
    for (int index : control->IndexBaseBot())
        if (WarehouseControl* base = control->FindBaseByIndex(index)) botBases.push_back(base);
    if (botBases.empty()) return;
    // One bot base is drawn per frame and shared by all the events below, even if none of them
    // happens.
    WarehouseControl& someBot = *botBases[static_cast<std::size_t>(random_.Range(0, static_cast<int>(botBases.size())))];
    WarehouseControl& home = world_.PlayerBase();

    if (Chance(random_, 1.0 / 10.0)) {
        std::vector<FigureControl*> belt;
        for (FigureControl* figure : world_.Figures())
            if (figure->GetFigureState() == FigureState::Conveyor) belt.push_back(figure);
        if (!belt.empty())
            belt[static_cast<std::size_t>(random_.Range(0, static_cast<int>(belt.size())))]->TransferToRecord(
                someBot.BaseData(), someBot.IDwarehouse());
    }
    // Bots lock an empty base; a player shut in would only wait out the minute.
    if (Chance(random_, 1.0 / 40.0) && !someBot.IsLocked() && !someBot.HasIntruder()) someBot.LockBase();
    // The lock-offer screen's reward, as if an advert had been watched.
    if (Chance(random_, 1.0 / 120.0)) Observer::Instance().Notify(Tool::ObserverKey::LockOffer);
    // The chance is drawn first, so the generator advances whatever state the base is in. The sale
    // makes room only in a full base, and not while one of its figures is being stolen.
    if (Chance(random_, 1.0 / 5.0) && someBot.IsFullSlot() && !someBot.HasSlotStolen()) someBot.SellFigureLessValue();
    if (Chance(random_, 1.0 / 45.0)) {
        const auto& figures = world_.Catalogue().figureCollection.figures;
        const bool seated = home.ClaimFigure(figures[static_cast<std::size_t>(random_.Range(0, static_cast<int>(figures.size())))]);
        ++report_.counts[seated ? "offers claimed" : "offers refused, base full"];
    }
    // A theft needs an open home, a thief with free hands and a figure that nobody is stealing
    // yet.
    if (Chance(random_, 1.0 / 35.0) && !home.IsLocked()) {
        ScriptedBot* thief = world_.BotOf(someBot.IDwarehouse());
        std::vector<WarehouseSlot*> loot;
        for (WarehouseSlot* slot : home.GetSlotsInUse())
            if (!slot->IsStolen()) loot.push_back(slot);
        if (thief != nullptr && !thief->IsCarry() && !loot.empty()) {
            FigureControl* figure = loot[static_cast<std::size_t>(random_.Range(0, static_cast<int>(loot.size())))]->FigureControl();
            // The thief is put one unit from the figure, so the steal itself does not depend on a
            // walk there.
            thief->Teleport(figure->transform().position() + engine::Vector3{0.0f, 0.0f, 1.0f});
            thief->OnCarry(*figure);
            // A next walk of 0 makes BotsCarryHome send the thief off in this same call.
            botCarries_.push_back({engine::MakeHandle(*thief), Now() + 60.0, 0.0});
        }
    }
    BotsCarryHome();
}

void EconomySimulation::BotsCarryHome() {
    // Finished carries and vanished bots go first, which is what allows the loop below to use the
    // handles without a null test.
    std::erase_if(botCarries_, [](const BotCarry& carry) {
        const ScriptedBot* bot = carry.bot.get();
        return bot == nullptr || !bot->IsCarry();
    });
    for (BotCarry& carry : botCarries_) {
        ScriptedBot& bot = *carry.bot.get();
        WarehouseControl* home = bot.home();
        if (home == nullptr) continue;
        // A carry that has not ended after 60 s is dropped and the bot put back home. Its entry is
        // removed by the next call, which finds the hands empty.
        if (Now() > carry.deadline) {
            bot.DropCarry();
            bot.Teleport(home->CollectPos());
            ++report_.counts["bot carries dropped"];
            continue;
        }
        if (Now() >= carry.nextWalk) {
            // The walk order is repeated every second until the carry ends.
            carry.nextWalk = Now() + 1.0;
            bot.WalkTo(home->CollectPos());
        }
    }
}

// --- the reload ---

void EconomySimulation::Reload() {
    // Checks two things in turn: that saving and loading gives back the same record, and that the
    // reloaded scene seats the same figures in the same slots.
    Manager::SaveDataManager& profile = world_.Profile();
    const std::vector<std::string> before = RecordNames(profile.GetWarehouseData());
    profile.SaveData();
    profile.LoadData();
    const std::vector<std::string> stored = RecordNames(profile.GetWarehouseData());
    if (stored != before) report_.violations.push_back("the stored profile does not give back the base record");
    world_.engine.LoadScene(Scene::kGameSceneName);
    world_.Frame(kStep);
    world_.Frame(kStep);
    // The frames run here are outside Play's own loop, so their events are entered now.
    TallyTimeline();
    // The goal and the carries belong to characters and figures of the scene just replaced.
    goal_ = Goal::None;
    botCarries_.clear();
    ++report_.counts["reloads"];

    WarehouseControl& home = world_.PlayerBase();
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        const WarehouseSlot* slot = home.GetSlot(i);
        const FigureControl* figure = slot != nullptr ? slot->FigureControl() : nullptr;
        // A slot that is missing, empty or not in use reads as an empty name, which matches an
        // empty entry of the record. A figure one slot further on gives two violations, one for
        // each slot.
        const std::string seated = figure != nullptr && slot->InUse() ? figure->GetData()->name : "";
        if (seated != before[static_cast<std::size_t>(i)])
            report_.violations.push_back("after the reload slot " + std::to_string(i) + " seats '" + seated + "', the record held '" +
                                         before[static_cast<std::size_t>(i)] + "'");
    }
}

}  // namespace Game01::Scripts::Warehouse::Tests
