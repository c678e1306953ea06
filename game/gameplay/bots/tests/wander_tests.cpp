// The wander state: the order of its activity rules, its pauses, its waypoints and what a
// "Steal" notice does to the three states that listen to it.
#include <functional>
#include <vector>

#include "engine/testing/case_printer.h"
#include "game/gameplay/bots/list_point_handle.h"
#include "game/gameplay/bots/tests/bot_fixture.h"

namespace Game01::Scripts::BotBehaviour::Tests {
namespace {

using ::engine::testing::PrintTo;
// The activity the bot should be in after one frame. WanderRules::Is ties each value to one state
// class, so a new value needs a case there too; without one, Is returns false and the row fails.
enum class Next { Wander, Buy, Lock, Collect, Sell, GoSteal };

// One row of the rule table. The rows fill these fields by position, so a field that is added or
// moved shifts the meaning of each row below. "PurchaseComesFirst", for example, reads as purchase
// pending, lock due, base not locked, collect due, 9 figures, none carried off, steal due.
struct RuleCase {
    std::string name;
    bool purchasePending = false;
    bool lockDue = false;
    bool baseLocked = false;
    bool collectDue = false;
    int figures = 4;           // seated in the own base
    // Needs figures above zero, because the test marks the figure in the first slot in use.
    bool oneCarriedOff = false;
    bool stealDue = false;
    Next expected = Next::Wander;
};

class WanderRules : public BotTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    bool Is(Next next) const {
        const FSM::StateMachine& fsm = bot->FSM();
        switch (next) {
            case Next::Wander: return fsm.IsCurrentState<BotLocomotionState>();
            case Next::Buy: return fsm.IsCurrentState<BotBuyState>();
            case Next::Lock: return fsm.IsCurrentState<BotLockBaseState>();
            case Next::Collect: return fsm.IsCurrentState<BotCollectMoneyState>();
            case Next::Sell: return fsm.IsCurrentState<BotSellState>();
            case Next::GoSteal: return fsm.IsCurrentState<BotGoStealState>();
        }
        // Reached when the value matches no case above; the expectation then fails instead of
        // passing by accident.
        return false;
    }
};

// Sets up the conditions a row asks for, lets the bot take one decision and compares the state it
// lands in. Several conditions may hold at once, and that is how a row shows which rule outranks
// the others.
TEST_P(WanderRules, TheFirstRuleThatAppliesChoosesTheNextActivity) {
    const RuleCase& c = GetParam();
    world.FillBase(Own(), c.figures);
    if (c.baseLocked) Own().LockBase();
    // Comes after FillBase, since front() needs at least one slot in use. The slot still counts as
    // in use while its figure is away.
    if (c.oneCarriedOff) Own().GetSlotsInUse().front()->FigureControl()->Stolen();
    if (c.purchasePending) {
        // The chance is raised to 100 before the figure is offered, so the purchase does not hang
        // on a random roll.
        bot->SetBotData(TuningWithChance(bot->BotData(), 100.0f));
        bot->SpawnFigure(*world.SpawnOnBelt(world.EntryOf(FigureRarity::Common)));
    }
    // A timer at zero makes its activity due on the next frame.
    if (c.lockDue) bot->Timers().goLockBase = 0.0f;
    if (c.collectDue) bot->Timers().collectMoney = 0.0f;
    if (c.stealDue) bot->Timers().goSteal = 0.0f;
    // Exactly one frame. A longer run could let the chosen activity end and another begin, which
    // would hide the rule that won.
    world.Frame();
    EXPECT_TRUE(Is(c.expected)) << "now in " << bot->CurrentStateName();
}

// Most rows leave a lower rule due as well, so a changed order shows up as the wrong state. With
// the lock due on a locked base the choice falls through to collecting. Ten figures lead to
// selling although the steal is due, but with one of the ten carried off the bot neither sells nor
// steals and goes on wandering.
INSTANTIATE_TEST_SUITE_P(
    Cases, WanderRules,
    ::testing::Values(
        RuleCase{"PurchaseComesFirst", true, true, false, true, 9, false, true, Next::Buy},
        RuleCase{"LockBeforeCollect", false, true, false, true, 4, false, true, Next::Lock},
        RuleCase{"LockedBaseIsNotLockedAgain", false, true, true, true, 4, false, false, Next::Collect},
        RuleCase{"CollectNeedsAFigureOnShow", false, false, false, true, 0, false, false, Next::Wander},
        RuleCase{"FullBaseSellsEvenWithTheStealDue", false, false, false, false, 10, false, true, Next::Sell},
        RuleCase{"OneCarriedOffNeitherSellsNorSteals", false, false, false, false, 10, true, true, Next::Wander},
        RuleCase{"StealWhenDue", false, false, false, false, 4, false, true, Next::GoSteal},
        RuleCase{"NothingDueKeepsWandering", false, false, false, false, 4, false, false, Next::Wander}),
    CaseName());

class Wander : public BotTest {};

TEST_F(Wander, NoBaseToRobRetriesTheStealInTwoSeconds) {
    // The own base stays open, so the null target below also shows that a bot does not choose its
    // own base.
    for (WarehouseControl* base : world.bases.Bases())
        if (base != &Own()) base->LockBase();
    bot->Timers().goSteal = 0.0f;
    world.Frame();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
    // Read straight after the deciding frame, before the new two seconds have begun to run down.
    EXPECT_NEAR(bot->TimeGoSteal(), 2.0f, 0.001f);
    EXPECT_EQ(bot->TargetBaseSteal(), nullptr);
}

TEST_F(Wander, TheRobbedBaseIsTheOnlyCandidateOrThePlayersInChanceStealUserPlusOneOfAHundred) {
    // Two candidates: the player's base and one other; the rest locked.
    WarehouseControl* other = VictimBase();
    world.FillBase(PlayerBase(), 3);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, &PlayerBase());
    // With exactly two bases open, the uniform pick is one in two, which the expected share below
    // relies on.
    for (WarehouseControl* base : world.bases.Bases())
        if (base != &Own() && base != other && base != &PlayerBase()) base->LockBase();
    int player = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        // The call stores its choice in the bot, where the next line reads it, so a failed draw
        // must end the test before an old target is counted again.
        ASSERT_TRUE(bot->GetRandomBaseTarget());
        if (bot->TargetBaseSteal() == &PlayerBase()) ++player;
    }
    // 41 of 100 outright, then one in two of the other 59.
    EXPECT_NEAR(static_cast<double>(player) / kDraws, 0.41 + 0.59 / 2.0, 0.03);
}

// The player's base is picked outright when chanceStealUser is at or above the seeded roll of
// 0..99; one below the roll, the uniform pick decides with a further roll.
struct StealChanceCase {
    std::string name;
    // Added to the predicted roll to give chanceStealUser: for a roll of 37, the value -1 sets the
    // chance to 36 and 0 sets it to 37.
    int chanceOverRoll;
    bool outright;
};

class PlayerStealChance : public BotTest, public ::testing::WithParamInterface<StealChanceCase> {};

// Predicts the bot's choice by making the same rolls on a copy of the engine's generator, then
// checks both the base chosen and the number of rolls used.
TEST_P(PlayerStealChance, PicksThePlayersBaseOutrightFromTheRollUp) {
    WarehouseControl* other = VictimBase();
    ASSERT_NE(other, nullptr);
    world.FillBase(PlayerBase(), 3);
    for (WarehouseControl* base : world.bases.Bases())
        if (base != &Own() && base != other && base != &PlayerBase()) base->LockBase();
    // The uniform pick is an index, so this list must keep the order of GetAllBase or the
    // predicted index would name the other base.
    std::vector<WarehouseControl*> candidates;  // in the game control's order
    for (const auto& handle : Control().GetAllBase())
        if (handle.get() == other || handle.get() == &PlayerBase()) candidates.push_back(handle.get());

    for (std::uint64_t seed : {3u, 11u, 29u, 41u}) {
        world.engine.random().Seed(seed);
        // The same rolls the bot makes: its next steal time, then the player's chance.
        engine::Random mirror = world.engine.random();
        // The result is dropped, but the roll must be made: it moves the copy on to the point
        // where the bot draws the player's chance.
        mirror.Range(bot->BotData().timeGoSteal.x, bot->BotData().timeGoSteal.y);
        const int roll = mirror.Range(0, 100);
        // The chance can be set only once the roll is known, which is why the copy runs ahead of
        // the bot.
        Scriptable::BotSO tuning = bot->BotData();
        tuning.chanceStealUser = static_cast<float>(roll + GetParam().chanceOverRoll);
        bot->SetBotData(tuning);
        WarehouseControl* expected = &PlayerBase();
        // The upper bound is exclusive, so this gives index 0 or 1. It is drawn just for the row
        // that is not outright, as the bot makes no third roll when the player's base is picked
        // directly.
        if (!GetParam().outright) expected = candidates[static_cast<std::size_t>(mirror.Range(0, 2))];

        ASSERT_TRUE(bot->GetRandomBaseTarget());
        EXPECT_EQ(bot->TargetBaseSteal(), expected) << "seed " << seed << ", roll " << roll;
        // Equal next values mean both generators stand at the same place; one roll too many or too
        // few on either side would set them apart.
        EXPECT_EQ(world.engine.random().NextBits(), mirror.NextBits()) << "seed " << seed << ": rolls made";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerStealChance,
                         ::testing::Values(StealChanceCase{"AtTheRoll", 0, true}, StealChanceCase{"AboveTheRoll", 1, true},
                                           StealChanceCase{"OneBelowTheRoll", -1, false}),
                         CaseName());

TEST_F(Wander, ReachingAWaypointPausesOneToThreeSecondsInOneOfFiveArrivals) {
    const auto* wander = bot->FSM().GetState<BotLocomotionState>();
    ASSERT_NE(wander->listPointHandle(), nullptr);
    // Not each arrival brings a pause, so the limit leaves time for many waypoints.
    ASSERT_TRUE(world.RunUntil([&] { return wander->isWaiting(); }, 120.0));
    EXPECT_TRUE(bot->Agent()->isStopped());
    EXPECT_FLOAT_EQ(SpeedParameter(), 0.0f);
    const double start = world.engine.time().time();
    ASSERT_TRUE(world.RunUntil([&] { return !wander->isWaiting(); }, 3.5));
    const double paused = world.engine.time().time() - start;
    // The bounds are one and three seconds, widened by 0.05 s because the start and the end are
    // seen only at frame steps.
    EXPECT_GE(paused, 0.95);
    EXPECT_LE(paused, 3.05);
    EXPECT_FALSE(bot->Agent()->isStopped());
}

TEST_F(Wander, LeavingDuringAPauseWalksToTheNewDestinationAtOnce) {
    const auto* wander = bot->FSM().GetState<BotLocomotionState>();
    ASSERT_TRUE(world.RunUntil([&] { return wander->isWaiting(); }, 120.0));
    // Makes the lock rule due in the middle of the pause, while the agent is stopped. The state
    // change has to release the agent, or the bot would stand still in its new activity.
    bot->Timers().goLockBase = 0.0f;
    world.Frame();
    ASSERT_TRUE(bot->FSM().IsCurrentState<BotLockBaseState>());
    EXPECT_FALSE(wander->isWaiting());
    EXPECT_FALSE(bot->Agent()->isStopped());
    EXPECT_FLOAT_EQ(SpeedParameter(), 1.0f);
    const engine::Vector3 before = bot->Position();
    world.Run(0.5);
    EXPECT_GT(engine::Vector3::Distance(before, bot->Position()), 1.0f);
    EXPECT_FALSE(wander->isWaiting()) << "the cancelled pause never comes back";
}

// No waypoint list, or one without points: the line each frame, and the bot stands.
struct NoPointsCase {
    std::string name;
    // Runs after the fixture has built the world, so it takes away waypoints that were there
    // before.
    std::function<void(BotsWorld&, BotControl&)> breakList;
};

class WanderWithoutWaypoints : public BotTest, public ::testing::WithParamInterface<NoPointsCase> {};

TEST_P(WanderWithoutWaypoints, LogsNoListPointEveryFrameAndStandsStill) {
    GetParam().breakList(world, *bot);
    // This frame runs before the log is cleared, so the count below covers just the ten frames
    // that follow.
    world.Frame();
    // The lock is due, so still being in the wander state shows that the rules are skipped, not
    // that there was nothing to do.
    bot->Timers().goLockBase = 0.0f;
    world.log.Clear();
    world.Run(10 * BotsWorld::kFrame);
    EXPECT_GE(Count(engine::LogLevel::Error, "No List Point"), 10);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>()) << "no activity rule runs either";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WanderWithoutWaypoints,
    ::testing::Values(NoPointsCase{"NoTaggedObject",
                                   [](BotsWorld& world, BotControl&) {
                                       for (engine::GameObject* marker : world.engine.FindGameObjectsWithTag("WaypointBot"))
                                           world.engine.Destroy(*marker);
                                   }},
                      NoPointsCase{"EmptyList",
                                   [](BotsWorld&, BotControl& who) {
                                       // The handle stays valid here and only its points go,
                                       // unlike the other row, where the tagged objects themselves
                                       // are destroyed.
                                       who.FSM().GetState<BotLocomotionState>()->listPointHandle()->points.clear();
                                   }}),
    CaseName());

// A "Steal" notice, about a figure of the own base or of another base, in each listening state.
enum class Listener { Wander, Buy, Collect };
struct StealCase {
    std::string name;
    Listener state;
    bool ownFigure;
    bool chases;
};

class StealNoticeReaction : public BotTest, public ::testing::WithParamInterface<StealCase> {};

// Brings the bot into the listening state, publishes one notice and looks at the reaction. Wander
// needs no preparation, as the bot is already in it.
TEST_P(StealNoticeReaction, OnlyAFigureOfTheOwnBaseStartsAChase) {
    const StealCase& c = GetParam();
    // Gives the own base a figure for the notice to name, and for the collect rule, which needs
    // one on show.
    world.FillBase(Own(), 4);
    if (c.state == Listener::Buy) {
        bot->SetBotData(TuningWithChance(bot->BotData(), 100.0f));
        bot->SpawnFigure(*world.SpawnOnBelt(world.EntryOf(FigureRarity::Common)));
        world.Frame();
        ASSERT_TRUE(bot->FSM().IsCurrentState<BotBuyState>());
    } else if (c.state == Listener::Collect) {
        bot->Timers().collectMoney = 0.0f;
        world.Frame();
        ASSERT_TRUE(bot->FSM().IsCurrentState<BotCollectMoneyState>());
    }
    WarehouseControl* other = VictimBase();
    ASSERT_NE(other, nullptr);
    FigureControl* figure = (c.ownFigure ? Own() : *other).GetSlotsInUse().front()->FigureControl();
    engine::GameObject& thief = world.OtherBot(*bot).gameObject();
    PublishSteal(*figure, thief);
    // No frame runs after the notice, so the chase must begin while the notice is being handled.
    EXPECT_EQ(bot->FSM().IsCurrentState<BotAttackThiefState>(), c.chases) << bot->CurrentStateName();
    if (c.chases) {
        EXPECT_EQ(bot->TargetThief(), &thief);
    }
    if (c.state == Listener::Buy) {
        EXPECT_FALSE(bot->WantToGetFigure()) << "any steal cancels a pending purchase";
        if (!c.chases) {
            EXPECT_TRUE(bot->FSM().IsCurrentState<BotBuyState>());
            // The notice about another base's figure cancels the purchase but leaves the state as
            // it is; the buy state goes back to wandering on its next frame.
            world.Frame();
            EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StealNoticeReaction,
                         ::testing::Values(StealCase{"WanderOwn", Listener::Wander, true, true},
                                           StealCase{"WanderOther", Listener::Wander, false, false},
                                           StealCase{"BuyOwn", Listener::Buy, true, true},
                                           StealCase{"BuyOther", Listener::Buy, false, false},
                                           StealCase{"CollectOwn", Listener::Collect, true, true},
                                           StealCase{"CollectOther", Listener::Collect, false, false}),
                         CaseName());

// Gives a carrying bot three reasons to leave the wander state: a lock that is due, a steal that
// is due and a theft from its own base. It must ignore them all and walk to the lock position of
// its own base.
TEST_F(Wander, ACarrierIgnoresActivitiesAndChasesAndHeadsHome) {
    world.FillBase(Own(), 4);
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    bot->OnCarry(*victim->GetSlotsInUse().front()->FigureControl());
    bot->Timers().goLockBase = 0.0f;
    bot->Timers().goSteal = 0.0f;
    PublishSteal(*Own().GetSlotsInUse().front()->FigureControl(), world.OtherBot(*bot).gameObject());
    world.Frame();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>()) << bot->CurrentStateName();
    EXPECT_LT(engine::Vector3::Distance(bot->Agent()->destination(), Own().LockPosition()), 0.5f);
}

}  // namespace
}  // namespace Game01::Scripts::BotBehaviour::Tests
