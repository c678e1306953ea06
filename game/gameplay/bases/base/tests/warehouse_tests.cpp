/*
 * Exercises the bases from the income and sign formulas up to whole scenes in which figures are
 * claimed, bought, seated, earning, sold and removed. The formula tests call free functions; the
 * others share a fixture that loads a seeded game world for each test and advances it by frames or
 * seconds. Most scene tests put a figure into a base, let time pass or move the player, and then
 * compare the display slot, the saved record and the gold. Slot numbers are predictable because
 * the player's base starts out empty and fills from slot 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/testing/case_printer.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/base_texts.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/testing/bases_test_helpers.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/scripted_player.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/figures/figure_template.h"

namespace Game01::Scripts::Warehouse::Tests {
namespace {

using ::engine::testing::PrintTo;
using Figure::FigureControl;
using Figure::FigureState;

// --- the numbers on their own ---

struct IncomeCase {
    const char* name;
    std::int64_t income;
    float multiplier;
    float petBuff;
    std::int64_t expected;
};

class IncomeTick : public ::testing::TestWithParam<IncomeCase> {};

// The gain is the sum of the income, the income times the multiplier, and the income times the
// pet's percentage. For 100, 1.5 and 20 that is 100 + 150 + 20 = 270. A multiplier of 0 therefore
// still leaves the plain income.
TEST_P(IncomeTick, FollowsTheSinglePrecisionFormula) {
    EXPECT_EQ(IncomeTickGain(GetParam().income, GetParam().multiplier, GetParam().petBuff), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncomeTick,
    ::testing::Values(IncomeCase{"NoRebirthNoPet", 100, 0.0f, 0.0f, 100},
                      IncomeCase{"HalfAgainAndTwentyPercentPet", 100, 1.5f, 20.0f, 270},
                      IncomeCase{"FractionsAreCutNotRounded", 7, 0.0f, 15.0f, 8},  // 7 * 0.15 + 7 = 8.05
                      IncomeCase{"ZeroIncome", 0, 3.0f, 50.0f, 0},
                      IncomeCase{"HugeIncomeSaturates", INT64_MAX, 3.0f, 100.0f, INT64_MAX}),
    CaseName{});

// A rebirth count of zero or less shows "X0" whatever the multiplier is; from 1 on, the multiplier
// follows a lower-case x. The largest case expects all the digits of the float nearest to 1e20,
// which is why they are not a one followed by zeros.
struct MultiplierSignCase {
    const char* name;
    std::int32_t rebirth;
    float multiplier;
    const char* expected;
};

class MultiplierSign : public ::testing::TestWithParam<MultiplierSignCase> {};

TEST_P(MultiplierSign, ShowsThePlainMultiplier) {
    EXPECT_EQ(MultiplierSignText(GetParam().rebirth, GetParam().multiplier), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiplierSign,
                         ::testing::Values(MultiplierSignCase{"NoRebirth", 0, 1.5f, "Cash multi: \n X0"},
                                           MultiplierSignCase{"NegativeCount", -3, 1.5f, "Cash multi: \n X0"},
                                           MultiplierSignCase{"HalfAgain", 1, 1.5f, "Cash multi: \n x1.5"},
                                           MultiplierSignCase{"Whole", 2, 2.0f, "Cash multi: \n x2"},
                                           MultiplierSignCase{"NoExponent", 3, 1e20f, "Cash multi: \n x100000002004087734272"}),
                         CaseName{});

// --- a base in the game scene ---

class WarehouseTest : public ::testing::Test {
protected:
    // Each test gets its own fixture object and so its own freshly loaded world; nothing earned or
    // claimed carries over to the next test.
    void SetUp() override { world.LoadGame(); }

    WarehouseControl& Home() { return world.PlayerBase(); }
    WarehouseControl& BotBase() { return world.Base(world.Control().IndexBaseBot().front()); }
    Scriptable::FigureRef Entry(const char* name) { return world.Entry(name); }
    // The extra 0.05 s carries the run clearly past the last whole second, so rounding in the
    // summed frame times cannot lose a tick. Two ticks run for 2.05 s, well short of a third.
    void EarnTicks(int ticks) { world.Run(static_cast<double>(ticks) + 0.05); }

    // Declared before the world, so it is constructed first and destroyed last, and it outlives
    // anything the world does while being torn down.
    engine::CapturingLogSink log;
    // Seed 5 draws three bots, so four bases stay empty.
    BasesWorld world{BasesWorldOptions{5, RoundCatalogue(), {}}};
};

TEST_F(WarehouseTest, PlayerBaseUsesTheProfileRecordAndShowsItsOwnSigns) {
    // Addresses are compared, not contents: the base must work on the profile's own record, since
    // a copy would let the two drift apart.
    EXPECT_EQ(&Home().BaseData(), &world.Profile().GetWarehouseData());
    EXPECT_EQ(Home().HouseName(), "My Base");
    EXPECT_EQ(Home().MultiplyText(), "Cash multi: \n X0");
    // These three parts are switched on in the player's base and off in all others, bot bases and
    // empty ones alike, while the number of slots is the same everywhere.
    for (WarehouseControl* base : world.Bases()) {
        const bool mine = base->IsPlayerBase();
        EXPECT_EQ(base->parts().tagbase->activeSelf(), mine) << base->IDwarehouse();
        EXPECT_EQ(base->parts().collectZone->activeSelf(), mine) << base->IDwarehouse();
        EXPECT_EQ(base->parts().lockRW->activeSelf(), mine) << base->IDwarehouse();
        EXPECT_EQ(base->SlotCount(), 10u);
    }
}

TEST_F(WarehouseTest, SignsFollowTheCameraYawWhenEitherTurns) {
    engine::Camera* camera = engine::Camera::Main(world.engine);
    ASSERT_NE(camera, nullptr);
    engine::GameObject& sign = *Home().parts().tagbase.get();
    const auto yawOf = [](const engine::GameObject& object) { return object.transform().eulerAngles().y; };
    world.Frame();
    EXPECT_NEAR(yawOf(sign), yawOf(camera->gameObject()), 0.01f);

    // The camera is also pitched by 40 degrees, but only the yaw of 75 is compared with the sign.
    camera->transform().SetRotation(engine::Quaternion::Euler(40.0f, 75.0f, 0.0f));
    world.Frame();
    EXPECT_NEAR(yawOf(sign), 75.0f, 0.01f);
    // The base turning under its sign turns the sign away; the next frame turns it back.
    Home().transform().Rotate({0.0f, 30.0f, 0.0f});
    world.Frame();
    EXPECT_NEAR(yawOf(sign), 75.0f, 0.01f);
}

// The record is the reference here: its filled entries are counted first, and then each display
// slot is checked against the entry with the same index.
TEST_F(WarehouseTest, BotBasesNameTheirBotAndHoldTwoToEightDistinctSeatedFigures) {
    const std::set<std::string> names{"Max", "Luna", "Leo", "Mia", "Zoe", "Kai", "Nova", "Finn", "Ivy", "Rex"};
    ASSERT_FALSE(world.Control().IndexBaseBot().empty());
    for (int index : world.Control().IndexBaseBot()) {
        WarehouseControl& base = world.Base(index);
        EXPECT_TRUE(names.count(base.NameBot())) << base.NameBot();
        EXPECT_EQ(base.HouseName(), base.NameBot());
        const auto& slots = base.BaseData().floors.front().slots;
        const auto count = std::count_if(slots.begin(), slots.end(), [](const auto& e) { return e != nullptr; });
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 8);
        std::set<Scriptable::FigureRef> distinct;
        for (int i = 0; i < 10; ++i) {
            WarehouseSlot* slot = base.GetSlot(i);
            // Entries fill the record from the front without gaps. With a count of 3, slots 0 to 2
            // must be in use and 3 to 9 free.
            EXPECT_EQ(slot->InUse(), i < count) << "base " << index << " slot " << i;
            if (i >= count) continue;
            const FigureControl* figure = slot->FigureControl();
            ASSERT_NE(figure, nullptr);
            EXPECT_EQ(figure->GetWarehouseControl(), &base);
            EXPECT_EQ(figure->IndexInventory(), i);
            EXPECT_EQ(figure->GetFigureState(), FigureState::InWarehouse);
            EXPECT_EQ(figure->GetData(), slots[static_cast<std::size_t>(i)]);
            distinct.insert(figure->GetData());
        }
        // A set drops repeats, so its size equals the count only if no figure was drawn twice for
        // this base.
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(count));
    }
    // A base that belongs to neither the player nor a bot gets no name and no figures.
    WarehouseControl* empty = world.EmptyBase();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->IsHaveFigure());
    EXPECT_EQ(empty->HouseName(), "");
}

struct EarningCase {
    const char* name;
    std::int32_t rebirth;
    std::int32_t petBuff;
    std::int64_t perTick;
    const char* textAfterTwo;
};

class WarehouseEarning : public WarehouseTest, public ::testing::WithParamInterface<EarningCase> {};

TEST_P(WarehouseEarning, PlayerSlotsEarnEverySecondBotSlotsNever) {
    // The rebirth count and the pet are changed after the game has loaded but before the figure is
    // claimed, so both ticks are earned under the new values.
    world.Profile().saveData.rebirth = GetParam().rebirth;
    if (GetParam().petBuff != 0) {
        auto pet = std::make_shared<Scriptable::PetSO>();
        pet->buff = GetParam().petBuff;
        world.Profile().saveData.petUse = pet;
    }
    FigureControl* figure = Claim(Home(), Entry("Common0"));  // income 100
    ASSERT_NE(figure, nullptr);
    WarehouseSlot& slot = *Home().GetSlot(figure->IndexInventory());
    // The bot's slot is the control: it is occupied over the same two seconds, yet must stay at 0
    // with its tag hidden.
    WarehouseSlot& botSlot = *BotBase().GetSlot(0);
    EarnTicks(2);
    EXPECT_EQ(slot.IncomeValue(), 2 * GetParam().perTick);
    EXPECT_EQ(slot.incomeText(), GetParam().textAfterTwo);
    EXPECT_TRUE(slot.parts().tag->activeSelf());
    ASSERT_TRUE(botSlot.InUse());
    EXPECT_EQ(botSlot.IncomeValue(), 0);
    EXPECT_FALSE(botSlot.parts().tag->activeSelf());
}

// With an income of 100, one rebirth gives a multiplier of 1.5 and two give 2, so the second
// rebirth pays 100 + 200 = 300 a tick. A pet buff of 500 percent pays 100 + 500 = 600, and two
// such ticks make 1200, shown as "$1.2K".
INSTANTIATE_TEST_SUITE_P(Cases, WarehouseEarning,
                         ::testing::Values(EarningCase{"Plain", 0, 0, 100, "$200"},
                                           EarningCase{"RebirthAndPet", 1, 20, 270, "$540"},
                                           EarningCase{"SecondRebirth", 2, 0, 300, "$600"},
                                           // Past the table's end the last step's multiplier holds.
                                           EarningCase{"CountPastTheTable", 40, 0, 400, "$800"},
                                           EarningCase{"Thousands", 0, 500, 600, "$1.2K"}),
                         CaseName{});

// Frames whose sums land exactly on 1 s: the tick is paid on the frame that reaches it, and the
// timer starts again from 0.
struct ExactTickCase {
    const char* name;
    double step;
    int framesPerTick;
};

class IncomeTicksExactly : public WarehouseTest, public ::testing::WithParamInterface<ExactTickCase> {};

// The frame numbers of the payments are collected, not just the total, so a tick paid one frame
// early or late fails even when the sum is right. With steps of 0.25 the list must be 4 and 8.
TEST_P(IncomeTicksExactly, OnTheFrameThatReachesOneSecond) {
    FigureControl* figure = Claim(Home(), Entry("Common0"));  // income 100
    ASSERT_NE(figure, nullptr);
    const WarehouseSlot& slot = *Home().GetSlot(figure->IndexInventory());
    std::vector<int> paidOn;
    std::int64_t last = slot.IncomeValue();
    for (int frame = 1; frame <= 2 * GetParam().framesPerTick; ++frame) {
        world.Frame(GetParam().step);
        if (slot.IncomeValue() != last) paidOn.push_back(frame);
        last = slot.IncomeValue();
    }
    EXPECT_EQ(paidOn, (std::vector<int>{GetParam().framesPerTick, 2 * GetParam().framesPerTick}));
    EXPECT_EQ(slot.IncomeValue(), 200);
    // Exact comparison works because the steps are powers of two: their sums carry no rounding
    // error and reach 1 exactly.
    EXPECT_EQ(slot.timeCountIncone(), 0.0f);
}

// Only steps that binary floating point holds exactly belong here. A step such as 0.1 would bring
// rounding into the sums and blur which frame reaches the second.
INSTANTIATE_TEST_SUITE_P(Cases, IncomeTicksExactly,
                         ::testing::Values(ExactTickCase{"QuarterSeconds", 0.25, 4}, ExactTickCase{"EighthSeconds", 0.125, 8}),
                         CaseName{});

TEST_F(WarehouseTest, TouchingAnEarningSlotPaysItOutAndKeepsTheTickTimer) {
    FigureControl* figure = Claim(Home(), Entry("Common0"));
    WarehouseSlot& slot = *Home().GetSlot(figure->IndexInventory());
    const std::int64_t gold = world.Profile().GetGold();

    // Nothing earned yet: "Gold" is still published.
    world.ClearRecords();
    // Standing on the slot triggers the payout. The amount is 0 here, so the gold must not move
    // although the topic is published once.
    StandAt(world, slot.transform().position());
    EXPECT_EQ(world.Profile().GetGold(), gold);
    const std::vector<std::string> topics = world.BusTopics();
    EXPECT_EQ(std::count(topics.begin(), topics.end(), "Gold"), 1);
    EXPECT_EQ(slot.incomeText(), "$0");
    // The player steps off before the earning starts. If they stayed on the slot, the later touch
    // would not be a new entry.
    StandAt(world, OpenGround());

    EarnTicks(3);
    // Read just before the touch: the payout must clear the money but leave the running second
    // alone, so the timer afterwards is this value plus the two frames spent standing there.
    const float timer = slot.timeCountIncone();
    // Two frames hold at least one fixed step, where the payout happens.
    StandAt(world, slot.transform().position(), 2);
    EXPECT_EQ(world.Profile().GetGold(), gold + 300);
    EXPECT_EQ(slot.IncomeValue(), 0);
    EXPECT_EQ(slot.incomeText(), "$0");
    EXPECT_NEAR(slot.timeCountIncone(), timer + 2.0f * static_cast<float>(BasesWorld::kFrame), 1e-4f);
    // The last record is used because the earlier touch, with nothing to pay, may have left one of
    // its own.
    ASSERT_EQ(world.TimelineOf("income_collected").back().fields["amount"], 300);
}

TEST_F(WarehouseTest, BotsSlotsIgnoreThePlayersTouch) {
    WarehouseSlot& slot = *BotBase().GetSlot(0);
    const std::int64_t gold = world.Profile().GetGold();
    world.ClearRecords();
    StandAt(world, slot.transform().position());
    EXPECT_EQ(world.Profile().GetGold(), gold);
    // Unchanged gold alone would prove little, as a bot's slot holds 0 anyway. The missing
    // timeline record shows that no collection took place at all.
    EXPECT_TRUE(world.TimelineOf("income_collected").empty());
}

TEST_F(WarehouseTest, SellingCreditsHalfThePriceAndLosesTheUncollectedMoney) {
    FigureControl* figure = Claim(Home(), Entry("Common0"));  // price 1001
    const int index = figure->IndexInventory();
    WarehouseSlot& slot = *Home().GetSlot(index);
    EarnTicks(2);
    ASSERT_EQ(slot.IncomeValue(), 200);
    const std::int64_t gold = world.Profile().GetGold();

    ASSERT_TRUE(figure->InvokeOnSell());
    // Half of 1001 is cut to 500. The 200 still lying in the slot is not added, otherwise the gain
    // would be 700.
    EXPECT_EQ(world.Profile().GetGold(), gold + 500);
    EXPECT_FALSE(slot.InUse());
    EXPECT_EQ(slot.IncomeValue(), 0);
    EXPECT_EQ(Home().BaseData().ItemAt(0, index), nullptr);
    EXPECT_FALSE(figure->HasOnSell());
    // The sale does not destroy the figure at once, so it can still be read and a handle made from
    // it. The next frame removes it, and the handle then reads as empty.
    const engine::Handle<FigureControl> handle = engine::MakeHandle(*figure);
    world.Frame();
    EXPECT_FALSE(handle) << "the sold figure is destroyed";
}

// Bot slots do not earn, so all ten amounts are equal at 0 and the choice falls to the first slot.
// Filling the base with copies of one figure is fine, because the record accepts duplicates.
TEST_F(WarehouseTest, BotSaleCreditsNobodyAndSellsTheFirstOfAFullBase) {
    WarehouseControl& bot = BotBase();
    while (!bot.BaseData().IsFull()) ASSERT_NE(Claim(bot, Entry("Rare1")), nullptr);
    ASSERT_TRUE(bot.IsFullSlot());
    ASSERT_FALSE(bot.HasSlotStolen());
    const Scriptable::FigureRef second = bot.BaseData().ItemAt(0, 1);
    const std::int64_t gold = world.Profile().GetGold();

    bot.SellFigureLessValue();
    EXPECT_EQ(world.Profile().GetGold(), gold);
    EXPECT_FALSE(bot.GetSlot(0)->InUse());
    EXPECT_EQ(bot.BaseData().ItemAt(0, 0), nullptr);
    // The sale leaves a gap at index 0; the later entries keep their indices, which the display
    // slots rely on.
    EXPECT_EQ(bot.BaseData().ItemAt(0, 1), second);
    EXPECT_EQ(bot.GetSlotsInUse().size(), 9u);
}

TEST_F(WarehouseTest, SellLessValuePicksTheSmallestUncollectedAmountFirstOnTies) {
    // In an empty base the three claims take slots 0, 1 and 2 in this order.
    for (const char* name : {"Common0", "Common1", "Rare0"}) ASSERT_NE(Claim(Home(), Entry(name)), nullptr);
    EarnTicks(2);
    // Slot 1 is paid out, so it holds the least.
    StandAt(world, Home().GetSlot(1)->transform().position());
    // After the payout slot 1 holds less than its two neighbours, which keep what they earned, so
    // the sale must pick the middle slot and not simply the first.
    StandAt(world, OpenGround());
    Home().SellFigureLessValue();
    EXPECT_TRUE(Home().GetSlot(0)->InUse());
    EXPECT_FALSE(Home().GetSlot(1)->InUse());
    EXPECT_TRUE(Home().GetSlot(2)->InUse());

    WarehouseControl* empty = world.EmptyBase();
    ASSERT_NE(empty, nullptr);
    empty->SellFigureLessValue();  // nothing to sell: nothing happens
    EXPECT_FALSE(empty->IsHaveFigure());
}

// Buys `entry` from the belt into the player's record; the figure walks home.
FigureControl* BuyFromBelt(BasesWorld& world, const Scriptable::FigureRef& entry) {
    // The record slot is taken at the moment of purchase, while the figure is still on the belt.
    // Null means that the spawn or the transfer failed, and callers assert on it.
    FigureControl* figure = SpawnOnBelt(world, entry);
    if (figure == nullptr || !figure->TransferToRecord(world.Profile().GetWarehouseData(), world.Control().IndexBasePlayer()))
        return nullptr;
    return figure;
}

// Both record entries are equal, so a search by figure type would seat the early arrival in slot
// 0. Seating has to follow the index each copy received when it was bought.
TEST_F(WarehouseTest, TwoCopiesArrivingInTheOppositeOrderEachTakeTheirOwnSlot) {
    FigureControl* first = BuyFromBelt(world, Entry("Epic0"));
    FigureControl* second = BuyFromBelt(world, Entry("Epic0"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->IndexInventory(), 0);
    ASSERT_EQ(second->IndexInventory(), 1);
    // The second copy arrives first.
    second->agent()->Warp(Home().CollectPos() + engine::Vector3{0.0f, 0.0f, 0.2f});
    // Long enough for the warped copy to reach the collect point, but too short for the first one,
    // which still has the walk from the belt ahead of it.
    world.Run(0.2);
    EXPECT_EQ(Home().GetSlot(1)->FigureControl(), second);
    EXPECT_FALSE(Home().GetSlot(0)->InUse());
    world.Run(40.0);
    EXPECT_EQ(Home().GetSlot(0)->FigureControl(), first);
    EXPECT_EQ(first->GetFigureState(), FigureState::InWarehouse);
}

TEST_F(WarehouseTest, FiguresStillWalkingHomeAtQuitSitInTheirSlotsOnTheNextStart) {
    ASSERT_NE(BuyFromBelt(world, Entry("Common0")), nullptr);
    ASSERT_NE(BuyFromBelt(world, Entry("Rare1")), nullptr);
    // Half a second leaves both figures on their way, so at this point only the record knows that
    // they were bought.
    world.Run(0.5);
    world.LoadGame();  // the next start
    // The slots are looked up anew after the reload, and the figures in them are new objects built
    // from the record. Pointers from before the reload must not be used.
    ASSERT_TRUE(Home().GetSlot(0)->InUse());
    ASSERT_TRUE(Home().GetSlot(1)->InUse());
    EXPECT_EQ(Home().GetSlot(0)->FigureControl()->GetData()->name, "Common0");
    EXPECT_EQ(Home().GetSlot(1)->FigureControl()->GetData()->name, "Rare1");
    EXPECT_TRUE(Home().GetSlot(0)->IsEarning());
    EXPECT_TRUE(Home().GetSlot(1)->IsEarning());
}

// A figure of `base` with record slot `index`, not yet seated, standing at `where`.
FigureControl* ArrivedFigure(BasesWorld& world, WarehouseControl& base, const Scriptable::FigureRef& entry, int index,
                             engine::Vector3 where) {
    // The index is set before the figure is spawned, as the base itself does it. The record is not
    // touched, so a test can create a figure whose index has no matching entry.
    engine::GameObject* object = world.engine.Instantiate(Figure::kFigureTemplateName, where, {});
    auto* figure = object->GetComponent<FigureControl>();
    figure->SetIndexSlot(index);
    figure->SpawnInWarehouse(entry, base);
    return figure;
}

// Two refusals are covered: index -1 leads to no slot, and index 0 leads to one that is taken. In
// both cases the figure stays where it was created and gets no sell action.
TEST_F(WarehouseTest, AFigureIsNeverSeatedInABusySlotNorWithoutARecordSlot) {
    FigureControl* seated = Claim(Home(), Entry("Common0"));
    const engine::Vector3 where = Home().CollectPos();

    FigureControl* noSlot = ArrivedFigure(world, Home(), Entry("Rare0"), -1, where);
    Home().SubcribeFigure(*noSlot);
    FigureControl* busy = ArrivedFigure(world, Home(), Entry("Common0"), seated->IndexInventory(), where);
    Home().SubcribeFigure(*busy);

    EXPECT_EQ(Home().GetSlot(0)->FigureControl(), seated);
    for (FigureControl* standing : {noSlot, busy}) {
        EXPECT_EQ(standing->GetFigureState(), FigureState::InWarehouse);
        EXPECT_FALSE(standing->HasOnSell());
        EXPECT_NEAR((standing->transform().position() - where).Magnitude(), 0.0f, 1e-4f);
    }
    // Entered in the collection all the same, once each.
    const auto& collection = world.Profile().GetCollections();
    EXPECT_EQ(std::count(collection.begin(), collection.end(), Entry("Rare0")), 1);
    // Common0 was subscribed twice, once seated and once refused, and still appears once, so the
    // collection ignores repeats.
    EXPECT_EQ(std::count(collection.begin(), collection.end(), Entry("Common0")), 1);
}

struct UnsubscribeCase {
    const char* name;
    int index;         // the figure's record slot when it asks to leave
    bool ownFigure;    // the slot of that index seats this figure
    bool expectFreed;
};

class WarehouseUnsubscribe : public WarehouseTest, public ::testing::WithParamInterface<UnsubscribeCase> {};

TEST_P(WarehouseUnsubscribe, FreesOnlyTheSlotThatSeatsThatFigure) {
    FigureControl* first = Claim(Home(), Entry("Common0"));
    FigureControl* second = Claim(Home(), Entry("Common1"));
    // Either the figure seated in slot 0 leaves, or an outsider that was never seated. Its index
    // is then overwritten with the one under test.
    FigureControl& leaving = GetParam().ownFigure ? *first : *ArrivedFigure(world, Home(), Entry("Rare0"), -1, {});
    leaving.SetIndexSlot(GetParam().index);

    EXPECT_EQ(Home().UnsubscribeFigure(leaving), GetParam().expectFreed);
    EXPECT_EQ(Home().GetSlot(0)->InUse(), !GetParam().expectFreed);
    EXPECT_TRUE(Home().GetSlot(1)->InUse());
    // Slot 1 is a bystander that must keep its figure in all of the cases.
    EXPECT_EQ(Home().GetSlot(1)->FigureControl(), second);
    EXPECT_EQ(first->HasOnSell(), !GetParam().expectFreed);
}

// With ten slots, index 10 is the first one out of range. The last case has a valid index of 0,
// but the slot seats a different figure, so only a comparison of the figures themselves can refuse
// it.
INSTANTIATE_TEST_SUITE_P(Cases, WarehouseUnsubscribe,
                         ::testing::Values(UnsubscribeCase{"SeatedFigure", 0, true, true},
                                           UnsubscribeCase{"NoRecordSlot", -1, false, false},
                                           UnsubscribeCase{"PastTheLastSlot", 10, false, false},
                                           UnsubscribeCase{"SlotSeatsAnotherFigure", 0, false, false}),
                         CaseName{});

TEST_F(WarehouseTest, ClaimSeatsTheFigureOrReportsAFullRecordAndCreatesNothing) {
    for (int i = 0; i < 10; ++i) ASSERT_NE(Claim(Home(), Entry(i % 2 ? "Common1" : "Mythic0")), nullptr) << i;
    const std::size_t figures = world.Figures().size();
    // Plain auto makes a copy, so the record is compared with its state before the refused claim
    // and not with itself.
    const auto record = Home().BaseData().floors.front().slots;
    EXPECT_FALSE(Home().ClaimFigure(Entry("SnorfletGod0")));
    // A frame passes before the count, so that a figure created or destroyed with a delay would
    // have shown up.
    world.Frame();
    EXPECT_EQ(world.Figures().size(), figures);
    EXPECT_EQ(Home().BaseData().floors.front().slots, record);
    EXPECT_FALSE(Home().ClaimFigure(nullptr));
}

}  // namespace
}  // namespace Game01::Scripts::Warehouse::Tests
