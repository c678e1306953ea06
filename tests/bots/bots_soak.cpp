/*
 * Runs the game headless with bots for a set time and reports what breaks its rules. RunBotSoak
 * builds a Soak, whose Run gives callbacks to the runner: registration attaches the timeline sink,
 * AfterLoad fills the player's base, and Check follows each frame. Check compares the economy, the
 * player's gold and record, and the bots' states with the rules and with what earlier frames left
 * behind. Violations, counts and a text timeline gather in one SoakReport, which Run moves out at
 * the end.
 */
#include "tests/bots/bots_soak.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/runner/headless_runner.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "game/data/save_data_manager.h"
#include "game/data/warehouse_data.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/states/bot_attack_in_base_state.h"
#include "game/gameplay/bots/states/bot_attack_state.h"
#include "game/gameplay/bots/states/bot_attack_thief_state.h"
#include "game/gameplay/bots/states/bot_buy_state.h"
#include "game/gameplay/bots/states/bot_collect_money_state.h"
#include "game/gameplay/bots/states/bot_go_steal_state.h"
#include "game/gameplay/bots/states/bot_hit_state.h"
#include "game/gameplay/bots/states/bot_lock_base_state.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"
#include "game/gameplay/bots/states/bot_panic_state.h"
#include "game/gameplay/bots/states/bot_protect_figure_state.h"
#include "game/gameplay/bots/states/bot_sell_state.h"
#include "game/gameplay/player/core/player_custom_control.h"
#include "tests/game/economy_invariants.h"

namespace Game01::Scripts::BotBehaviour::Tests {

namespace {

using Figure::FigureControl;
using Figure::FigureState;
using Manager::GameControl;
using Manager::SaveDataManager;
using Scriptable::FigureRef;
using Warehouse::WarehouseControl;

// At this many violations Violation stops adding and afterFrame returns false, so a fault that
// repeats every frame cannot flood the report.
constexpr std::size_t kMaxViolations = 20;
// No state lasts longer than this, unless the bot waits for something that may take longer.
constexpr double kLongestState = 300.0;
// A wander of this long covers at least kWanderDistance (its pauses last at most 3 s).
constexpr double kWanderSpell = 8.0;
constexpr float kWanderDistance = 1.0f;

// Keep the size in step with the list: one name too many does not compile, but one too few leaves
// an empty entry that would match an empty state name.
constexpr std::array<std::string_view, 12> kStates = {
    BotLocomotionState::kName, BotBuyState::kName,          BotSellState::kName,        BotCollectMoneyState::kName,
    BotLockBaseState::kName,   BotHitState::kName,          BotAttackState::kName,      BotProtectFigureState::kName,
    BotGoStealState::kName,    BotPanicState::kName,        BotAttackInBaseState::kName, BotAttackThiefState::kName};

// Copies the first floor's slots, empty ones included, so that a later frame can be compared slot
// by slot. A record without floors gives an empty list.
std::vector<FigureRef> RecordOf(const Manager::WarehouseData& record) {
    if (record.floors.empty()) return {};
    return {record.floors.front().slots.begin(), record.floors.front().slots.end()};
}

// Counts occupied slots on the first floor; a null entry is an empty slot.
int HeldFigures(const Manager::WarehouseData& record) {
    const std::vector<FigureRef> slots = RecordOf(record);
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const FigureRef& figure) { return figure != nullptr; }));
}

double GameSeconds(const engine::Engine& engine) { return static_cast<double>(engine.time().gameMicros()) / 1e6; }

// Waits that end only when someone else acts, so they may last any time: a robber at a slot whose
// figure has gone (until one is seated there again), and a bot defending its base while someone
// stays inside.
bool WaitsForOthers(const BotControl& bot) {
    // GetState finds the state whether or not it is running, so the current state is checked too.
    // A robber that already carries, or whose target can be taken, is not waiting and stays under
    // the time limit.
    if (const auto* steal = bot.FSM().GetState<BotGoStealState>(); steal != nullptr && bot.FSM().IsCurrentState<BotGoStealState>())
        return !bot.IsCarry() && !BotGoStealState::CanTakeFrom(steal->targetFigSlot());
    // With no base or no intruder left, nothing holds the bot in this state, and the limit applies
    // again.
    if (bot.FSM().IsCurrentState<BotAttackInBaseState>()) {
        const WarehouseControl* home = bot.BaseControl();
        return home != nullptr && home->HasIntruder();
    }
    return false;
}

// Keeps a long run's output to its summary; the error lines are only counted.
class QuietLog final : public engine::LogSink {
public:
    // The log keeps this object's address until the destructor takes it out, which is why copying
    // is disabled.
    QuietLog() { engine::log::AddSink(this); }
    ~QuietLog() override { engine::log::RemoveSink(this); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    void Write(engine::LogLevel level, std::string_view /*text*/) override {
        if (level >= engine::LogLevel::Error) ++errors;
    }
    int errors = 0;
};

class Soak {
public:
    explicit Soak(SoakOptions options) : options_(std::move(options)) {}

    SoakReport Run() {
        apps::RunOptions run;
        run.scene = apps::kGameSceneName;
        run.seconds = options_.seconds;
        run.stepSeconds = options_.step;
        // The draw of the bases takes the engine's first numbers: a seed with seven bot bases.
        run.seed = SevenBotSeed(options_.seed * 1000);
        run.scenarioText = options_.scenario;
        run.afterLoad = [this](engine::Engine& engine) { AfterLoad(engine); };
        // The frame is counted before Check runs, so the first check sees frame 1, which the
        // seating check relies on.
        run.afterFrame = [this](engine::Engine& engine) {
            ++report_.frames;
            Check(engine);
            return report_.violations.size() < kMaxViolations;
        };
        // The timeline is taken from the very start, scene load included.
        const auto registerGame = [this](engine::Engine& engine, apps::ActionRegistry& actions) {
            // Events collect in fresh_ until Check takes them, so those of the scene load arrive
            // together with the first frame's.
            engine.timeline().SetSink([this](const engine::TimelineEvent& event) { fresh_.push_back(event); });
            return apps::RegisterGame(engine, actions);
        };
        // Created just before the run, so the count holds errors logged while it is going on.
        QuietLog quiet;
        const apps::RunResult result = apps::RunHeadless(run, registerGame, nullptr);
        // The entry is added only if there were errors; a run without any has no such key.
        if (quiet.errors > 0) report_.counts["error lines"] = quiet.errors;
        // A failure without a text gets one here, so runError is set for every failed run.
        if (!result.ok) report_.runError = result.error.empty() ? "the run did not complete" : result.error;
        return std::move(report_);
    }

private:
    // What is remembered of one bot between frames. `since` is when its state began or its time
    // limit was last restarted, and `wandered` is the distance covered since the last change of
    // state.
    struct Track {
        // A handle instead of a pointer, so CheckBot can notice that the bot no longer exists.
        engine::Handle<BotControl> bot;
        std::string state;
        double since = 0.0;
        engine::Vector3 last;
        float wandered = 0.0f;
    };

    // Without a scenario nobody plays for the player, so gold must stay the same and figures may
    // leave the base only by theft.
    bool Idle() const { return options_.scenario.empty(); }

    void Violation(const engine::Engine& engine, const std::string& text) {
        if (report_.violations.size() < kMaxViolations)
            report_.violations.push_back("t=" + std::to_string(GameSeconds(engine)) + ": " + text);
    }

    // The player's figures go into the profile's base record, as a purchase writes them;
    // the base seats them when it starts, in the first frame.
    void AfterLoad(engine::Engine& engine) {
        const GameControl* control = GameControl::Global.get();
        SaveDataManager* profile = SaveDataManager::Global.get();
        WarehouseControl* home = control != nullptr ? control->GetPlayerBase() : nullptr;
        // home_ stays unset here, so each Check adds a violation as well: this one and those of 19
        // frames reach the cap of 20.
        if (home == nullptr || profile == nullptr) {
            Violation(engine, "the loaded scene has no player base or no profile owner");
            return;
        }
        home_ = engine::MakeHandle(*home);
        Manager::WarehouseData& record = profile->GetWarehouseData();
        const auto& figures = profile->catalogue().figureCollection.figures;
        // The record is counted anew on each turn because AddItem may refuse a figure with a
        // negative result. Refused figures are skipped and do not enter the collection. Figures
        // already in the record count: with 2 there and 5 wanted, 3 are added.
        for (std::size_t i = 0; i < figures.size() && HeldFigures(record) < options_.playerFigures; ++i)
            if (record.AddItem(figures[i]) >= 0) profile->AddCollection(figures[i]);
        profile->SaveData();
        // The starting values are taken after the figures are added, so the setup itself is not
        // reported as a change in the first frame.
        gold_ = profile->GetGold();
        record_ = RecordOf(record);
    }

    void Check(engine::Engine& engine) {
        // Taken before any early return, so events are counted even in a frame whose other checks
        // are skipped.
        const std::vector<engine::TimelineEvent> events = TakeTimeline();
        const WarehouseControl* home = home_.get();
        const SaveDataManager* profile = SaveDataManager::Global.get();
        if (home == nullptr || profile == nullptr) {
            Violation(engine, "the player's base or the profile owner is gone");
            return;
        }
        // Checked in the first frame alone, since later on steals and a scenario may change the
        // number. It also shows when AfterLoad could not place all the figures.
        if (report_.frames == 1 && static_cast<int>(home->GetSlotsInUse().size()) != options_.playerFigures)
            Violation(engine, "the player's base seats " + std::to_string(home->GetSlotsInUse().size()) + " figures at the start");
        CheckGold(engine, *profile);
        // A scenario may buy and sell, so the strict comparison of the record is for idle runs.
        if (Idle()) CheckIdleRecord(engine, *home, events);
        for (const std::string& problem : Warehouse::Tests::CheckEconomyInvariants(engine, Carriers(engine))) Violation(engine, problem);
        // Bots start at the first frame and take their first state 0.15 s later.
        if (GameSeconds(engine) < BotControl::kFirstStateDelay + 2.0 * options_.step) return;
        TrackBots(engine);
        for (auto& [index, track] : bots_) CheckBot(engine, track);
    }

    std::vector<engine::TimelineEvent> TakeTimeline() {
        // The exchange leaves fresh_ as an empty vector, ready for the next frame's events.
        std::vector<engine::TimelineEvent> events = std::exchange(fresh_, {});
        // This is -1 without a base, while the base fields below default to -2, so an event that
        // lacks the field is not taken for the player's.
        const int home = HomeIndex();
        for (const engine::TimelineEvent& event : events) {
            report_.timeline.push_back(std::to_string(event.frame) + " " + event.kind + " " + event.fields.dump());
            if (event.kind == "steal") ++report_.counts["steal " + event.fields.value("outcome", std::string())];
            else if (event.kind == "bot_buy" || event.kind == "lock") ++report_.counts[event.kind];
            else if (event.kind == "purchase" && event.fields.value("to", -2) == home) ++report_.counts["player purchase"];
            else if (event.kind == "income_collected" && event.fields.value("base", -2) == home && event.fields.value("amount", 0.0) > 0.0)
                ++report_.counts["player collect"];
            else if (event.kind == "sale" && event.fields.value("base", -2) == home) ++report_.counts["player sale"];
        }
        return events;
    }

    int HomeIndex() const {
        const WarehouseControl* home = home_.get();
        return home != nullptr ? home->IDwarehouse() : -1;
    }

    // The real player and bots; each says it carries exactly when it holds a figure.
    std::vector<Warehouse::Tests::CarrierView> Carriers(const engine::Engine& engine) {
        std::vector<Warehouse::Tests::CarrierView> carriers;
        const auto add = [&](const std::string& who, const engine::GameObject& body, int ownBase, bool carrying,
                             const FigureControl* figure) {
            // The carry flag and the held figure are kept apart in the game, so a mismatch either
            // way is reported. The view is added even then, and the economy check still sees the
            // figure.
            if (carrying != (figure != nullptr))
                Violation(engine, who + (carrying ? " carries without a figure" : " holds a figure without carrying"));
            carriers.push_back({&body, ownBase, figure});
        };
        // The player's base index comes from GameControl, so without it the player is left out.
        // For a bot, its own index serves as its base index.
        if (const GameControl* control = GameControl::Global.get())
            for (const Player::PlayerCustomControl* player : engine.FindObjectsOfType<Player::PlayerCustomControl>())
                add("the player", player->gameObject(), control->IndexBasePlayer(), player->IsCarry(), player->FigStolen());
        for (const BotControl* bot : engine.FindObjectsOfType<BotControl>())
            add("bot " + std::to_string(bot->IndexBot()), bot->gameObject(), bot->IndexBot(), bot->IsCarry(), bot->FigStolen());
        return carriers;
    }

    void CheckGold(const engine::Engine& engine, const SaveDataManager& profile) {
        const std::int64_t gold = profile.GetGold();
        if (gold < 0) Violation(engine, "gold " + std::to_string(gold) + " below zero");
        // In an idle run any change counts, gains included. Since gold_ follows the new value, one
        // change is reported once and not in every later frame.
        if (Idle() && gold != gold_)
            Violation(engine, "the idle player's gold went from " + std::to_string(gold_) + " to " + std::to_string(gold));
        gold_ = gold;
    }

    void CheckIdleRecord(const engine::Engine& engine, const WarehouseControl& home, const std::vector<engine::TimelineEvent>& events) {
        const std::vector<FigureRef> record = RecordOf(home.BaseData());
        int stolen = 0;
        // Counts this frame's completed steals from the player's base; other outcomes must leave
        // the record as it was.
        for (const engine::TimelineEvent& event : events)
            if (event.kind == "steal" && event.fields.value("outcome", std::string()) == "completed" &&
                event.fields.value("from", -1) == home.IDwarehouse())
                ++stolen;
        int lost = 0;
        // An emptied slot counts as a loss, but a different figure in a slot is a violation by
        // itself. If slot 2 empties with no steal in the same frame, the report says 1 figure lost
        // to 0 steals.
        for (std::size_t i = 0; i < record.size() && i < record_.size(); ++i) {
            if (record[i] == record_[i]) continue;
            if (record[i] != nullptr) Violation(engine, "the idle player's record slot " + std::to_string(i) + " gained a figure");
            else ++lost;
        }
        if (lost != stolen)
            Violation(engine, "the idle player's record lost " + std::to_string(lost) + " figures to " + std::to_string(stolen) + " steals");
        record_ = record;
    }

    void TrackBots(const engine::Engine& engine) {
        // The bots are collected once, in the first call that finds any. Bots that appear later
        // are not followed, while one that disappears is reported by CheckBot.
        if (bots_.empty()) {
            for (BotControl* bot : engine.FindObjectsOfType<BotControl>()) bots_[bot->IndexBot()].bot = engine::MakeHandle(*bot);
            report_.bots = static_cast<int>(bots_.size());
            // The starting position is stored so that the first distance is not measured from the
            // origin.
            for (auto& [index, track] : bots_)
                if (const BotControl* bot = track.bot.get()) track.last = bot->Position();
        }
    }

    void CheckBot(const engine::Engine& engine, Track& track) {
        const BotControl* bot = track.bot.get();
        if (bot == nullptr) {
            Violation(engine, "a bot is gone");
            return;
        }
        const double now = GameSeconds(engine);
        const std::string name = "bot " + std::to_string(bot->IndexBot());
        const std::string state(bot->CurrentStateName());
        const engine::Vector3 position = bot->Position();
        if (std::find(kStates.begin(), kStates.end(), state) == kStates.end()) Violation(engine, name + " is in no state");
        if (state != track.state) {
            // Judges the wander that has just ended, so one still going on when the run stops is
            // not judged. A wander of 10 s that covered 0.4 is reported; one of 6 s is too short
            // to tell.
            if (track.state == BotLocomotionState::kName && now - track.since > kWanderSpell && track.wandered < kWanderDistance)
                Violation(engine, name + " wandered " + std::to_string(now - track.since) + " s without moving");
            report_.timeline.push_back(std::to_string(engine.time().frameCount()) + " " + name + " " + state);
            ++report_.counts["state " + state];
            track.state = state;
            track.since = now;
            track.wandered = 0.0f;
        } else if (WaitsForOthers(*bot)) {
            // The clock restarts in every frame of the wait, so the limit counts from the end of
            // it.
            track.since = now;
        } else if (now - track.since > kLongestState) {
            Violation(engine, name + " stays in " + state + " for more than " + std::to_string(static_cast<int>(kLongestState)) + " s");
            // Restarting the clock spaces the reports: a bot stuck since 10 s is reported just
            // after 310 s and again after 610 s, not in each frame between.
            track.since = now;
        }
        // Adds up the path frame by frame instead of the distance from the start, so walking there
        // and back counts as moving.
        if (state == BotLocomotionState::kName) track.wandered += engine::Vector3::Distance(position, track.last);
        // Updated in every state, so a new wander does not include the way walked before it.
        track.last = position;
    }

    SoakOptions options_;
    SoakReport report_;
    std::vector<engine::TimelineEvent> fresh_;
    engine::Handle<WarehouseControl> home_;
    // Gold and record as the last check left them, the base for the next comparison.
    std::int64_t gold_ = 0;
    std::vector<FigureRef> record_;
    // Keyed by the bot's index, so bots are checked in the same order in every frame.
    std::map<int, Track> bots_;
};

}  // namespace

// Asks GameControl for a seed that draws the full number of bots, with `start` as the starting
// point. Run passes its option times 1000, so options 3 and 4 start at 3000 and 4000.
std::uint64_t SevenBotSeed(std::uint64_t start) { return GameControl::SeedDrawingBots(start, GameControl::kMaxBots); }

// Each call builds a new Soak, so no counts or baselines carry over from an earlier run.
SoakReport RunBotSoak(const SoakOptions& options) { return Soak(options).Run(); }

}  // namespace Game01::Scripts::BotBehaviour::Tests
