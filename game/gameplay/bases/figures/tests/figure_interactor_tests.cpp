// The figure interactor: prompt and icon kind by state and owner, and the four actions with their
// toasts, sounds and analytics events, including every refusal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kernel/timeline_event.h"
#include "engine/testing/case_printer.h"
#include "game/core/number_formatter.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_interactor.h"
#include "game/gameplay/bases/figures/figure_template.h"
#include "game/gameplay/bases/figures/tests/figures_world.h"

namespace Game01::Scripts::Mechanic::Interact {
namespace {

using ::engine::testing::PrintTo;
using engine::Vector3;
using Figure::FigureControl;
using Figure::FigureState;
using Figure::Tests::FiguresWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The belt figure starts 25 m before the gate, about 7 s of riding at 3.5 m/s, so it does not
// reach the end while a test presses it.
constexpr Vector3 kOnBelt{0.0f, 0.0f, -10.0f};
constexpr Vector3 kBeltEnd{25.0f, 0.0f, -10.0f};

// The combinations of state and owner that decide what the interactor offers. A figure on the belt
// has no owner; the others belong to the player's base or to the rival's.
enum class Where { Belt, WalkingHome, WalkingToRival, SeatedOwn, SeatedRival, StolenFromRival, StolenOwn };

class InteractorTest : public FiguresWorld {
protected:
    // Builds the wanted situation through the fixture's helpers, so figures come with matching
    // record entries and seats. Calls add up: walking or seated figures take further record slots
    // in the order they are made.
    FigureControl& Make(Where where, std::string_view entryName) {
        const Scriptable::FigureRef entry = Entry(entryName);
        switch (where) {
            case Where::Belt: return SpawnOnBelt(entry, kOnBelt, kBeltEnd);
            case Where::WalkingHome: return WalkingTo(PlayerBase(), entry, kOnBelt);
            case Where::WalkingToRival: return WalkingTo(RivalBase(), entry, kOnBelt);
            case Where::SeatedOwn: return SeatIn(PlayerBase(), entry);
            case Where::SeatedRival: return SeatIn(RivalBase(), entry);
            case Where::StolenFromRival: {
                FigureControl& figure = SeatIn(RivalBase(), entry);
                // The theft is started on the figure itself, not by pressing it, so the press
                // under test is the first one.
                figure.Stolen();
                return figure;
            }
            case Where::StolenOwn: {
                FigureControl& figure = SeatIn(PlayerBase(), entry);
                figure.Stolen();
                return figure;
            }
        }
        // The cases above return for every enumerator. This line covers a value outside the enum,
        // so the function cannot run off its end without returning a reference.
        return SpawnOnBelt(entry, kOnBelt, kBeltEnd);
    }
    static FigureInteractor& Of(FigureControl& figure) { return *figure.interactor(); }
    // Always presses as the player. The test with a character that cannot carry calls Interact
    // itself.
    void Press(FigureControl& figure) { Of(figure).Interact(PlayerObject()); }
    // Counts the occupied slots of the first floor only, so the record must have at least one
    // floor. Figures still walking home count too, because their slot is taken at the purchase.
    int TakenSlots(const Manager::WarehouseData& record) const {
        int taken = 0;
        for (const auto& slot : record.floors.front().slots) taken += slot != nullptr ? 1 : 0;
        return taken;
    }
};

// ---------------------------------------------------------------- prompts

struct PromptCase {
    // The interaction type and the prompt are listed separately because they can differ: type None
    // goes with more than one text.
    const char* name;
    Where where;
    const char* entry;
    InteractUIType type;
    const char* prompt;
};

class Prompts : public InteractorTest, public ::testing::WithParamInterface<PromptCase> {};

// The figure's entry is checked as well, since the interactor must hand it out whatever the state
// or owner.
TEST_P(Prompts, FollowTheFiguresStateAndOwner) {
    FigureControl& figure = Make(GetParam().where, GetParam().entry);
    EXPECT_EQ(Of(figure).GetTypeInteract(), GetParam().type);
    EXPECT_EQ(Of(figure).GetPrompt(), GetParam().prompt);
    EXPECT_EQ(Of(figure).GetData(), Entry(GetParam().entry));
}

// The sell prompts show half the price, rounded down and then shortened: 999 gives $499, 1001
// gives $500, and nine million gives $4.5M. The type, not the text, tells whether a press does
// something: walking home and both stolen rows are None, whoever owns the figure.
INSTANTIATE_TEST_SUITE_P(
    Table, Prompts,
    ::testing::Values(
        PromptCase{"Belt", Where::Belt, "pebble_pup", InteractUIType::Buy, "Press [E] to Buy"},
        PromptCase{"WalkingHome", Where::WalkingHome, "pebble_pup", InteractUIType::None, "Returning base..."},
        PromptCase{"WalkingToRival", Where::WalkingToRival, "pebble_pup", InteractUIType::Buy, "Press [E] to Buy Steal"},
        PromptCase{"SeatedOwn999", Where::SeatedOwn, "moss_mite", InteractUIType::Sell, "Press [E] to Sell $499"},
        PromptCase{"SeatedOwn1001", Where::SeatedOwn, "puddle_toad", InteractUIType::Sell, "Press [E] to Sell $500"},
        PromptCase{"SeatedOwnGod", Where::SeatedOwn, "star_snorf", InteractUIType::Sell, "Press [E] to Sell $4.5M"},
        PromptCase{"SeatedRival", Where::SeatedRival, "pebble_pup", InteractUIType::Steal, "Press [E] to Steal"},
        PromptCase{"StolenFromRival", Where::StolenFromRival, "pebble_pup", InteractUIType::None, "Press [E] to Buy"},
        PromptCase{"StolenOwn", Where::StolenOwn, "pebble_pup", InteractUIType::None, "Press [E] to Buy"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(InteractorTest, TheContractsDefaultsAndThePromptsPlace) {
    engine::GameObject& object = engine.CreateGameObject("Loose");
    object.transform().SetPosition({1.0f, 2.0f, 3.0f});
    // An interactor on a bare object, with no figure behind it, must still answer its getters with
    // defaults.
    auto& loose = object.AddComponent<FigureInteractor>();
    EXPECT_EQ(loose.prompt, "Press [E] to interact");
    EXPECT_EQ(loose.GetTypeInteract(), InteractUIType::None);
    // Without a figure the prompt falls back to the component's own prompt field.
    EXPECT_EQ(loose.GetPrompt(), "Press [E] to interact");
    EXPECT_EQ(loose.GetPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
    loose.Interact(PlayerObject());  // no figure: nothing happens
    EXPECT_THAT(Toasts(), IsEmpty());
    // Pins the number behind Steal, so an enumerator inserted ahead of it fails here.
    EXPECT_EQ(static_cast<int>(InteractUIType::Steal), 3);

    FigureControl& figure = Make(Where::Belt, "pebble_pup");
    // The link runs both ways: the figure knows its interactor, and the interactor leads back to
    // the same figure.
    EXPECT_EQ(Of(figure).figureControl(), &figure);
    // The prompt is placed at the interactor's own transform, which need not be the figure's root.
    EXPECT_EQ(Of(figure).GetPosition(), figure.interactor()->transform().position());
}

// ---------------------------------------------------------------- buying from the belt

struct BuyCase {
    const char* name;
    // Counted against the price of 1001, so 0 is exact payment and -1 leaves the player with 1000
    // gold.
    std::int64_t goldOverPrice;
    int walkingHome;  // figures already bought and still on their way
    int seated;       // further record slots taken
    // A null toast marks a case in which the purchase must go through. Otherwise it is the one
    // message the refusal must show.
    const char* toast;
};

class BeltPurchases : public InteractorTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BeltPurchases, CheckRoomThenGoldThenBuyAndWalkHome) {
    const BuyCase& tested = GetParam();
    // The walking figures are made first, since making one takes a record slot of its own. Filling
    // the record beforehand could leave them none.
    for (int i = 0; i < tested.walkingHome; ++i) Make(Where::WalkingHome, "pebble_pup");
    // The count given to FillRecord is the total to reach, not the number to add. With three
    // walking and six seated it stops at nine taken slots and leaves one free.
    FillRecord(PlayerRecord(), Entry("moss_mite"), tested.walkingHome + tested.seated);
    const int takenBefore = TakenSlots(PlayerRecord());
    FigureControl& figure = Make(Where::Belt, "puddle_toad");
    SetGold(1001 + tested.goldOverPrice);
    // The setup may have left toasts, sounds or events behind. Clearing them lets the lists below
    // be compared whole.
    ClearObservations();

    Press(figure);
    const bool bought = tested.toast == nullptr;
    if (bought) {
        EXPECT_THAT(Toasts(), IsEmpty());
        // Exactly the price is taken: a start of 1251 leaves 250.
        EXPECT_EQ(Gold(), tested.goldOverPrice);
        // The event name ends in the entry's rarity in lower case, so a puddle_toad reports as
        // rare.
        EXPECT_THAT(Analytics(), ElementsAre("buy_snorflet_rare"));
        EXPECT_THAT(OneShots(), ElementsAre(std::string(Figure::Tests::kPurchaseClip)));
        EXPECT_EQ(figure.GetFigureState(), FigureState::Move);
        EXPECT_EQ(figure.GetWarehouseControl(), &PlayerBase());
        EXPECT_EQ(PlayerRecord().ItemAt(0, figure.IndexInventory()), Entry("puddle_toad"));
        // One slot more than before: the purchase must not take a second slot or overwrite an
        // occupied one.
        EXPECT_EQ(TakenSlots(PlayerRecord()), takenBefore + 1);
        // Searched from the newest event backwards, so a purchase recorded during the setup is not
        // mistaken for this one.
        const auto found = std::find_if(timeline.rbegin(), timeline.rend(),
                                        [](const engine::TimelineEvent& event) { return event.kind == "purchase"; });
        ASSERT_NE(found, timeline.rend());
        const engine::TimelineEvent& purchase = *found;
        EXPECT_EQ(purchase.fields.at("figure"), "puddle_toad");
        // A source of -1 stands for the belt, which belongs to no base. The destination is the
        // player's base index.
        EXPECT_EQ(purchase.fields.at("from"), -1);
        EXPECT_EQ(purchase.fields.at("to"), Control().IndexBasePlayer());
        EXPECT_EQ(purchase.fields.at("slot"), figure.IndexInventory());
    } else {
        // Exactly one toast is allowed, so a purchase that fails on both room and gold must not
        // report twice.
        EXPECT_THAT(Toasts(), ElementsAre(tested.toast));
        EXPECT_EQ(Gold(), 1001 + tested.goldOverPrice);
        EXPECT_THAT(Analytics(), IsEmpty());
        EXPECT_THAT(OneShots(), IsEmpty());
        // A refused figure stays on the belt with no record slot, so it can still be bought later.
        EXPECT_EQ(figure.GetFigureState(), FigureState::Conveyor);
        EXPECT_EQ(figure.IndexInventory(), -1);
        EXPECT_EQ(TakenSlots(PlayerRecord()), takenBefore);
    }
}

// The last row fixes the order of the checks: with 1000 gold and ten slots taken both conditions
// fail, and the message must be the one about the warehouse. The row with three walking and seven
// seated shows that figures still on their way use up room.
INSTANTIATE_TEST_SUITE_P(
    Table, BeltPurchases,
    ::testing::Values(BuyCase{"ExactlyThePrice", 0, 0, 0, nullptr}, BuyCase{"MoreThanThePrice", 250, 2, 3, nullptr},
                      BuyCase{"OneGoldShort", -1, 0, 0, "You do not have enough gold!"},
                      BuyCase{"NineTakenLeavesOne", 0, 3, 6, nullptr},
                      BuyCase{"FullWithFiguresStillWalking", 5000, 3, 7, "Your warehouse is full!"},
                      BuyCase{"FullAndPoor", -1, 0, 10, "Your warehouse is full!"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(InteractorTest, ABoughtFigureArrivesAndSitsInItsRecordSlot) {
    // No gold is set here, so the test depends on the fixture's starting gold covering the
    // pebble_pup's price of 100.
    FigureControl& figure = Make(Where::Belt, "pebble_pup");
    Press(figure);
    Run(12.0);
    EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
    // The slot is looked up through the figure's own record index, so the test holds wherever the
    // purchase placed it.
    EXPECT_EQ(PlayerBase().GetSlot(figure.IndexInventory())->FigureControl(), &figure);
    EXPECT_EQ(Of(figure).GetTypeInteract(), InteractUIType::Sell);
}

// ---------------------------------------------------------------- buy-steal

struct BuyStealCase {
    const char* name;
    std::int64_t gold;
    // The total number of the player's record slots taken before the press; ten is full.
    int playerTaken;
    const char* toast;
};

class BuySteals : public InteractorTest, public ::testing::WithParamInterface<BuyStealCase> {};

TEST_P(BuySteals, TakeTheFigureOffTheBotsRecordOnlyOnceThePlayersSlotIsTaken) {
    const BuyStealCase& tested = GetParam();
    FigureControl& figure = Make(Where::WalkingToRival, "button_bat");
    // Remembered before the press, because a successful buy-steal gives the figure an index in the
    // player's record instead.
    const int rivalSlot = figure.IndexInventory();
    FillRecord(PlayerRecord(), Entry("pebble_pup"), tested.playerTaken);
    SetGold(tested.gold);
    ClearObservations();

    Press(figure);
    if (tested.toast == nullptr) {
        EXPECT_THAT(Toasts(), IsEmpty());
        // The button_bat costs its full price of 3000 here too, so 3500 leaves 500.
        EXPECT_EQ(Gold(), tested.gold - 3000);
        EXPECT_THAT(Analytics(), ElementsAre("buy_snorflet_epic"));
        EXPECT_THAT(OneShots(), IsEmpty()) << "a buy-steal plays no purchase sound";
        // The bot's record is checked at the old index and the player's at the new one. Together
        // they show that the entry moved and was not duplicated.
        EXPECT_EQ(RivalBase().BaseData().ItemAt(0, rivalSlot), nullptr);
        EXPECT_EQ(PlayerRecord().ItemAt(0, figure.IndexInventory()), Entry("button_bat"));
        EXPECT_EQ(figure.GetWarehouseControl(), &PlayerBase());
        // The figure is still walking, but its owner is now the player, so the offer to buy-steal
        // has to give way to the homeward text.
        EXPECT_EQ(Of(figure).GetPrompt(), "Returning base...");
    } else {
        // Nothing moves: the bot keeps its figure and its record slot, the player their gold.
        EXPECT_THAT(Toasts(), ElementsAre(tested.toast));
        EXPECT_EQ(Gold(), tested.gold);
        EXPECT_THAT(Analytics(), IsEmpty());
        // Full record and missing gold must both be found out before the bot's slot is cleared, or
        // the bot would lose a figure that nobody paid for.
        EXPECT_EQ(RivalBase().BaseData().ItemAt(0, rivalSlot), Entry("button_bat"));
        EXPECT_EQ(figure.IndexInventory(), rivalSlot);
        EXPECT_EQ(figure.GetWarehouseControl(), &RivalBase());
        EXPECT_EQ(figure.GetFigureState(), FigureState::Move);
        EXPECT_EQ(TakenSlots(PlayerRecord()), tested.playerTaken);
    }
}

// The short row has 2999 gold, one below the price, and an empty record, so only the gold can be
// the reason. The full row has gold to spare, so only the room can be.
INSTANTIATE_TEST_SUITE_P(Table, BuySteals,
                         ::testing::Values(BuyStealCase{"Bought", 3500, 4, nullptr},
                                           BuyStealCase{"PlayersRecordFull", 3500, 10, "Your warehouse is full!"},
                                           BuyStealCase{"NotEnoughGold", 2999, 0, "You do not have enough gold!"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ---------------------------------------------------------------- a record that fills during the spend

// The spend publishes "Gold"; a listener that fills the record then leaves the transfer no slot.
// The gold taken comes back and the figure stays where it was.
struct RefundCase {
    const char* name;
    Where where;
};

class RefundedPurchases : public InteractorTest, public ::testing::WithParamInterface<RefundCase> {};

TEST_P(RefundedPurchases, GiveTheGoldBackWhenTheRecordFillsAfterTheSpend) {
    FigureControl& figure = Make(GetParam().where, "puddle_toad");
    // For the belt case the index is -1 and the owner null. For the buy-steal case they are the
    // bot's slot and base. The checks after the press compare against these instead of fixed
    // values.
    const int slotBefore = figure.IndexInventory();
    Warehouse::WarehouseControl* ownerBefore = figure.GetWarehouseControl();
    const FigureState stateBefore = figure.GetFigureState();
    // The gold is set before the listener is added, so this change cannot fill the record early
    // and turn the case into an ordinary refusal for lack of room.
    SetGold(5000);
    // Runs inside the press, after the room check has passed and the gold is taken but before the
    // figure is transferred. That is the only moment at which the transfer itself can fail.
    const auto fillOnSpend = Observer::CallBackObserver::FromFunction(
        [this](const Observer::CallBackObserver::Payload&) { FillRecord(PlayerRecord(), Entry("moss_mite"), 10); });
    Observer::Instance().AddObserver(Tool::ObserverKey::GoldKey, fillOnSpend);
    ClearObservations();
    // Marks the timeline's length, so the last check looks only at events recorded from the press
    // on.
    const std::size_t eventsBefore = timeline.size();

    Press(figure);
    // The observer is shared beyond this test and the listener captures the fixture, so it must be
    // removed before the test ends. Removal uses the same object that was added.
    Observer::Instance().RemoveObserver(Tool::ObserverKey::GoldKey, fillOnSpend);
    // The spend takes 1001 and the refund returns the same 1001, which brings the balance back to
    // 5000.
    EXPECT_EQ(Gold(), 5000);
    EXPECT_THAT(Toasts(), ElementsAre("Your warehouse is full!"));
    EXPECT_THAT(OneShots(), IsEmpty());
    EXPECT_EQ(figure.GetFigureState(), stateBefore);
    EXPECT_EQ(figure.GetWarehouseControl(), ownerBefore);
    EXPECT_EQ(figure.IndexInventory(), slotBefore);
    // Only the buy-steal case has an owner whose record can be checked; on the belt this pointer
    // is null.
    if (ownerBefore != nullptr) {
        EXPECT_EQ(ownerBefore->BaseData().ItemAt(0, slotBefore), Entry("puddle_toad"));
    }
    // A purchase event must follow a completed transfer only, so a refunded attempt may not leave
    // one on the timeline.
    for (std::size_t i = eventsBefore; i < timeline.size(); ++i) EXPECT_NE(timeline[i].kind, "purchase");
}

INSTANTIATE_TEST_SUITE_P(Table, RefundedPurchases,
                         ::testing::Values(RefundCase{"FromTheBelt", Where::Belt},
                                           RefundCase{"BuyStealFromABot", Where::WalkingToRival}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ---------------------------------------------------------------- nothing to do

TEST_F(InteractorTest, PressingAFigureWalkingHomeOrBeingCarriedDoesNothing) {
    FigureControl& walking = Make(Where::WalkingHome, "pebble_pup");
    // The theft is started on the figure, so the press that follows meets it already in Stolen.
    FigureControl& carried = Make(Where::StolenFromRival, "moss_mite");
    // Read after the setup, so gold moved while making the figures does not count.
    const std::int64_t gold = Gold();
    ClearObservations();
    Press(walking);
    Press(carried);
    EXPECT_EQ(Gold(), gold);
    EXPECT_THAT(Toasts(), IsEmpty());
    EXPECT_THAT(Analytics(), IsEmpty());
    EXPECT_EQ(walking.GetFigureState(), FigureState::Move);
    EXPECT_EQ(carried.GetFigureState(), FigureState::Stolen);
}

TEST_F(InteractorTest, AFigureWithoutAnEntryRefusesEveryAction) {
    engine::GameObject* object = engine.Instantiate(Figure::kFigureTemplateName);
    auto& figure = *object->GetComponent<FigureControl>();
    // The figure has no entry and therefore no price or rarity, so the press must stop before it
    // touches gold, the record or analytics, and log an error.
    Press(figure);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the figure has no catalogue entry"));
    EXPECT_EQ(TakenSlots(PlayerRecord()), 0);
    EXPECT_THAT(Analytics(), IsEmpty());
}

// ---------------------------------------------------------------- selling

TEST_F(InteractorTest, SellingASeatedFigureCreditsHalfItsPriceAndSendsTheSellEvent) {
    FigureControl& figure = Make(Where::SeatedOwn, "puddle_toad");
    // A sale destroys the figure, so its end is observed through a handle.
    const engine::Handle<FigureControl> handle = engine::MakeHandle(figure);
    int destroyNotices = 0;
    // The callback refers to a local counter, so the destruction has to happen while the test is
    // still running. The frame below sees to that.
    Of(figure).onDestroy = [&] { ++destroyNotices; };
    SetGold(0);
    ClearObservations();

    Press(figure);
    // Half of 1001 in whole gold is 500; the odd coin is dropped.
    EXPECT_EQ(Gold(), 500);
    EXPECT_THAT(Analytics(), ElementsAre("sell_snorflet_rare"));
    // The record slot and the display slot are free as soon as the press returns, although the
    // figure object lives on until the end of the frame. A new figure can take the place at once.
    EXPECT_EQ(PlayerRecord().ItemAt(0, 0), nullptr);
    EXPECT_FALSE(PlayerBase().GetSlot(0)->InUse());
    Frame();
    EXPECT_FALSE(handle);
    // The notice must come exactly once, although the sale and the object's teardown are separate
    // steps.
    EXPECT_EQ(destroyNotices, 1);
}

// The gold a sale credits is the amount its prompt showed, odd prices rounding down.
struct SellPriceCase {
    const char* name;
    std::int64_t price;
    std::int64_t credited;
};

class SellPrices : public InteractorTest, public ::testing::WithParamInterface<SellPriceCase> {};

TEST_P(SellPrices, CreditWhatThePromptShowed) {
    // A copy of the entry carries the test price, so the catalogue's moss_mite keeps its own.
    auto entry = std::make_shared<Scriptable::FigureSO>(*Entry("moss_mite"));
    entry->price = GetParam().price;
    FigureControl& figure = SeatIn(PlayerBase(), entry);
    // Read before the press, because the sale takes the figure and its interactor away.
    const std::string prompt = Of(figure).GetPrompt();
    SetGold(0);

    Press(figure);
    EXPECT_EQ(Gold(), GetParam().credited);
    // The balance started at 0, so it equals the credited amount. Formatting it must give the
    // prompt's text again: a price of 999 credits 499, and the prompt read $499.
    EXPECT_EQ(prompt, std::string(FigureInteractor::kSellPromptPrefix) + Manager::NumberFormatter::FormatShort(Gold()));
}

// The rows cover rounding at both ends: a price of 1 is worth 0 and 2 is worth 1, while 9,000,001
// loses its odd coin and credits 4,500,000.
INSTANTIATE_TEST_SUITE_P(Table, SellPrices,
                         ::testing::Values(SellPriceCase{"Free", 0, 0}, SellPriceCase{"One", 1, 0}, SellPriceCase{"Two", 2, 1},
                                           SellPriceCase{"Odd", 999, 499}, SellPriceCase{"Even", 1080, 540},
                                           SellPriceCase{"OddThousand", 1001, 500},
                                           SellPriceCase{"Millions", 9'000'001, 4'500'000}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(InteractorTest, AnOwnFigureThatNoSlotSeatsSellsNothingAndSendsNoSellEvent) {
    // Standing at home without a display slot (its slot was already in use).
    FigureControl& figure = Make(Where::Belt, "moss_mite");
    // The owner and the state are set by hand, which skips the seating. The figure looks as if it
    // were at home, but no display slot holds it.
    figure.SetWarehouseControl(&PlayerBase());
    figure.SetState(FigureState::InWarehouse);
    // The offer depends on state and owner alone, so the prompt still says Sell. The check for a
    // seat comes with the press.
    ASSERT_EQ(Of(figure).GetTypeInteract(), InteractUIType::Sell);
    const std::int64_t gold = Gold();
    ClearObservations();

    Press(figure);
    EXPECT_EQ(Gold(), gold);
    EXPECT_THAT(Analytics(), IsEmpty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the figure is not seated; nothing was sold"));
    // The figure is neither destroyed nor moved, so a failed sale costs the player nothing.
    EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
}

// ---------------------------------------------------------------- stealing

TEST_F(InteractorTest, StealingHandsTheFigureToThePlayerWhoCarriesIt) {
    FigureControl& figure = Make(Where::SeatedRival, "button_bat");
    const std::int64_t gold = Gold();
    ClearObservations();
    Press(figure);
    EXPECT_THAT(Analytics(), ElementsAre("steal_snorflet"));
    // The player now holds a pointer to the figure itself. It is hidden rather than destroyed, so
    // it can return to its slot or be seated elsewhere.
    EXPECT_EQ(Player().carried(), &figure);
    EXPECT_EQ(figure.GetFigureState(), FigureState::Stolen);
    EXPECT_FALSE(figure.modelShown());
    EXPECT_TRUE(RivalBase().GetSlot(0)->IsStolen());
    // Stealing is free: no gold changes hands, unlike with the buy-steal.
    EXPECT_EQ(Gold(), gold);
    bool stealPublished = false;
    // The kind is tested first, because looking up the topic throws on an event that has no such
    // field.
    for (const auto& event : timeline)
        if (event.kind == "bus" && event.fields.at("topic") == "Steal") stealPublished = true;
    EXPECT_TRUE(stealPublished);
}

struct StealRefusal {
    const char* name;
    // The total number of record slots taken before the press under test; ten leaves no room for
    // the loot.
    int playerTaken;
    bool alreadyCarrying;
    const char* toast;
};

class StealRefusals : public InteractorTest, public ::testing::WithParamInterface<StealRefusal> {};

TEST_P(StealRefusals, LeaveTheFigureInItsSlotAndSendNoStealEvent) {
    const StealRefusal& tested = GetParam();
    // The first theft has to come before the record is filled. With ten slots taken it would be
    // refused itself, and the player would carry nothing.
    if (tested.alreadyCarrying) Press(Make(Where::SeatedRival, "pebble_pup"));
    FigureControl& figure = Make(Where::SeatedRival, "button_bat");
    FillRecord(PlayerRecord(), Entry("moss_mite"), tested.playerTaken);
    // The first theft sent its own steal event; without this the check for empty analytics would
    // fail on it.
    ClearObservations();

    Press(figure);
    EXPECT_THAT(Toasts(), ElementsAre(tested.toast));
    EXPECT_THAT(Analytics(), IsEmpty());
    EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
    // Compared with this figure and not with null, because in two of the cases the player is
    // rightly carrying the other one.
    EXPECT_NE(Player().carried(), &figure);
}

// The last row meets both reasons at once and fixes their order: room in the record is checked
// before the player's hands.
INSTANTIATE_TEST_SUITE_P(Table, StealRefusals,
                         ::testing::Values(StealRefusal{"RecordFull", 10, false, "Your warehouse is full!"},
                                           StealRefusal{"AlreadyCarrying", 0, true, "Already on carry!"},
                                           StealRefusal{"FullBeatsCarrying", 10, true, "Your warehouse is full!"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(InteractorTest, ACharacterThatCannotCarryIsRefusedWithALogLine) {
    FigureControl& figure = Make(Where::SeatedRival, "button_bat");
    // A bare object with no component that could carry a figure. The interactor must find this out
    // before it changes the figure's state or sends the steal event.
    engine::GameObject& stranger = engine.CreateGameObject("Stranger");
    Of(figure).Interact(stranger);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Stranger' cannot carry a figure"));
    EXPECT_THAT(Analytics(), IsEmpty());
    EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
}

TEST_F(InteractorTest, ACompletedCarrySeatsTheFigureInThePlayersRecordAndFreesTheBotsSlot) {
    FigureControl& figure = Make(Where::SeatedRival, "lantern_newt");
    Press(figure);
    // The carry is completed directly, so no walk to the player's base is needed. It gives the
    // figure a slot in the player's record and seats it.
    Player().StealSuccess();
    EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
    EXPECT_EQ(figure.GetWarehouseControl(), &PlayerBase());
    EXPECT_EQ(PlayerRecord().ItemAt(0, figure.IndexInventory()), Entry("lantern_newt"));
    // The rival's record loses the entry only when the carry is completed. Until then a cancelled
    // theft can still put the figure back.
    EXPECT_EQ(RivalBase().BaseData().ItemAt(0, 0), nullptr);
    // The record index and the display slot must agree for a stolen figure just as for a bought
    // one, since selling relies on the slot that seats it.
    EXPECT_EQ(PlayerBase().GetSlot(figure.IndexInventory())->FigureControl(), &figure);
    EXPECT_EQ(Of(figure).GetTypeInteract(), InteractUIType::Sell);
}

}  // namespace
}  // namespace Game01::Scripts::Mechanic::Interact
