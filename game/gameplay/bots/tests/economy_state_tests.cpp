// The economy states: buying a figure, escorting a rare one home, walking past the own slots,
// selling from a full base and locking the base.
#include "engine/testing/case_printer.h"
#include "game/gameplay/bots/tests/bot_fixture.h"

namespace Game01::Scripts::BotBehaviour::Tests {
namespace {

using ::engine::testing::PrintTo;
// Adds the steps of a purchase to BotTest. DecideOn makes the bot want a figure but does not move
// it; StandBy then brings it within taking distance. Tests of the walk itself leave StandBy out.
class BotEconomy : public BotTest {
protected:
    // A belt figure of `rarity` that the bot decides on, with the bot standing next to it.
    FigureControl& DecideOn(FigureRarity rarity, int index = 0) {
        FigureControl* figure = world.SpawnOnBelt(world.EntryOf(rarity, index));
        // Comes before SpawnFigure, because that call makes the bot decide. With a chance of 100
        // the outcome does not depend on the seed.
        bot->SetBotData(TuningWithChance(bot->BotData(), 100.0f));
        bot->SpawnFigure(*figure);
        return *figure;
    }
    // One metre to the side is well within the 2 m at which the bot takes a figure.
    void StandBy(const FigureControl& figure) { world.Teleport(*bot, figure.transform().position() + engine::Vector3{1.0f, 0.0f, 0.0f}); }
    // A negative index means that the figure has no record slot, and it is ruled out before ItemAt
    // is asked.
    bool InOwnRecord(const FigureControl& figure) const {
        return figure.IndexInventory() >= 0 && Own().BaseData().ItemAt(0, figure.IndexInventory()) == figure.GetData();
    }
};

// What a take within 2 m leads to, by rarity and record.
struct TakeCase {
    std::string name;
    FigureRarity rarity;
    // The record is filled up once the bot has decided: nine seated figures plus one reserved slot
    // make ten.
    bool recordFullAfterDecision;
    bool taken;
    // True for a taken figure rarer than Epic. An Epic is taken too but travels home alone, and a
    // refused Legendary leaves nothing to escort.
    bool escorts;
};

class BuyTake : public BotEconomy, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(BuyTake, TakesWithinTwoMetresAndEscortsOnlyAboveEpic) {
    const TakeCase& c = GetParam();
    world.FillBase(Own(), c.recordFullAfterDecision ? 9 : 3);
    FigureControl& figure = DecideOn(c.rarity);
    // The last record slot taken by a figure still on its way: the record is full, the slots not.
    if (c.recordFullAfterDecision) {
        ASSERT_GE(Own().ReserveRecordSlot(world.EntryOf(FigureRarity::Common)), 0);
    }
    StandBy(figure);
    // Long enough for the take, and short enough that a taken figure is still on its way home in
    // the Move state.
    world.Run(0.2);
    // Comparing with the case's flag lets the same lines check both outcomes: when `taken` is
    // false, the state, the owner and the record must all show that nothing happened.
    EXPECT_EQ(figure.GetFigureState() == FigureState::Move, c.taken);
    EXPECT_EQ(figure.GetWarehouseControl() == &Own(), c.taken);
    EXPECT_EQ(InOwnRecord(figure), c.taken);
    EXPECT_EQ(bot->FSM().IsCurrentState<BotProtectFigureState>(), c.escorts) << bot->CurrentStateName();
    EXPECT_EQ(bot->FSM().IsCurrentState<BotLocomotionState>(), !c.escorts) << bot->CurrentStateName();
    EXPECT_EQ(bot->WantToGetFigure(), c.escorts);
    if (!c.taken) {
        EXPECT_EQ(figure.GetFigureState(), FigureState::Conveyor) << "a full record takes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BuyTake,
                         ::testing::Values(TakeCase{"EpicGoesHomeAlone", FigureRarity::Epic, false, true, false},
                                           TakeCase{"LegendaryIsEscorted", FigureRarity::Legendary, false, true, true},
                                           TakeCase{"GodIsEscorted", FigureRarity::SnorfletGod, false, true, true},
                                           TakeCase{"FullRecordDropsThePurchase", FigureRarity::Legendary, true, false, false}),
                         CaseName());

TEST_F(BotEconomy, BuyFollowsTheRidingFigureAndReachesIt) {
    // StandBy is left out on purpose: the bot has to catch up with a figure that keeps moving on
    // the belt.
    FigureControl& figure = DecideOn(FigureRarity::Common);
    ASSERT_TRUE(RunUntilState<BotBuyState>(0.1));
    EXPECT_TRUE(world.RunUntil([&] { return figure.GetFigureState() == FigureState::Move; }, 25.0));
    EXPECT_EQ(figure.GetWarehouseControl(), &Own());
}

TEST_F(BotEconomy, BuyDropsATargetThatIsGoneOrStandingInABase) {
    FigureControl& gone = DecideOn(FigureRarity::Common);
    ASSERT_TRUE(RunUntilState<BotBuyState>(0.1));
    world.engine.Destroy(gone.gameObject());
    world.Run(0.1);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
    EXPECT_FALSE(bot->WantToGetFigure());

    FigureControl& seated = DecideOn(FigureRarity::Common, 1);
    // The state is set by hand, without seating the figure in any base, so the state alone has to
    // be enough for the bot to drop its target.
    seated.SetState(FigureState::InWarehouse);
    world.Run(0.1);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
    EXPECT_EQ(bot->FigTarget(), nullptr);
}

TEST_F(BotEconomy, AStaggerKeepsThePurchaseAndTheBotBuysOnAfterwards) {
    DecideOn(FigureRarity::Common);
    ASSERT_TRUE(RunUntilState<BotBuyState>(0.1));
    bot->Hit();
    // Outlasts the one-second stagger, after which the bot must be back at its purchase and not
    // wandering.
    world.Run(1.1);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotBuyState>()) << bot->CurrentStateName();
}

TEST_F(BotEconomy, EscortEndsWhenTheFigureArrives) {
    FigureControl& figure = DecideOn(FigureRarity::Legendary);
    StandBy(figure);
    ASSERT_TRUE(RunUntilState<BotProtectFigureState>(0.5));
    // It stays about the figure on its way home.
    for (int i = 0; i < 10; ++i) {
        world.Run(1.0);
        // The figure may get home before the ten checks are over, and from then on the distance to
        // the bot no longer matters.
        if (figure.GetFigureState() != FigureState::Move) break;
        EXPECT_LT(engine::Vector3::Distance(bot->Position(), figure.transform().position()), 6.0f);
    }
    ASSERT_TRUE(world.RunUntil([&] { return figure.GetFigureState() == FigureState::InWarehouse; }, 60.0));
    // The figure's arrival ended the run above; the bot gets one more frame to notice it and end
    // the escort.
    world.Frame();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
    EXPECT_FALSE(bot->WantToGetFigure());
}

TEST_F(BotEconomy, ALegendaryBoughtAwayIsTakenBackOnceThenGivenUp) {
    FigureControl& figure = DecideOn(FigureRarity::Legendary);
    StandBy(figure);
    ASSERT_TRUE(RunUntilState<BotProtectFigureState>(0.5));
    // Held by reference, so the later checks see the player's record as it is then and not a copy
    // from before the purchase.
    Manager::WarehouseData& playerRecord = PlayerBase().BaseData();
    const int playerIndex = PlayerBase().IDwarehouse();

    // The player buys it away: the bot goes back for it with a buy-steal.
    ASSERT_TRUE(figure.TransferToRecord(playerRecord, playerIndex));
    ASSERT_TRUE(RunUntilState<BotBuyState>(0.2));
    ASSERT_TRUE(RunUntilState<BotProtectFigureState>(20.0));
    EXPECT_EQ(figure.GetWarehouseControl(), &Own());
    EXPECT_TRUE(InOwnRecord(figure));
    // Both records are checked, since a take-back that merely added the figure to the bot's record
    // would leave it listed twice.
    EXPECT_TRUE(playerRecord.GetItemSlots(figure.GetData()).empty()) << "the player's record lost it";
    EXPECT_EQ(bot->CountTakebackFigure(), 0);

    // Taken away a second time: no take-back left.
    ASSERT_TRUE(figure.TransferToRecord(playerRecord, playerIndex));
    // With the count at 0 the same loss now ends in wandering, and the figure stays with the
    // player.
    world.Run(0.1);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
    EXPECT_EQ(figure.GetWarehouseControl(), &PlayerBase());
}

TEST_F(BotEconomy, EscortTurnsOnACharacterInRangeOnceTheCooldownIsOver) {
    FigureControl& figure = DecideOn(FigureRarity::Legendary);
    StandBy(figure);
    ASSERT_TRUE(RunUntilState<BotProtectFigureState>(0.5));
    // Of the 0.5 s, 0.3 s pass before the first check, so about 0.2 s remain and the escort goes
    // on. The 0.3 s allowed after that cover the rest.
    bot->Timers().cooldownAttack = 0.5f;
    BotControl& rival = Rival(bot->Position() + engine::Vector3{3.0f, 0.0f, 0.0f});
    world.Run(0.3);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotProtectFigureState>()) << "the cooldown still runs";
    // Both bots may have moved in the meantime, so the rival is put back at 3 m before the attack
    // is expected.
    world.Teleport(rival, bot->Position() + engine::Vector3{3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(RunUntilState<BotAttackState>(0.3));
}

TEST_F(BotEconomy, EscortOfAFigureThatIsDestroyedEnds) {
    FigureControl& figure = DecideOn(FigureRarity::Legendary);
    StandBy(figure);
    ASSERT_TRUE(RunUntilState<BotProtectFigureState>(0.5));
    world.engine.Destroy(figure.gameObject());
    world.Run(0.1);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
}

// Collect: with n occupied slots the bot reaches the first n - 1 and wanders when it sets off
// for the last.
struct CollectCase {
    std::string name;
    int figures;
};

class Collect : public BotEconomy, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(Collect, WalksPastAllButTheLastOccupiedSlotAndRollsTheNextCollect) {
    const int n = GetParam().figures;
    world.FillBase(Own(), n);
    std::vector<engine::Vector3> slots;
    // The positions are copied before the walk starts, in the order of the slots, so that
    // `reached` can be matched to them by index.
    for (const auto* slot : Own().GetSlotsInUse()) slots.push_back(slot->transform().position());
    bot->Timers().collectMoney = 0.0f;
    world.Frame();
    ASSERT_TRUE(bot->FSM().IsCurrentState<BotCollectMoneyState>());
    std::vector<bool> reached(slots.size(), false);
    engine::Vector3 lastGiven = bot->Agent()->destination();
    ASSERT_TRUE(world.RunUntil(
        [&] {
            for (std::size_t i = 0; i < slots.size(); ++i)
                if (engine::Vector3::Distance(bot->Position(), slots[i]) < 0.5f) reached[i] = true;
            // Noted just while the bot is collecting, because wandering gives the agent a
            // destination of its own and would overwrite the last slot's.
            if (bot->FSM().IsCurrentState<BotCollectMoneyState>()) lastGiven = bot->Agent()->destination();
            return bot->FSM().IsCurrentState<BotLocomotionState>();
        },
        40.0));
    // With three figures this checks slots 0 and 1; with one figure it checks none, as the single
    // slot is also the last.
    for (int i = 0; i + 1 < n; ++i) EXPECT_TRUE(reached[static_cast<std::size_t>(i)]) << "slot " << i;
    EXPECT_FALSE(reached.back()) << "the last slot is not waited for";
    // The last slot was given as a destination though it was not reached, which shows that the bot
    // set off for it before it went wandering.
    EXPECT_LT(engine::Vector3::Distance(lastGiven, slots.back()), 0.5f);
    EXPECT_GE(bot->TimeCollectMoney(), bot->BotData().timeCollectMoney.x);
    EXPECT_LE(bot->TimeCollectMoney(), bot->BotData().timeCollectMoney.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, Collect, ::testing::Values(CollectCase{"OneSlot", 1}, CollectCase{"ThreeSlots", 3}),
                         CaseName());

TEST_F(BotEconomy, SellEmptiesTheFirstSlotOfAFullBaseAndASecondSaleNeedsItFullAgain) {
    world.FillBase(Own(), 10);
    ASSERT_TRUE(RunUntilState<BotSellState>(0.1));
    ASSERT_TRUE(RunUntilState<BotLocomotionState>(40.0));
    EXPECT_LE(engine::Vector3::Distance(bot->Position(), Own().SellPos()), 1.5f);
    EXPECT_FALSE(Own().GetSlot(0)->InUse());
    EXPECT_EQ(Own().GetSlotsInUse().size(), 9u);
    // The sale has to clear the record as well as the slot, or the two would disagree about what
    // the base holds.
    EXPECT_EQ(Own().BaseData().ItemAt(0, 0), nullptr);
    // Nine figures are left, so a second in which the bot keeps wandering shows that a base with a
    // free slot starts no sale.
    world.Run(1.0);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
}

// A full base whose figure is carried off while the bot walks to sell, or stands at the sell
// point: it sells nothing and wanders again.
struct CarriedOffCase {
    std::string name;
    bool atTheSellPoint;
};

class SellWhileCarriedOff : public BotEconomy, public ::testing::WithParamInterface<CarriedOffCase> {};

TEST_P(SellWhileCarriedOff, SellsNothingAndWandersAgain) {
    world.FillBase(Own(), 10);
    ASSERT_TRUE(RunUntilState<BotSellState>(0.1));
    // Marks the figure as stolen without any carrier, which is enough for HasSlotStolen to hold.
    Own().GetSlot(3)->FigureControl()->Stolen();
    ASSERT_TRUE(Own().HasSlotStolen());
    if (GetParam().atTheSellPoint) world.Teleport(*bot, Own().SellPos());  // a few frames
    world.Frame();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
    // All ten still count: the slot of a stolen figure remains in use, so a lower number would
    // mean that something was sold.
    EXPECT_EQ(Own().GetSlotsInUse().size(), 10u);
    // The first slot is the one a sale would have emptied, as the test of a normal sale shows.
    EXPECT_NE(Own().BaseData().ItemAt(0, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SellWhileCarriedOff,
                         ::testing::Values(CarriedOffCase{"OnTheWay", false}, CarriedOffCase{"AtTheSellPoint", true}),
                         CaseName());

TEST_F(BotEconomy, LockWalksToThePadLocksAndRollsTheNextLock) {
    bot->Timers().goLockBase = 0.0f;
    ASSERT_TRUE(RunUntilState<BotLockBaseState>(0.1));
    ASSERT_TRUE(RunUntilState<BotLocomotionState>(40.0));
    EXPECT_TRUE(Own().IsLocked());
    EXPECT_LT(engine::Vector3::Distance(bot->Position(), Own().LockPosition()), 0.8f);
    // The next wait must lie within the range of the bot's data, both ends included.
    EXPECT_GE(bot->TimeGoLockBase(), bot->BotData().timeGoLockBase.x);
    EXPECT_LE(bot->TimeGoLockBase(), bot->BotData().timeGoLockBase.y);
}

TEST_F(BotEconomy, LockTurnsToDefenceWhileSomeoneIsInsideAndBackWhenTheyLeave) {
    bot->Timers().goLockBase = 0.0f;
    ASSERT_TRUE(RunUntilState<BotLockBaseState>(0.1));
    // The intruder appears while the bot is still on its way to the pad, so the walk has to be
    // broken off for the defence.
    BotControl& intruder = Rival(world.InsideBase(Own()));
    ASSERT_TRUE(Own().IsIntruder(intruder.gameObject()));
    ASSERT_TRUE(RunUntilState<BotAttackInBaseState>(0.2));
    world.Teleport(intruder, world.OutsideBase(Own()) + engine::Vector3{0.0f, 0.0f, 20.0f});
    // 1.5 s leaves room for the defence's one-second recheck before the bot turns back to locking.
    EXPECT_TRUE(RunUntilState<BotLockBaseState>(1.5));
}

}  // namespace
}  // namespace Game01::Scripts::BotBehaviour::Tests
