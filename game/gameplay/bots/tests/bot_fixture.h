/*
 * Builds a loaded world, picks one bot and leaves it wandering, so a test can change one condition
 * and watch what follows. SetUp does this through the BotsWorld member: load, pick the bot, switch
 * off the other bots and the belt, then push the countdowns out. The helpers read that world and
 * bot, so they work only after SetUp has run. Some also advance time: Rival and RunUntilState run
 * frames, while the accessors and Count only look.
 */
#pragma once
// The fixture of the bots' tests in the game world: one bot that acts (the others stand switched
// off and the belt is stopped), with its timers pushed far out so that only what a test sets up
// happens, and small steps the tests share.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/testing/bases_test_helpers.h"
#include "game/testing/scripted_player.h"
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
#include "game/gameplay/bots/tests/bots_world.h"

namespace Game01::Scripts::BotBehaviour::Tests {

using Figure::FigureControl;
using Figure::FigureState;
using Scriptable::FigureRarity;
using Warehouse::WarehouseControl;
using Warehouse::Tests::CaseName;

// In seconds. A test that wants an activity sets that one timer low again and leaves the others
// here.
inline constexpr float kFar = 1000.0f;

// Tuning with every purchase chance at `chance` percent.
inline Scriptable::BotSO TuningWithChance(const Scriptable::BotSO& base, float chance) {
    // Works on a copy, so the tuning passed in stays as it was. The six entries are the purchase
    // chances by rarity, in percent: 100 forces a purchase, and a negative value makes the roll
    // fail.
    Scriptable::BotSO tuning = base;
    tuning.figureProbability = {chance, chance, chance, chance, chance, chance};
    return tuning;
}

// Tests derive an empty class from this to group themselves under their own suite name.
class BotTest : public ::testing::Test {
protected:
    explicit BotTest(std::uint64_t seed = 5) : world(seed) {}

    void SetUp() override {
        // Runs past the first-state delay, which is why the bot can be expected to wander at the
        // end of SetUp.
        world.LoadGame();
        bot = &world.FirstBot();
        // Isolate runs a frame of its own, so the bot still counts down its rolled timers once
        // before Quiet overwrites them.
        world.Isolate(*bot);
        Quiet(*bot);
        ASSERT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
    }

    // Every countdown far out: the bot only wanders.
    static void Quiet(BotControl& who) {
        // The attack cooldown is left alone; a test that depends on it sets it itself.
        who.Timers().collectMoney = kFar;
        who.Timers().goLockBase = kFar;
        who.Timers().goSteal = kFar;
    }

    WarehouseControl& Own() const { return world.BaseOf(*bot); }
    Manager::GameControl& Control() const { return world.bases.Control(); }
    WarehouseControl& PlayerBase() const { return world.bases.PlayerBase(); }
    Warehouse::Tests::ScriptedPlayer& Player() const { return *world.bases.Player(); }

    // Another bot, switched on or not, standing at `point`.
    BotControl& Rival(engine::Vector3 point) {
        // Teleport runs 0.05 s, so the bot under test moves on a little as well. Set up anything
        // sensitive to time after this call.
        BotControl& rival = world.OtherBot(*bot);
        world.Teleport(rival, point);
        return rival;
    }

    // The first other bot's base that has a figure on show.
    WarehouseControl* VictimBase() const {
        // Goes in the order of the bot base indexes. The result is null when no other bot base
        // shows a figure, so callers assert on it before use.
        for (int index : Control().IndexBaseBot())
            if (WarehouseControl* base = &world.bases.Base(index); base != &Own() && base->IsHaveFigure()) return base;
        return nullptr;
    }

    static void PublishSteal(FigureControl& figure, engine::GameObject& thief) {
        // Builds the payload in the form the steal handlers read: the figure as a component handle
        // and the thief as an object handle. Nothing is actually stolen; only the notice goes out.
        const StealNotice notice{engine::MakeHandle(figure).As<engine::Component>(), thief.handle()};
        Observer::Instance().Notify(Tool::ObserverKey::Steal, notice);
    }

    template <class State>
    bool RunUntilState(double seconds) {
        // The state is looked at after a frame, not before the first one, so at least one frame
        // runs even if the bot is already in State. A state entered and left within one frame goes
        // unnoticed.
        return world.RunUntil([this] { return bot->FSM().IsCurrentState<State>(); }, seconds);
    }

    float AgentSpeed() const { return bot->Agent()->speed(); }
    float SpeedParameter() const { return bot->Animator()->GetFloat("Speed"); }
    float CarryWeight() const { return bot->Animator()->GetLayerWeight(BotControl::kCarryLayer); }
    std::size_t CarryCopies() const { return bot->parts().carryObj->transform().childCount(); }
    int Count(engine::LogLevel level, std::string_view text) const {
        // Counts lines whose level and whole text match; a line that merely contains the text
        // doesn't count.
        int count = 0;
        for (const engine::LogLine& line : world.log.lines())
            if (line.level == level && line.text == text) ++count;
        return count;
    }

    BotsWorld world;
    // Points into the world and is null until SetUp. A test that destroys the bot must not use it
    // afterwards.
    BotControl* bot = nullptr;
};

}  // namespace Game01::Scripts::BotBehaviour::Tests
