#include "tests/bots/bots_soak.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

#include "engine/kernel/engine.h"
#include "engine/math/random.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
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
#include "game/gameplay/bots/tests/bots_world.h"
#include "tests/game/economy_invariants.h"

namespace Game01::Scripts::BotBehaviour::Tests {

namespace {

using Figure::FigureControl;
using Figure::FigureState;
using Scriptable::FigureRef;

constexpr std::size_t kMaxViolations = 20;
constexpr int kPlayerFigures = 4;
// No state lasts longer than this.
constexpr double kLongestState = 300.0;
// A wander of this long covers at least kWanderDistance (its pauses last at most 3 s).
constexpr double kWanderSpell = 8.0;
constexpr float kWanderDistance = 1.0f;

constexpr std::array<std::string_view, 12> kStates = {
    BotLocomotionState::kName, BotBuyState::kName,          BotSellState::kName,        BotCollectMoneyState::kName,
    BotLockBaseState::kName,   BotHitState::kName,          BotAttackState::kName,      BotProtectFigureState::kName,
    BotGoStealState::kName,    BotPanicState::kName,        BotAttackInBaseState::kName, BotAttackThiefState::kName};

std::vector<FigureRef> RecordOf(const Warehouse::WarehouseControl& base) {
    const auto& floors = base.BaseData().floors;
    if (floors.empty()) return {};
    return {floors.front().slots.begin(), floors.front().slots.end()};
}

class Soak {
public:
    explicit Soak(const SoakOptions& options) : options_(options), world_(options.seed) {}

    SoakReport Run() {
        // The draw of the bases takes the engine's next numbers: a seed with seven bot bases.
        world_.engine.random().Seed(SevenBotSeed(options_.seed * 1000));
        world_.LoadGame();
        report_.bots = static_cast<int>(world_.Bots().size());
        Warehouse::WarehouseControl& home = world_.bases.PlayerBase();
        world_.FillBase(home, kPlayerFigures);
        world_.bases.ClearRecords();
        gold_ = world_.bases.Profile().GetGold();
        record_ = RecordOf(home);
        for (BotControl* bot : world_.Bots()) bots_.push_back(Track{engine::MakeHandle(*bot)});

        const auto frames = static_cast<std::int64_t>(options_.seconds / options_.step + 0.5);
        for (std::int64_t i = 0; i < frames && report_.violations.size() < kMaxViolations; ++i) {
            world_.Frame(options_.step);
            ++report_.frames;
            Check();
        }
        return std::move(report_);
    }

private:
    struct Track {
        engine::Handle<BotControl> bot;
        std::string state;
        double since = 0.0;
        engine::Vector3 last;
        float wandered = 0.0f;
    };

    double Now() const { return world_.engine.time().time(); }

    void Violation(const std::string& text) {
        if (report_.violations.size() < kMaxViolations) report_.violations.push_back("t=" + std::to_string(Now()) + ": " + text);
    }

    void Check() {
        const std::vector<engine::TimelineEvent> events = TakeTimeline();
        CheckPlayer(events);
        for (const std::string& problem : Warehouse::Tests::CheckEconomyInvariants(world_.bases))
            // The shared check knows the scripted carriers only; the bots' carry is checked below.
            if (problem.find("carrier") == std::string::npos) Violation(problem);
        CheckCarriers();
        for (Track& track : bots_) CheckBot(track);
    }

    std::vector<engine::TimelineEvent> TakeTimeline() {
        std::vector<engine::TimelineEvent>& all = world_.bases.timeline;
        std::vector<engine::TimelineEvent> fresh(all.begin(), all.end());
        all.clear();
        for (const engine::TimelineEvent& event : fresh) {
            report_.timeline.push_back(std::to_string(event.frame) + " " + event.kind + " " + event.fields.dump());
            if (event.kind == "steal") ++report_.counts["steal " + event.fields.value("outcome", std::string())];
            else if (event.kind == "bot_buy" || event.kind == "lock") ++report_.counts[event.kind];
        }
        return fresh;
    }

    void CheckPlayer(const std::vector<engine::TimelineEvent>& events) {
        const std::int64_t gold = world_.bases.Profile().GetGold();
        if (gold < 0) Violation("gold " + std::to_string(gold) + " below zero");
        if (gold != gold_) Violation("the idle player's gold went from " + std::to_string(gold_) + " to " + std::to_string(gold));
        gold_ = gold;

        const Warehouse::WarehouseControl& home = world_.bases.PlayerBase();
        const std::vector<FigureRef> record = RecordOf(home);
        int stolen = 0;
        for (const engine::TimelineEvent& event : events)
            if (event.kind == "steal" && event.fields.value("outcome", std::string()) == "completed" &&
                event.fields.value("from", -1) == home.IDwarehouse())
                ++stolen;
        int lost = 0;
        for (std::size_t i = 0; i < record.size() && i < record_.size(); ++i) {
            if (record[i] == record_[i]) continue;
            if (record[i] != nullptr) Violation("the idle player's record slot " + std::to_string(i) + " gained a figure");
            else ++lost;
        }
        if (lost != stolen)
            Violation("the idle player's record lost " + std::to_string(lost) + " figures to " + std::to_string(stolen) + " steals");
        record_ = record;
    }

    void CheckCarriers() {
        std::map<const FigureControl*, int> carriers;
        for (const Track& track : bots_)
            if (const BotControl* bot = track.bot.get(); bot != nullptr && bot->IsCarry()) {
                const FigureControl* figure = bot->FigStolen();
                if (figure == nullptr || figure->GetFigureState() != FigureState::Stolen)
                    Violation("bot " + std::to_string(bot->IndexBot()) + " carries no stolen figure");
                ++carriers[figure];
            }
        for (const FigureControl* figure : world_.bases.Figures())
            if (figure->GetFigureState() == FigureState::Stolen && carriers[figure] != 1)
                Violation("a stolen figure has " + std::to_string(carriers[figure]) + " carriers");
    }

    void CheckBot(Track& track) {
        const BotControl* bot = track.bot.get();
        if (bot == nullptr) {
            Violation("a bot is gone");
            return;
        }
        const std::string state(bot->CurrentStateName());
        const engine::Vector3 position = bot->Position();
        if (std::find(kStates.begin(), kStates.end(), state) == kStates.end()) Violation("bot " + std::to_string(bot->IndexBot()) + " is in no state");
        if (state != track.state) {
            if (track.state == BotLocomotionState::kName && Now() - track.since > kWanderSpell && track.wandered < kWanderDistance)
                Violation("bot " + std::to_string(bot->IndexBot()) + " wandered " + std::to_string(Now() - track.since) +
                          " s without moving");
            report_.timeline.push_back(std::to_string(world_.engine.time().frameCount()) + " bot " + std::to_string(bot->IndexBot()) + " " + state);
            ++report_.counts["state " + state];
            track.state = state;
            track.since = Now();
            track.wandered = 0.0f;
        } else if (Now() - track.since > kLongestState) {
            Violation("bot " + std::to_string(bot->IndexBot()) + " stays in " + state + " for more than 300 s");
            track.since = Now();
        }
        if (state == BotLocomotionState::kName) track.wandered += engine::Vector3::Distance(position, track.last);
        track.last = position;
    }

    SoakOptions options_;
    BotsWorld world_;
    SoakReport report_;
    std::int64_t gold_ = 0;
    std::vector<FigureRef> record_;
    std::vector<Track> bots_;
};

}  // namespace

std::uint64_t SevenBotSeed(std::uint64_t start) {
    for (std::uint64_t seed = start;; ++seed) {
        engine::Random random(seed);
        if (random.Range(Manager::GameControl::kMinBots, Manager::GameControl::kMaxBots + 1) == Manager::GameControl::kMaxBots)
            return seed;
    }
}

SoakReport RunBotSoak(const SoakOptions& options) { return Soak(options).Run(); }

}  // namespace Game01::Scripts::BotBehaviour::Tests
