// The conflict states: robbing a base and carrying the figure home, the stagger, the panic in a
// locked base, the thief chase, the base defence and the escort's attack, with the swing they
// share.
#include <set>

#include "engine/testing/case_printer.h"
#include "game/testing/scripted_player.h"
#include "game/gameplay/bots/tests/bot_fixture.h"

namespace Game01::Scripts::BotBehaviour::Tests {
namespace {

using ::engine::testing::PrintTo;
// Adds to BotTest the steps these tests share: forcing a robbery, checking that a record holds a
// figure, and staggering the bot. StaggerEnd, ThiefChase and EscortAttack derive from it, so a
// change to a helper reaches them too.
class BotConflict : public BotTest {
protected:
    // Leaves `victim` the only base the bot may rob, and sends the bot there.
    void SendToRob(WarehouseControl& victim) {
        // Locking the rest leaves the choice of target with one open candidate, which is what lets
        // the last check below name the victim.
        for (WarehouseControl* base : world.bases.Bases())
            if (base != &Own() && base != &victim) base->LockBase();
        bot->Timers().goSteal = 0.0f;
        // The timer was set to zero so that the robbery is due at once. A fatal ASSERT needs a
        // function that returns void, and on failure it leaves just this helper, not the calling
        // test.
        ASSERT_TRUE(RunUntilState<BotGoStealState>(0.1));
        ASSERT_EQ(bot->TargetBaseSteal(), &victim);
    }
    // Needs at least one slot in use, since front() of an empty list is undefined. Tests that
    // cannot count on that call FillBase first.
    FigureControl* FirstOnShow(const WarehouseControl& base) const { return base.GetSlotsInUse().front()->FigureControl(); }
    // The index is tested first so that a figure without a record slot (a negative index) does not
    // reach ItemAt. The record stores catalogue entries, not figure objects, so the match is by
    // kind at the figure's own index.
    bool Holds(const WarehouseControl& base, const FigureControl& figure) const {
        return figure.IndexInventory() >= 0 && base.BaseData().ItemAt(0, figure.IndexInventory()) == figure.GetData();
    }
    // The state is checked without running a frame: Hit() has to switch it during the call.
    void Stagger() {
        bot->Hit();
        ASSERT_TRUE(bot->FSM().IsCurrentState<BotHitState>());
    }
};

TEST_F(BotConflict, ARobberyCarriesTheFirstFigureHomeAtSixTenthsOfTheSpeed) {
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    FigureControl* figure = FirstOnShow(*victim);
    SendToRob(*victim);
    // Drops what was recorded before the robbery, so that the one "Steal" topic and the empty
    // toast list below speak of this theft alone.
    world.bases.ClearRecords();
    ASSERT_TRUE(world.RunUntil([&] { return bot->IsCarry(); }, 30.0));
    Quiet(*bot);
    EXPECT_EQ(bot->FigStolen(), figure);
    EXPECT_EQ(figure->GetFigureState(), FigureState::Stolen);
    EXPECT_FALSE(figure->modelShown());
    EXPECT_FLOAT_EQ(AgentSpeed(), bot->BotData().speed * 0.6f);
    EXPECT_EQ(CarryCopies(), 1u);
    // Speed and the carried copy are checked on the frame of the theft, while the carry weight is
    // read after one more frame. The same order is kept when the carrying ends.
    world.Frame();
    EXPECT_FLOAT_EQ(CarryWeight(), 1.0f);
    const std::vector<std::string> topics = world.bases.BusTopics();
    EXPECT_EQ(std::count(topics.begin(), topics.end(), "Steal"), 1);
    EXPECT_TRUE(world.bases.Toasts().empty()) << "only the player's figures are announced";

    // A drop after a hit ends the carrying as well, so the end alone proves no delivery. The
    // owner, the state and the record checked next do.
    ASSERT_TRUE(world.RunUntil([&] { return !bot->IsCarry(); }, 40.0));
    EXPECT_EQ(figure->GetWarehouseControl(), &Own());
    EXPECT_EQ(figure->GetFigureState(), FigureState::InWarehouse);
    EXPECT_TRUE(Holds(Own(), *figure));
    EXPECT_TRUE(victim->BaseData().GetItemSlots(figure->GetData()).size() <
                    static_cast<std::size_t>(1 + std::count(victim->BaseData().floors.front().slots.begin(),
                                                            victim->BaseData().floors.front().slots.end(), figure->GetData())) ||
                !Holds(*victim, *figure));
    EXPECT_FLOAT_EQ(AgentSpeed(), bot->BotData().speed);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>()) << bot->CurrentStateName();
    world.Frame();
    EXPECT_FLOAT_EQ(CarryWeight(), 0.0f);
}

TEST_F(BotConflict, RobbingThePlayerShowsTheToastWithBothNamesInRed) {
    // Gives the player's base figures on show, because FirstOnShow needs an occupied slot.
    world.FillBase(PlayerBase(), 2);
    FigureControl* figure = FirstOnShow(PlayerBase());
    SendToRob(PlayerBase());
    world.bases.ClearRecords();
    ASSERT_TRUE(world.RunUntil([&] { return bot->IsCarry(); }, 30.0));
    // The whole list is compared, so a second toast fails the test just as a changed word or
    // colour tag would.
    EXPECT_EQ(world.bases.Toasts(), (std::vector<std::string>{"<color=red>" + Own().NameBot() + "</color> has stole your <color=red>" +
                                                              figure->GetData()->figureName + "</color>!"}));
}

TEST_F(BotConflict, AStealIntoAFullRecordIsCancelledAsIfTheBotWasHit) {
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    FigureControl* figure = FirstOnShow(*victim);
    // Remembered before the theft, because the cancelled steal has to put the figure back into
    // this very slot and not just any free one.
    const int victimSlot = figure->IndexInventory();
    SendToRob(*victim);
    ASSERT_TRUE(world.RunUntil([&] { return bot->IsCarry(); }, 30.0));
    // The own base is filled after the figure is in hand. The robbery thus starts with room in the
    // record, and the refusal comes on delivery.
    world.FillBase(Own(), 10);
    ASSERT_TRUE(world.RunUntil([&] { return !bot->IsCarry(); }, 40.0));
    EXPECT_EQ(figure->GetWarehouseControl(), victim);
    EXPECT_EQ(figure->GetFigureState(), FigureState::InWarehouse);
    EXPECT_EQ(figure->IndexInventory(), victimSlot);
    EXPECT_TRUE(Holds(*victim, *figure));
    EXPECT_EQ(victim->GetSlot(victimSlot)->FigureControl(), figure);
    // Still ten: the refused figure neither pushed out a seated one nor was added to them.
    EXPECT_EQ(Own().GetSlotsInUse().size(), 10u);
    EXPECT_FLOAT_EQ(AgentSpeed(), bot->BotData().speed);
    EXPECT_EQ(CarryCopies(), 0u);
}

TEST_F(BotConflict, ACarrierRefusesASecondFigure) {
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    world.FillBase(*victim, 3);
    FigureControl* first = victim->GetSlotsInUse()[0]->FigureControl();
    FigureControl* second = victim->GetSlotsInUse()[1]->FigureControl();
    // OnCarry is called directly, which skips the walk and puts the bot into the carrying state at
    // once. Clearing the log afterwards ties the warning to the second call.
    bot->OnCarry(*first);
    world.log.Clear();
    bot->OnCarry(*second);
    EXPECT_EQ(bot->FigStolen(), first);
    EXPECT_EQ(second->GetFigureState(), FigureState::InWarehouse);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "already carries a figure"));
    // Nor does it set off to rob again.
    bot->Timers().goSteal = 0.0f;
    // No frame runs between this call and the check, so the robbing state has to turn the carrier
    // away while it is being entered.
    bot->FSM().ChangeState<BotGoStealState>();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
}

TEST_F(BotConflict, ASlotEmptiedBeforeTheBotArrivesSendsItWandering) {
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    SendToRob(*victim);
    // The slot is taken from the state itself, so the sale empties the one the bot has really
    // chosen, whichever that is.
    bot->FSM().GetState<BotGoStealState>()->targetFigSlot()->SellFigure();
    world.Frame();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>()) << bot->CurrentStateName();
}

TEST_F(BotConflict, TheRobbedBaseLockingChoosesByWhereTheBotIs) {
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    // Still at home: the bot gives up.
    SendToRob(*victim);
    // The first half depends on this: the same lock leads to wandering at home and to panic inside
    // the robbed base.
    ASSERT_TRUE(bot->InWarehouse());
    victim->LockBase();
    world.Frame();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
    // Inside the robbed base, not yet carrying: it panics there.
    victim->UnlockBase();
    // The victim was unlocked just before, since SendToRob needs it as the one base open to
    // robbery.
    Quiet(*bot);
    SendToRob(*victim);
    // Stops on the first frame inside the foreign base, when the bot still has to reach the slot.
    // The last check of the test confirms that it holds nothing yet.
    ASSERT_TRUE(world.RunUntil([&] { return bot->InForeignBase(); }, 30.0));
    victim->LockBase();
    world.Frame();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotPanicState>());
    EXPECT_FALSE(bot->IsCarry());
}

// The counterpart of the test above: with the figure in hand and the bot outside, the lock must
// not call the robbery off, and the figure still ends up in the own base.
TEST_F(BotConflict, ACarrierOutsideGoesOnHomeWhenTheRobbedBaseLocks) {
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    FigureControl* figure = FirstOnShow(*victim);
    SendToRob(*victim);
    // Clear of the doorway too: a door that closes on an agent in its doorway holds it there.
    ASSERT_TRUE(world.RunUntil(
        [&] { return bot->IsCarry() && engine::Vector3::Distance(bot->Position(), victim->transform().position()) > 11.0f; },
        40.0));
    victim->LockBase();
    ASSERT_TRUE(world.RunUntil([&] { return !bot->IsCarry(); }, 40.0));
    EXPECT_EQ(figure->GetWarehouseControl(), &Own());
}

// Where a stagger ends.
enum class Where { Outside, OwnBase, LockedForeignBase, OpenForeignBase };
// One row per place. `panics` is the state expected on the frame the stagger ends, so it is true
// for the open foreign base too, although the panic there lasts a single frame.
struct StaggerCase {
    std::string name;
    Where where;
    bool panics;
};

class StaggerEnd : public BotConflict, public ::testing::WithParamInterface<StaggerCase> {};

TEST_P(StaggerEnd, StandsOneSecondThenPanicsOnlyInsideAForeignBase) {
    const StaggerCase& c = GetParam();
    WarehouseControl* foreign = VictimBase();
    ASSERT_NE(foreign, nullptr);
    switch (c.where) {
        case Where::Outside: world.Teleport(*bot, world.OutsideBase(Own())); break;
        case Where::OwnBase: world.Teleport(*bot, world.InsideBase(Own())); break;
        // Both foreign cases share the teleport below. Locking beforehand does not keep the bot
        // out, because it is placed inside directly instead of walking through the door.
        case Where::LockedForeignBase: foreign->LockBase(); [[fallthrough]];
        case Where::OpenForeignBase: world.Teleport(*bot, world.InsideBase(*foreign)); break;
    }
    Stagger();
    const engine::Vector3 at = bot->Position();
    EXPECT_TRUE(bot->Agent()->isStopped());
    // Brackets the length of the stagger: still on after 0.9 s, over within another 0.2 s, so it
    // ends between 0.9 and about 1.1 s.
    world.Run(0.9);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotHitState>());
    EXPECT_LT(engine::Vector3::Distance(at, bot->Position()), 0.01f);
    ASSERT_TRUE(world.RunUntil([&] { return !bot->FSM().IsCurrentState<BotHitState>(); }, 0.2));
    // Read on the very frame that leaves the stagger. One frame later the bot in the open base
    // would already be wandering.
    EXPECT_EQ(bot->FSM().IsCurrentState<BotPanicState>(), c.panics) << bot->CurrentStateName();
    EXPECT_FALSE(bot->Agent()->isStopped());
    if (c.where == Where::OpenForeignBase) {
        world.Frame();
        EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>()) << "one frame of panic, then wander";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StaggerEnd,
                         ::testing::Values(StaggerCase{"Outside", Where::Outside, false},
                                           StaggerCase{"OwnBase", Where::OwnBase, false},
                                           StaggerCase{"LockedForeignBase", Where::LockedForeignBase, true},
                                           StaggerCase{"OpenForeignBase", Where::OpenForeignBase, true}),
                         CaseName());

TEST_F(BotConflict, ASecondHitNeitherRestartsNorExtendsTheStagger) {
    Stagger();
    world.Run(0.5);
    bot->Hit();
    // A restart would put the count back to about 0; the second hit has to leave it at 0.5.
    EXPECT_NEAR(bot->FSM().GetState<BotHitState>()->timeCount(), 0.5f, 0.02f);
    // Now 0.5 + 0.55 = 1.05 s have passed since the first hit, just over the one second. Had the
    // second hit restarted the stagger, it would be at 0.55 s and still running.
    world.Run(0.55);
    EXPECT_FALSE(bot->FSM().IsCurrentState<BotHitState>());
}

TEST_F(BotConflict, AHitCarrierDropsTheFigureBackIntoItsSlotAtFullSpeed) {
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    FigureControl* figure = FirstOnShow(*victim);
    bot->OnCarry(*figure);
    // Lets the carry weight rise to 1, so that its fall to 0 at the end is a real change.
    world.Frame();
    ASSERT_FLOAT_EQ(CarryWeight(), 1.0f);
    Stagger();
    // From here to the speed check no frame has run since the hit, so the drop, the return to the
    // slot and the full speed all have to happen inside Hit().
    EXPECT_FALSE(bot->IsCarry());
    EXPECT_EQ(bot->FigStolen(), nullptr);
    EXPECT_EQ(figure->GetFigureState(), FigureState::InWarehouse);
    EXPECT_TRUE(figure->modelShown());
    EXPECT_TRUE(Holds(*victim, *figure));
    EXPECT_FLOAT_EQ(AgentSpeed(), bot->BotData().speed);
    world.Frame();
    EXPECT_FLOAT_EQ(CarryWeight(), 0.0f);
    EXPECT_EQ(CarryCopies(), 0u);
}

TEST_F(BotConflict, PanicRunsBetweenDifferentPointsUntilTheBaseOpens) {
    WarehouseControl* trap = VictimBase();
    ASSERT_NE(trap, nullptr);
    world.Teleport(*bot, world.InsideBase(*trap));
    trap->LockBase();
    Stagger();
    // 1.2 s covers the one-second stagger and leaves some slack for the change of state.
    ASSERT_TRUE(RunUntilState<BotPanicState>(1.2));
    const auto* panic = bot->FSM().GetState<BotPanicState>();
    std::vector<int> targets{panic->targetIndex()};
    // The result is not checked, since the size of the list decides. A changed index adds one
    // entry, and the run stops at four. Three are enough to pass, which means the bot changed its
    // target at least twice within 30 s.
    world.RunUntil(
        [&] {
            if (panic->targetIndex() != targets.back()) targets.push_back(panic->targetIndex());
            return targets.size() >= 4;
        },
        30.0);
    ASSERT_GE(targets.size(), 3u);
    for (std::size_t i = 1; i < targets.size(); ++i) EXPECT_NE(targets[i], targets[i - 1]);
    trap->UnlockBase();
    EXPECT_TRUE(RunUntilState<BotLocomotionState>(0.2));
}

TEST_F(BotConflict, PanicWithoutPanicPointsLogsAndWaits) {
    WarehouseControl* trap = VictimBase();
    ASSERT_NE(trap, nullptr);
    // The points are found by path: for base 3 these are "Base3/Panic0" to "Base3/Panic7". Indices
    // without an object are skipped, so a base with fewer points works too. They must be gone
    // before the panic begins.
    for (int i = 0; i < 8; ++i)
        if (engine::GameObject* point = world.engine.Find("Base" + std::to_string(trap->IDwarehouse()) + "/Panic" + std::to_string(i)))
            world.engine.Destroy(*point);
    world.Teleport(*bot, world.InsideBase(*trap));
    trap->LockBase();
    Stagger();
    world.log.Clear();
    ASSERT_TRUE(RunUntilState<BotPanicState>(1.2));
    EXPECT_EQ(Count(engine::LogLevel::Error, "No List Point"), 1);
    world.Run(1.0);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotPanicState>());
    // -1 means that no point was chosen. The bot stays in the panic state, as the base is still
    // locked.
    EXPECT_EQ(bot->FSM().GetState<BotPanicState>()->targetIndex(), -1);
}

// The chase of a thief of an own figure.
class ThiefChase : public BotConflict {
protected:
    // The base SetUp comes first because it provides the world and the bot used here. Three
    // figures make sure there is something to steal, and the thief stands 6 m away, so the bot has
    // to run to it.
    void SetUp() override {
        BotConflict::SetUp();
        world.FillBase(Own(), 3);
        thief = &Rival(bot->Position() + engine::Vector3{0.0f, 0.0f, 6.0f});
    }
    // Puts the first own figure straight into the thief's hands. Callers expect the bot to be
    // chasing as soon as this returns, with no frame in between.
    FigureControl& Steal() {
        FigureControl& figure = *FirstOnShow(Own());
        thief->OnCarry(figure);
        return figure;
    }
    BotControl* thief = nullptr;
};

TEST_F(ThiefChase, TheThiefIsSlappedTheFigureReturnsAndTheBotGoesToLock) {
    FigureControl& figure = Steal();
    ASSERT_TRUE(bot->FSM().IsCurrentState<BotAttackThiefState>());
    ASSERT_TRUE(world.RunUntil([&] { return !thief->IsCarry(); }, 10.0));
    EXPECT_TRUE(thief->FSM().IsCurrentState<BotHitState>());
    EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
    EXPECT_EQ(figure.GetWarehouseControl(), &Own());
    // The wide tolerance allows for time already gone: EscortAttack finds 1.5 s as a swing begins,
    // while here the value is read once the blow has landed.
    EXPECT_NEAR(bot->CooldownAttack(), 1.5f, 0.8f);
    world.Frame();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLockBaseState>());
}

TEST_F(ThiefChase, ASecondTheftIsChasedAndSlappedAgain) {
    Steal();
    ASSERT_TRUE(world.RunUntil([&] { return !thief->IsCarry(); }, 10.0));
    ASSERT_TRUE(RunUntilState<BotLocomotionState>(30.0));
    // After up to 30 s the thief may be in some other state, so it is set wandering again before
    // it is brought back within 6 m for the second theft.
    thief->FSM().ChangeState<BotLocomotionState>();
    world.Teleport(*thief, bot->Position() + engine::Vector3{0.0f, 0.0f, 6.0f});
    Steal();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotAttackThiefState>());
    EXPECT_TRUE(world.RunUntil([&] { return !thief->IsCarry(); }, 10.0));
}

TEST_F(ThiefChase, WithoutAThiefOrWhenItIsGoneTheChaseEnds) {
    bot->SetTargetThief(nullptr);
    bot->FSM().ChangeState<BotAttackThiefState>();
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());

    Steal();
    ASSERT_TRUE(bot->FSM().IsCurrentState<BotAttackThiefState>());
    // A thief that vanishes during the chase sends the bot to lock its base, unlike the missing
    // thief above, which sends it wandering.
    world.engine.Destroy(thief->gameObject());
    world.Run(0.05);
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotLockBaseState>());
}

// The answer is yes unless something denies it: a plain object without bot or player parts counts
// as carrying, whereas null, an empty-handed bot and an empty-handed player do not.
TEST_F(ThiefChase, AThiefCarriesUntilOneOfItsPartsSaysOtherwise) {
    EXPECT_FALSE(BotAttackThiefState::ThiefStillCarries(nullptr));
    EXPECT_TRUE(BotAttackThiefState::ThiefStillCarries(&world.engine.CreateGameObject("Stranger")));
    EXPECT_FALSE(BotAttackThiefState::ThiefStillCarries(&thief->gameObject()));
    Steal();
    EXPECT_TRUE(BotAttackThiefState::ThiefStillCarries(&thief->gameObject()));
    EXPECT_FALSE(BotAttackThiefState::ThiefStillCarries(&Player().gameObject()));
}

TEST_F(BotConflict, DefenceFightsTheFirstIntruderRechecksEverySecondAndLocksWhenAllHaveLeft) {
    BotControl& rival = Rival(world.InsideBase(Own(), 9.0f));
    // The player is put inside after the rival, so the rival is the first intruder and the
    // expected enemy. Both have to be listed before the defence starts.
    world.bases.Player()->Teleport(world.InsideBase(Own(), 3.0f));
    world.Run(0.05);
    ASSERT_EQ(Own().TargetInBase().size(), 2u);
    bot->FSM().ChangeState<BotLockBaseState>();
    world.Frame();
    ASSERT_TRUE(bot->FSM().IsCurrentState<BotAttackInBaseState>());
    const auto* defence = bot->FSM().GetState<BotAttackInBaseState>();
    EXPECT_EQ(defence->swing().enemy(), &rival.gameObject());
    ASSERT_TRUE(world.RunUntil([&] { return rival.FSM().IsCurrentState<BotHitState>(); }, 5.0));
    EXPECT_TRUE(bot->FSM().IsCurrentState<BotAttackInBaseState>()) << "it stays after a swing";

    world.Teleport(rival, world.OutsideBase(Own()) + engine::Vector3{0.0f, 0.0f, 20.0f});
    // The enemy is chosen anew every second, so the switch to the player may take that long; 1.1 s
    // leaves a little slack.
    ASSERT_TRUE(world.RunUntil([&] { return defence->swing().enemy() == &Player().gameObject(); }, 1.1));
    world.bases.Player()->Teleport(world.OutsideBase(Own()) + engine::Vector3{6.0f, 0.0f, 20.0f});
    // 0.2 s is far less than the one-second recheck, so an emptied base has to end the defence
    // without waiting for it.
    EXPECT_TRUE(RunUntilState<BotLockBaseState>(0.2));
}

TEST_F(BotConflict, ACarrierNeverBeginsASwing) {
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    world.Teleport(*bot, world.OutsideBase(Own()) + engine::Vector3{0.0f, 0.0f, 8.0f});
    bot->OnCarry(*FirstOnShow(*victim));
    Rival(bot->Position() + engine::Vector3{1.5f, 0.0f, 0.0f});
    // The rival stands 1.5 m away and the cooldown is over, so neither reach nor waiting explains
    // a missing swing, which leaves the carrying as the reason.
    bot->Timers().cooldownAttack = 0.0f;
    bot->FSM().ChangeState<BotAttackState>();
    world.Run(1.0);
    // Still in the attack state after a second, so the swing is not missing merely because the bot
    // went elsewhere.
    ASSERT_TRUE(bot->FSM().IsCurrentState<BotAttackState>());
    EXPECT_FALSE(bot->FSM().GetState<BotAttackState>()->swing().isAttacking);
    EXPECT_TRUE(bot->IsCarry());
}

class EscortAttack : public BotConflict {
protected:
    void SetUp() override {
        BotConflict::SetUp();
        FigureControl* figure = world.SpawnOnBelt(world.EntryOf(FigureRarity::Legendary));
        // The chance has to be set before SpawnFigure, which makes the bot decide on the figure.
        // At 100 the decision does not hang on luck.
        bot->SetBotData(TuningWithChance(bot->BotData(), 100.0f));
        bot->SpawnFigure(*figure);
        world.Teleport(*bot, figure->transform().position() + engine::Vector3{1.0f, 0.0f, 0.0f});
        ASSERT_TRUE(RunUntilState<BotProtectFigureState>(0.5));
        bot->Timers().cooldownAttack = 0.0f;
        // At 3 m the rival is near enough to be noticed but beyond the 2 m of a swing, so the bot
        // has to close in first.
        rival = &Rival(bot->Position() + engine::Vector3{3.0f, 0.0f, 0.0f});
        ASSERT_TRUE(RunUntilState<BotAttackState>(0.2));
    }
    BotControl* rival = nullptr;
};

TEST_F(EscortAttack, ClosesInSwingsOnceAndReturnsToTheEscort) {
    ASSERT_TRUE(world.RunUntil([&] { return bot->FSM().GetState<BotAttackState>()->swing().isAttacking; }, 2.0));
    EXPECT_LT(engine::Vector3::Distance(bot->Position(), rival->Position()), 2.0f);
    // The tight tolerance shows that the cooldown starts with the swing itself, not with the blow
    // that lands later.
    EXPECT_NEAR(bot->CooldownAttack(), 1.5f, 0.02f);
    ASSERT_TRUE(world.RunUntil([&] { return rival->FSM().IsCurrentState<BotHitState>(); }, 1.0));
    ASSERT_TRUE(RunUntilState<BotProtectFigureState>(1.0));
    EXPECT_LT(rival->FSM().GetState<BotHitState>()->timeCount(), 0.9f) << "hit once";
}

TEST_F(EscortAttack, AnEnemyThatLeavesOrIsDestroyedMidSwingIsNotHit) {
    ASSERT_TRUE(world.RunUntil([&] { return bot->FSM().GetState<BotAttackState>()->swing().isAttacking; }, 2.0));
    // Moves the rival out of reach after the swing has begun and before it lands. The bot has to
    // return to the escort without hitting it.
    world.Teleport(*rival, bot->Position() + engine::Vector3{0.0f, 0.0f, 15.0f});
    EXPECT_TRUE(RunUntilState<BotProtectFigureState>(0.2));
    EXPECT_FALSE(rival->FSM().IsCurrentState<BotHitState>());

    // The first swing started a new cooldown, which would hold back the second attack for longer
    // than the 0.3 s allowed below.
    bot->Timers().cooldownAttack = 0.0f;
    world.Teleport(*rival, bot->Position() + engine::Vector3{1.5f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntilState<BotAttackState>(0.3));
    ASSERT_TRUE(world.RunUntil([&] { return bot->FSM().GetState<BotAttackState>()->swing().isAttacking; }, 2.0));
    // `rival` is not used after this line; what remains to check is that the bot leaves the swing
    // and goes back to its escort.
    world.engine.Destroy(rival->gameObject());
    EXPECT_TRUE(RunUntilState<BotProtectFigureState>(0.3));
}

}  // namespace
}  // namespace Game01::Scripts::BotBehaviour::Tests
