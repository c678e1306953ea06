/*
 * Checks who counts as an intruder in a base and how a steal ends when the thief comes home. The
 * fixture loads the game scene, then moves a scripted player or bot between open ground and the
 * bases. The tests read the result from the base's intruder list, both bases' records and slots,
 * and the analytics, toasts and timeline events the test world collected. The last, parameterised
 * test calls CompleteSteal directly and checks its early exits without any walking.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/testing/case_printer.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/steal_transfer.h"
#include "game/testing/bases_test_helpers.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/scripted_bot.h"
#include "game/testing/scripted_player.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace Game01::Scripts::Warehouse::Tests {
namespace {

using ::engine::testing::PrintTo;
using Figure::FigureControl;
using Figure::FigureState;

// The string_view is turned into a string so that it compares with the list's elements.
long Count(const std::vector<std::string>& list, std::string_view item) {
    return std::count(list.begin(), list.end(), std::string(item));
}

class BaseEntryTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadGame(); }

    WarehouseControl& Home() { return world.PlayerBase(); }
    // The draw gives at least three bot bases, so front() has an element to return.
    WarehouseControl& BotBase() { return world.Base(world.Control().IndexBaseBot().front()); }
    ScriptedPlayer& Player() { return *world.Player(); }
    ScriptedBot& Bot() { return *world.BotOf(BotBase().IDwarehouse()); }
    std::string Join(const WarehouseControl& base) { return "join_base_" + std::to_string(base.IDwarehouse()); }
    std::string Out(const WarehouseControl& base) { return "out_base_" + std::to_string(base.IDwarehouse()); }
    // The player walks out of its base onto open ground, then into `base`.
    void EnterBase(WarehouseControl& base) {
        // Going to open ground first makes a player who already stands in some base leave it, so
        // the step into the wanted base counts as a new entry.
        StandAt(world, OpenGround());
        StandAt(world, base.CollectPos());
    }
    // The player steals the figure of `base`'s slot 0 and carries it home.
    FigureControl* StealAndCarryHome(WarehouseControl& base) {
        EnterBase(base);
        FigureControl* figure = base.GetSlot(0)->FigureControl();
        // An empty slot gives null, which the caller's comparison with the expected figure turns
        // into a failed assertion instead of a crash here.
        if (figure == nullptr) return nullptr;
        Player().Interact(*figure);
        // Entering the own base is what ends the carry; no further call is needed to complete the
        // steal.
        EnterBase(Home());
        return figure;
    }

    // Declared before the world, so it is built first and destroyed last and outlives everything
    // in the world that may log.
    engine::CapturingLogSink log;
    BasesWorld world{BasesWorldOptions{5, RoundCatalogue(), {}}};
};

TEST_F(BaseEntryTest, PlayerInAnotherBaseIsAnIntruderAndInItsOwnNever) {
    // Drops what loading the scene recorded, so the analytics counts below cover only this walk.
    world.ClearRecords();
    EnterBase(BotBase());
    EXPECT_EQ(BotBase().TargetInBase(), (std::vector<engine::GameObject*>{&Player().gameObject()}));
    EXPECT_TRUE(Player().inWarehouse());
    StandAt(world, OpenGround());
    EXPECT_TRUE(BotBase().TargetInBase().empty());
    EXPECT_FALSE(Player().inWarehouse());
    StandAt(world, Home().CollectPos());
    // The own base sets the player's inWarehouse flag without listing the player as an intruder.
    EXPECT_FALSE(Home().IsIntruder(Player().gameObject()));
    EXPECT_TRUE(Home().TargetInBase().empty());
    EXPECT_TRUE(Player().inWarehouse());

    const std::vector<std::string> analytics = world.AnalyticsNames();
    EXPECT_EQ(Count(analytics, Join(BotBase())), 1);
    EXPECT_EQ(Count(analytics, Out(BotBase())), 1);
    // Entries of the own base are reported too.
    EXPECT_EQ(Count(analytics, Join(Home())), 1);
}

// Entries are counted per collider, not per character, so the list may hold the same player twice
// and each collider has to leave before the base is clear of it.
TEST_F(BaseEntryTest, TwoCollidersEnteringMakeTwoEntriesAndNeedTwoExits) {
    // A second body part of the player that the triggers see: a trigger on a kinematic body.
    engine::GameObject& reach = world.engine.CreateGameObject("Reach", &Player().transform());
    reach.SetTag("Player");
    reach.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    reach.AddComponent<engine::SphereCollider>(engine::Vector3{0.0f, 0.9f, 0.0f}, 0.4f).SetIsTrigger(true);
    world.ClearRecords();
    EnterBase(BotBase());
    EXPECT_EQ(BotBase().TargetInBase().size(), 2u);
    EXPECT_EQ(Count(world.AnalyticsNames(), Join(BotBase())), 2);
    StandAt(world, OpenGround());
    EXPECT_TRUE(BotBase().TargetInBase().empty());
    // One walk out produces two exit events, one for each collider that had entered.
    EXPECT_EQ(Count(world.AnalyticsNames(), Out(BotBase())), 2);
}

TEST_F(BaseEntryTest, RemovingAnIntruderTakesItsFirstEntryOnly) {
    engine::GameObject& a = world.engine.CreateGameObject("A");
    engine::GameObject& b = world.engine.CreateGameObject("B");
    WarehouseControl& base = BotBase();
    base.AddIntruder(a);
    base.AddIntruder(b);
    base.AddIntruder(a);
    EXPECT_TRUE(base.RemoveIntruder(a));
    // The list was a, b, a. Only the first a is erased and the order of the rest is kept, which
    // leaves b, a.
    EXPECT_EQ(base.TargetInBase(), (std::vector<engine::GameObject*>{&b, &a}));
    world.engine.Destroy(b);
    // A destroyed object drops off the list after a frame, without a RemoveIntruder call.
    world.Frame();
    EXPECT_EQ(base.TargetInBase(), (std::vector<engine::GameObject*>{&a}));
    // With b already gone from the list there is nothing to erase, and the false result says so.
    EXPECT_FALSE(base.RemoveIntruder(b));
}

TEST_F(BaseEntryTest, ABotIsAnIntruderElsewhereAndAtHomeOnlyFlagged) {
    ScriptedBot& bot = Bot();
    bot.Teleport(Home().CollectPos());
    // The entry is looked at after 0.1 s of simulated frames, not straight after the teleport.
    world.Run(0.1);
    EXPECT_TRUE(Home().IsIntruder(bot.gameObject()));
    EXPECT_EQ(bot.lastEntered(), &Home());
    EXPECT_TRUE(bot.inWarehouse());
    bot.Teleport(BotBase().CollectPos());
    world.Run(0.1);
    EXPECT_FALSE(Home().IsIntruder(bot.gameObject()));
    EXPECT_FALSE(BotBase().IsIntruder(bot.gameObject()));
    EXPECT_EQ(bot.lastEntered(), &BotBase());
    // Coming home with empty hands completes no steal, so the bot is not sent wandering again; the
    // test of a bot that carries a figure home expects 1 here.
    EXPECT_EQ(bot.wanderReturns(), 0);
}

TEST_F(BaseEntryTest, CarryingAFigureHomeMovesItIntoTheThiefsRecord) {
    FigureControl* loot = BotBase().GetSlot(0)->FigureControl();
    ASSERT_NE(loot, nullptr);
    // The entry is kept from before the steal, so the same reference can be looked for in the
    // thief's record afterwards.
    const Scriptable::FigureRef entry = loot->GetData();
    BotBase().GetSlot(0)->Collect();  // nothing left behind to muddle the check below
    world.ClearRecords();

    // The helper returns the figure it found in slot 0, so this also confirms that the stolen
    // figure is the one picked out above.
    ASSERT_EQ(StealAndCarryHome(BotBase()), loot);
    EXPECT_FALSE(Player().IsCarry());
    EXPECT_EQ(loot->GetFigureState(), FigureState::InWarehouse);
    EXPECT_EQ(loot->GetWarehouseControl(), &Home());
    EXPECT_EQ(loot->IndexInventory(), 0);
    EXPECT_EQ(Home().BaseData().ItemAt(0, 0), entry);
    EXPECT_EQ(Home().GetSlot(0)->FigureControl(), loot);
    // The victim must lose both its record entry and its slot. A figure left in both bases'
    // records would pass the checks on the home side and fail here.
    EXPECT_EQ(BotBase().BaseData().ItemAt(0, 0), nullptr);
    EXPECT_FALSE(BotBase().GetSlot(0)->InUse());
    EXPECT_EQ(Count(world.AnalyticsNames(), "steal_snorflet"), 1);
    EXPECT_EQ(Count(world.BusTopics(), "Steal"), 1);
    const auto steals = world.TimelineOf("steal");
    ASSERT_EQ(steals.size(), 1u);
    EXPECT_EQ(steals[0].fields["outcome"], "completed");
}

TEST_F(BaseEntryTest, ARecordFilledDuringTheCarryCancelsItAndMovesNothing) {
    FigureControl* loot = BotBase().GetSlot(0)->FigureControl();
    const Scriptable::FigureRef entry = loot->GetData();
    EnterBase(BotBase());
    Player().Interact(*loot);
    ASSERT_TRUE(Player().IsCarry());
    ASSERT_EQ(loot->GetFigureState(), FigureState::Stolen);
    // Ten claims arrive while the thief is on its way.
    while (!Home().BaseData().IsFull()) ASSERT_NE(Claim(Home(), world.Entry("Common0")), nullptr);
    // Copied once the record is full and before the thief arrives, so the comparison at the end
    // shows that the refused steal wrote nothing.
    const auto record = Home().BaseData().floors.front().slots;
    world.ClearRecords();
    EnterBase(Home());

    EXPECT_FALSE(Player().IsCarry());
    // The toast comes from the full branch of CompleteSteal, which shows it only when the
    // receiving base is the player's.
    EXPECT_EQ(world.Toasts(), (std::vector<std::string>{"Your warehouse is full!"}));
    EXPECT_EQ(loot->GetFigureState(), FigureState::InWarehouse);
    EXPECT_EQ(loot->GetWarehouseControl(), &BotBase());
    // The figure is back in slot 0 and its record entry is untouched, because the failed
    // reservation came before the victim was unsubscribed.
    EXPECT_EQ(BotBase().GetSlot(0)->FigureControl(), loot);
    EXPECT_EQ(BotBase().BaseData().ItemAt(0, 0), entry);
    EXPECT_EQ(Home().BaseData().floors.front().slots, record);
}

TEST_F(BaseEntryTest, ABotCarryingThePlayersFigureHomeCompletesTheStealAsItEnters) {
    FigureControl* mine = Claim(Home(), world.Entry("Legendary0"));
    ASSERT_NE(mine, nullptr);
    // Kept now, because after the steal the figure's index refers to a slot in the bot's base and
    // no longer to the one it left.
    const int slot = mine->IndexInventory();
    ScriptedBot& bot = Bot();
    bot.Teleport(Home().CollectPos());
    world.Run(0.1);
    bot.OnCarry(*mine);
    // Still earning while carried off.
    EXPECT_TRUE(Home().GetSlot(slot)->IsEarning());
    // The player's base reports the theft while it is under way, before the figure has changed
    // owner.
    EXPECT_TRUE(Home().HasSlotStolen());

    bot.Teleport(BotBase().CollectPos());
    world.Run(0.1);
    EXPECT_FALSE(bot.IsCarry());
    EXPECT_EQ(bot.wanderReturns(), 1);
    EXPECT_EQ(mine->GetWarehouseControl(), &BotBase());
    EXPECT_EQ(Home().BaseData().ItemAt(0, slot), nullptr);
    EXPECT_FALSE(Home().GetSlot(slot)->InUse());
    EXPECT_EQ(BotBase().GetSlot(mine->IndexInventory())->FigureControl(), mine);
    // A completed steal shows no toast, not even when the player is the victim.
    EXPECT_TRUE(world.Toasts().empty());
}

struct CompleteStealCase {
    const char* name;
    FigureState state;  // the figure's state when the carry ends
    bool sameBase;      // carried back into its own base
    StealOutcome expected;
};

// Takes the loaded scene from BaseEntryTest and adds the case parameter, so each case starts in a
// fresh world.
class CompleteStealGuards : public BaseEntryTest, public ::testing::WithParamInterface<CompleteStealCase> {};

TEST_P(CompleteStealGuards, MoveOnlyACarriedFigureIntoAnotherBase) {
    FigureControl* figure = BotBase().GetSlot(0)->FigureControl();
    // Figures start in state InWarehouse, so only the cases that need a carried figure change it,
    // and they do so without a thief holding it.
    if (GetParam().state == FigureState::Stolen) figure->Stolen();
    const auto homeRecord = Home().BaseData().floors.front().slots;
    WarehouseControl& thief = GetParam().sameBase ? BotBase() : Home();
    EXPECT_EQ(CompleteSteal(*figure, thief), GetParam().expected);
    // Both refused cases must look the same afterwards although they get there differently: the
    // figure that was not carried is left alone, while the one brought back goes from Stolen to
    // InWarehouse through CancelStolen.
    if (GetParam().expected != StealOutcome::Completed) {
        EXPECT_EQ(Home().BaseData().floors.front().slots, homeRecord);
        EXPECT_EQ(figure->GetWarehouseControl(), &BotBase());
        EXPECT_EQ(figure->GetFigureState(), FigureState::InWarehouse);
        EXPECT_EQ(BotBase().GetSlot(0)->FigureControl(), figure);
    }
}

// The result CancelledFull is not in this table, because it needs a filled record; the test that
// fills the record during a carry covers that path.
INSTANTIATE_TEST_SUITE_P(Cases, CompleteStealGuards,
                         ::testing::Values(CompleteStealCase{"Carried", FigureState::Stolen, false, StealOutcome::Completed},
                                           CompleteStealCase{"NotCarried", FigureState::InWarehouse, false, StealOutcome::NotCarried},
                                           CompleteStealCase{"BackHome", FigureState::Stolen, true, StealOutcome::NotCarried}),
                         CaseName{});

}  // namespace
}  // namespace Game01::Scripts::Warehouse::Tests
