// The offer screens and the rebirth screen in the headless game: a stand-in advert facade holds
// each rewarded request until the test answers it, so a reward can arrive after the world moved.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/preference_service.h"
#include "game/data/game_catalogue.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/rarity_colors.h"
#include "game/services/ads/ad_service.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/held_ads.h"
#include "game/ui/offers/offer_screens.h"
#include "game/ui/offers/offer_templates.h"

namespace Game01::Scripts::UI::Offer::Tests {

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::IAdService;
using Warehouse::Tests::BasesWorld;
using game_testing::HeldAds;

// Drives the offer and rebirth screens through a loaded headless game and checks what they leave
// behind: toasts, gold, base slots, bus topics, analytics and the interstitial stamp. A test opens
// a screen from its registered template, presses its operation directly, then lets HeldAds answer
// the waiting advert. Between the press and the answer it can change the base or the offer. The
// world's records add up over time, so tests call ClearRecords just before the step they want to
// judge. RebirthWorld adds a small table of its own, so its numbers do not depend on the
// catalogue.
class OfferWorld : public ::testing::Test {
protected:
    OfferWorld() {
        // The game is loaded first because the later steps need its engine and profile.
        // ClearRecords comes last, so nothing recorded during the set-up counts in a test.
        world.LoadGame();
        ads = &world.engine.CreateGameObject("Ads").AddComponent<HeldAds>();
        // The screens reach adverts through this static handle, so pointing it at the held facade
        // is enough to catch their requests.
        AdService::instance = engine::MakeHandle(*ads).As<IAdService>();
        RegisterOfferTemplates(world.engine);
        Prefs().SetLastTimeShowInters(0);
        world.ClearRecords();
    }
    // The handle is static and would outlast the world. This body runs before the world member is
    // destroyed, so the next test starts without a handle to this test's facade.
    ~OfferWorld() override { AdService::instance.Reset(); }

    template <class Screen>
    Screen& Open() {
        // The template is looked up by the screen's class name, the same name it was registered
        // under.
        engine::GameObject* object = world.engine.Instantiate(std::string(ScreenClassOf<Screen>().name));
        // Throws because gtest's ASSERT macros need a function that returns void, and this one
        // returns the screen.
        if (object == nullptr) throw std::runtime_error("no template for the screen");
        auto* screen = object->GetComponent<Screen>();
        // Shown by hand, since these tests create the screen without going through a screen
        // registry.
        screen->OnShow();
        return *screen;
    }

    static MainGame::Services::PreferenceService Prefs() { return MainGame::Services::PreferenceService::Instance(); }
    // Works only from a stamp of zero, which the constructor sets. Tests that loop over several
    // cases set it back to zero themselves.
    bool Stamped() const { return Prefs().GetLastTimeShowInters() > 0; }
    Manager::SaveDataManager& Profile() const { return world.Profile(); }
    Scriptable::FigureRef AnyFigure() const { return world.Catalogue().figureCollection.figures.front(); }
    // Claims figures into the player's base until it holds `free` free slots.
    void FillBaseLeaving(int free) {
        // The guard ends the loop after 64 claims if the base stops taking figures; the check
        // below then fails instead of the test hanging. It also fails when the base starts with
        // fewer than `free` empty slots.
        for (int guard = 0; guard < 64 && FreeSlots() > free; ++guard) world.PlayerBase().ClaimFigure(AnyFigure());
        ASSERT_EQ(FreeSlots(), free);
    }
    int FreeSlots() const;

    BasesWorld world{3};
    HeldAds* ads = nullptr;
};

// Counts the null slots over all floors in the profile's data, so it sees what was saved and not
// what the scene shows.
int OfferWorld::FreeSlots() const {
    int free = 0;
    for (const auto& floor : Profile().GetWarehouseData().GetFloors())
        for (const auto& slot : floor.slots) free += slot == nullptr ? 1 : 0;
    return free;
}

}  // namespace

// ---------------------------------------------------------------- failed adverts, every screen

struct FailedCase {
    // Selects the branch in the test body; a name that is neither the figure nor the lock offer
    // opens the money offer.
    const char* screen;
    RewardedState state;
    // Written out in full instead of using the screens' constants, so a change of wording makes
    // the test fail.
    const char* toast;
};

// OfferWorld is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FailedRewardTest : public OfferWorld, public ::testing::WithParamInterface<FailedCase> {};

TEST_P(FailedRewardTest, ExplainsItselfAndChangesNothing) {
    const FailedCase& c = GetParam();
    const std::int64_t gold = Profile().GetGold();
    ScreenUI* screen = nullptr;
    bool removed = false;
    const std::string name = c.screen;
    if (name == "FigureOfferUI") {
        auto& figure = Open<FigureOfferUI>();
        // The pickup's callback only sets a flag here, which must still be false after the failed
        // advert.
        figure.SetupFig(AnyFigure(), [&removed] { removed = true; });
        figure.ClaimOffer();
        screen = &figure;
    } else if (name == "LockOfferUI") {
        auto& lock = Open<LockOfferUI>();
        lock.ClaimOffer();
        screen = &lock;
    } else {
        auto& money = Open<MoneyOfferUI>();
        money.ClaimOffer();
        screen = &money;
    }
    ads->Answer(c.state);
    // The records were not cleared after opening, so this also proves that opening and claiming
    // showed no toast of their own.
    EXPECT_THAT(world.Toasts(), ElementsAre(c.toast));
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_FALSE(Stamped());
    EXPECT_FALSE(removed);
    EXPECT_EQ(Profile().GetGold(), gold);
    // Checked for the other screens too: no failed advert may send the topic that a granted lock
    // sends.
    EXPECT_THAT(world.BusTopics(), Not(Contains("LockOffer")));
}

// Three screens with two failed states each give six cases.
INSTANTIATE_TEST_SUITE_P(Offers, FailedRewardTest,
                         ::testing::Values(FailedCase{"FigureOfferUI", RewardedState::Skip, "Ads are skipped!"},
                                           FailedCase{"FigureOfferUI", RewardedState::NotAvailable, "Ads are not available!"},
                                           FailedCase{"LockOfferUI", RewardedState::Skip, "Ads are skipped!"},
                                           FailedCase{"LockOfferUI", RewardedState::NotAvailable, "Ads are not available!"},
                                           FailedCase{"MoneyOfferUI", RewardedState::Skip, "Ads are skipped!"},
                                           FailedCase{"MoneyOfferUI", RewardedState::NotAvailable, "Ads are not available!"}));

// ---------------------------------------------------------------- figure offer

TEST_F(OfferWorld, FigureOfferFillsTheLastFreeSlotRemovesThePickupAndCloses) {
    // With one slot free, the granted figure itself makes the base full, which gives the callback
    // below something to observe.
    FillBaseLeaving(1);
    auto& screen = Open<FigureOfferUI>();
    const Scriptable::FigureRef figure = AnyFigure();
    std::vector<std::string> order;
    // Reads the base at the moment the callback runs. The last slot is taken by then, so IsFull is
    // true and it records "after"; a callback run before the figure was seated would record
    // "before".
    screen.SetupFig(figure, [&] { order.push_back(Profile().GetWarehouseData().IsFull() ? "after" : "before"); });
    EXPECT_EQ(screen.iconFig->spriteId(), figure->sprite);
    // Drops whatever filling the base recorded, so the single toast expected below is the claim's.
    world.ClearRecords();
    screen.ClaimOffer();
    EXPECT_THAT(ads->placements, ElementsAre("FigureOffer"));
    ads->Answer(RewardedState::Completed);
    EXPECT_TRUE(Profile().GetWarehouseData().IsFull());
    EXPECT_THAT(order, ElementsAre("after"));  // the pickup goes only once the figure is seated
    EXPECT_THAT(world.Toasts(), ElementsAre("You have been claimed " + figure->figureName));
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_TRUE(Stamped());
}

// The offer pictures its figure as it looks in the world, in its rarity's colour, and a second
// offer replaces the first one's picture.
TEST_F(OfferWorld, TheFigureOfferPicturesItsFigureInItsRarityColour) {
    auto& screen = Open<FigureOfferUI>();
    const auto& figures = Profile().catalogue().figureCollection.figures;
    ASSERT_GE(figures.size(), 2u);
    // The first and last figures go through the same screen in turn, so the second pass also
    // checks that the old picture is gone.
    for (const Scriptable::FigureRef& figure : {figures.front(), figures.back()}) {
        SCOPED_TRACE(figure->name);
        screen.SetupFig(figure, {});
        world.Frame();
        EXPECT_FALSE(screen.iconFig->enabled()) << "the square is not drawn over the picture";
        int bodies = 0;
        for (const engine::Transform* part : screen.iconFig->transform().children()) {
            // Hidden parts are skipped. An old picture still showing would add a second active
            // "Body" and make the count 2.
            if (!part->gameObject().activeSelf() || part->gameObject().name() != "Body") continue;
            ++bodies;
            EXPECT_EQ(part->gameObject().GetComponent<engine::Image>()->color(),
                      Figure::ColorOfRarity(Figure::DefaultRarityColors(), figure->rarity));
        }
        EXPECT_EQ(bodies, 1);
    }
}

TEST_F(OfferWorld, AFullBaseBlocksTheFigureOfferBeforeAnyAdvert) {
    FillBaseLeaving(0);
    auto& screen = Open<FigureOfferUI>();
    screen.SetupFig(AnyFigure(), {});
    world.ClearRecords();
    screen.ClaimOffer();
    // An empty list shows that the request was never made, so the player does not watch an advert
    // for a figure that has no room.
    EXPECT_THAT(ads->placements, IsEmpty());
    EXPECT_THAT(world.Toasts(), ElementsAre("Your base is full of Snorflet!"));
    EXPECT_TRUE(screen.gameObject().activeSelf());
}

// A reward that finds no room (the base filled up, or the scene was reloaded and its base is
// gone) keeps the pickup and says why.
TEST_F(OfferWorld, AFigureRewardWithNoRoomLeftKeepsThePickup) {
    // The order matters: the second pass leaves the base full, and a full base stops ClaimOffer
    // before it asks for an advert. The base-gone pass fills no slot, so it can go first.
    for (const bool baseGone : {true, false}) {
        SCOPED_TRACE(baseGone ? "base gone" : "base filled");
        Prefs().SetLastTimeShowInters(0);
        auto& screen = Open<FigureOfferUI>();
        bool removed = false;
        screen.SetupFig(AnyFigure(), [&removed] { removed = true; });
        // The advert has to be requested while there is still room; the room is taken away only
        // afterwards.
        screen.ClaimOffer();
        // A copy of the handle, put back after the answer so that the next pass finds the base
        // again.
        const auto control = Manager::GameControl::Global;
        if (baseGone)
            Manager::GameControl::Global.Reset();
        else
            FillBaseLeaving(0);
        // Comes after the filling, whose claims may leave records too.
        world.ClearRecords();
        ads->Answer(RewardedState::Completed);
        Manager::GameControl::Global = control;
        EXPECT_FALSE(removed);
        EXPECT_THAT(world.Toasts(), ElementsAre("Your base is full of Snorflet!"));
        EXPECT_TRUE(screen.gameObject().activeSelf());
    }
}

// The advert's reward is for the figure offered when it was asked for.
TEST_F(OfferWorld, AFigureRewardGrantsTheFigureItWasAskedFor) {
    const auto& figures = world.Catalogue().figureCollection.figures;
    ASSERT_GE(figures.size(), 2u);
    auto& screen = Open<FigureOfferUI>();
    int firstRemoved = 0;
    int secondRemoved = 0;
    screen.SetupFig(figures[0], [&] { ++firstRemoved; });
    screen.ClaimOffer();
    // A second offer replaces the first while its advert is still waiting. The answer must still
    // seat figures[0] and run only the first callback, so the counts end at 1 and 0.
    screen.SetupFig(figures[1], [&] { ++secondRemoved; });
    world.ClearRecords();
    ads->Answer(RewardedState::Completed);
    EXPECT_THAT(world.Toasts(), ElementsAre("You have been claimed " + figures[0]->figureName));
    // One slot and no more: the reward is granted once.
    EXPECT_EQ(Profile().GetWarehouseData().GetItemSlots(figures[0]).size(), 1u);
    EXPECT_EQ(firstRemoved, 1);
    EXPECT_EQ(secondRemoved, 0);
}

// ---------------------------------------------------------------- lock offer

TEST_F(OfferWorld, LockOfferSendsClaimAtThePressAndCloseOnlyWithoutALock) {
    struct Case {
        RewardedState state;
        std::vector<std::string> analytics;
        bool locked;
    };
    // The claim event belongs to the press, so all three cases have it. The close event is sent on
    // hiding only when isClaim is still false, so a completed advert leaves just the claim.
    const Case cases[] = {
        {RewardedState::Skip, {"reward_lockbase_claim", "reward_lockbase_close"}, false},
        {RewardedState::NotAvailable, {"reward_lockbase_claim", "reward_lockbase_close"}, false},
        {RewardedState::Completed, {"reward_lockbase_claim"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        auto& screen = Open<LockOfferUI>();
        world.ClearRecords();
        screen.ClaimOffer();
        ads->Answer(c.state);
        // Unlike the figure and money offers, the lock offer stays open after a completed advert,
        // which is why the test hides it itself.
        EXPECT_TRUE(screen.gameObject().activeSelf());
        EXPECT_EQ(screen.isClaim, c.locked);
        EXPECT_EQ(Stamped(), c.locked);
        const std::vector<std::string> topics = world.BusTopics();
        // Counted instead of searched for, so a lock sent twice would fail as well.
        EXPECT_EQ(std::count(topics.begin(), topics.end(), "LockOffer"), c.locked ? 1 : 0);
        screen.HideScreen();
        EXPECT_EQ(world.AnalyticsNames(), c.analytics);
        // Shows the same screen again. After the completed case isClaim was true, so this is the
        // case that proves the clearing.
        screen.OnShow();
        EXPECT_FALSE(screen.isClaim);  // cleared at every show
        // Each case gets a new screen; the frame lets the old one go before the next is opened.
        world.engine.Destroy(screen.gameObject());
        world.Frame();
        // Keeps the cases independent: a stamp left by one would make Stamped true for the next.
        Prefs().SetLastTimeShowInters(0);
    }
}

// ---------------------------------------------------------------- money offer

TEST_F(OfferWorld, MoneyOfferAddsExactlyAMillionAndCloses) {
    const std::int64_t gold = Profile().GetGold();
    auto& screen = Open<MoneyOfferUI>();
    screen.ClaimOffer();
    EXPECT_THAT(ads->placements, ElementsAre("MoneyOffer"));
    ads->Answer(RewardedState::Completed);
    // Compared with the balance read at the start, so the profile's starting gold does not matter.
    EXPECT_EQ(Profile().GetGold(), gold + 1'000'000);
    EXPECT_THAT(world.Toasts(), ElementsAre("You have been claimed $1M"));
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_TRUE(Stamped());
    // Called directly, after the screen has closed, to check that the request reaches the same
    // advert facade under the name "ShowInter".
    screen.ShowInter();
    EXPECT_THAT(ads->inters, ElementsAre("ShowInter"));
}

// ---------------------------------------------------------------- rebirth

TEST(RebirthFormat, MultiplierAndFill) {
    EXPECT_EQ(FormatMultiplier(1.5f), "x1.5");
    EXPECT_EQ(FormatMultiplier(2.0f), "x2");
    EXPECT_EQ(FormatMultiplier(1.25f), "x1.25");
    struct Case {
        std::int64_t gold, required;
        float fill;
    };
    // 1'500 of 10'000 gives 0.15, and 20'000 of 10'000 would be 2 but is held at 1. The rows with
    // 0 and -10 must not be divided: they count as reached and give a full bar.
    for (const Case c : {Case{1'500, 10'000, 0.15f}, Case{0, 10'000, 0.0f}, Case{20'000, 10'000, 1.0f},
                         Case{0, 0, 1.0f}, Case{5, -10, 1.0f}})
        EXPECT_FLOAT_EQ(RebirthFill(c.gold, c.required), c.fill) << c.gold << " / " << c.required;
}

class RebirthWorld : public OfferWorld {
protected:
    // Two steps, each with price, multiplier, gold reward and extra lock seconds. The second is
    // free, which covers the case of a zero requirement, and a profile with 2 rebirths is already
    // past the end.
    RebirthWorld() { table.listRebirthData = {{10'000, 1.5f, 500, 30}, {0, 2.0f, 1000, 45}}; }
    // Open is not used because it calls OnShow at once, and the texts would then come from the
    // catalogue's table. The table must be set first. The screen keeps only a pointer to it, so it
    // is a member of the fixture.
    RebirthOfferUI& OpenRebirth() {
        engine::GameObject* object = world.engine.Instantiate("RebirthOfferUI");
        auto* screen = object->GetComponent<RebirthOfferUI>();
        screen->rebirthSO = &table;
        screen->OnShow();
        return *screen;
    }
    Scriptable::RebirthSO table;
};

TEST_F(RebirthWorld, ShowsTheStepOnOfferWithShortGoldAndFill) {
    // Adds the difference, which may be negative, to bring the balance to exactly 1'500 whatever
    // the profile started with.
    Profile().AddGold(1'500 - Profile().GetGold());
    RebirthOfferUI& screen = OpenRebirth();
    EXPECT_EQ(screen.incomeMultiplyTxt->text(), "x1.5");
    EXPECT_EQ(screen.moneyRewardTxt->text(), "$500");
    EXPECT_EQ(screen.timeLockTxt->text(), "+30 Sec");
    // Both amounts are shortened, but only the price carries the dollar sign.
    EXPECT_EQ(screen.priceTxt->text(), "1.5K / $10K");
    EXPECT_FLOAT_EQ(screen.progress->fillAmount(), 0.15f);
}

// Each gain says what it is: a caption to the left of its value, on the same line, apart from it.
TEST_F(RebirthWorld, EachGainIsCaptionedBesideItsValue) {
    RebirthOfferUI& screen = OpenRebirth();
    struct Gain {
        const engine::Text* value;
        const char* caption;
    };
    for (const Gain& gain : {Gain{screen.incomeMultiplyTxt.get(), "Cash multi"}, Gain{screen.moneyRewardTxt.get(), "Reward"},
                             Gain{screen.timeLockTxt.get(), "Lock time"}}) {
        SCOPED_TRACE(gain.caption);
        ASSERT_NE(gain.value, nullptr);
        const engine::GameObject& line = gain.value->gameObject();
        // Looks among the value's siblings, so the value and its caption must keep the same parent
        // and the shared name.
        const engine::Transform* captionObject = line.transform().parent()->Find(line.name() + "Caption");
        ASSERT_NE(captionObject, nullptr);
        const auto* caption = captionObject->gameObject().GetComponent<engine::Text>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), gain.caption);
        const engine::UiRect captionRect = captionObject->gameObject().GetComponent<engine::RectTransform>()->screenRect();
        const engine::UiRect valueRect = line.GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_LE(captionRect.xMax(), valueRect.x) << "the caption ends where the value begins";
        // Equal centres put both on one line; the check above only rules out an overlap from side
        // to side.
        EXPECT_FLOAT_EQ(captionRect.center().y, valueRect.center().y);
    }
}

TEST_F(RebirthWorld, RebirthNeedsTheMoneyThenResetsAndCountsUp) {
    // One short of the price of 10'000. The single gold added later makes the balance equal to the
    // price, which shows that an exact match is enough.
    Profile().AddGold(9'999 - Profile().GetGold());
    RebirthOfferUI& screen = OpenRebirth();
    world.ClearRecords();
    screen.Rebirth();
    EXPECT_THAT(world.Toasts(), ElementsAre("Not enough money!"));
    EXPECT_EQ(Profile().GetRebirth(), 0);
    // A refused rebirth leaves the screen open, so the second attempt can use the same one.
    EXPECT_TRUE(screen.gameObject().activeSelf());

    Profile().AddGold(1);
    world.ClearRecords();
    screen.Rebirth();
    EXPECT_THAT(world.Toasts(), ElementsAre("Rebirth Success!"));
    EXPECT_EQ(Profile().GetRebirth(), 1);
    // Exactly the step's reward of 500: nothing of the 10'000 is left.
    EXPECT_EQ(Profile().GetGold(), 500);
    EXPECT_FALSE(screen.gameObject().activeSelf());
}

// A step that asks for nothing is reached at once; past the last step the screen says so and
// closes instead of reading outside the table.
TEST_F(RebirthWorld, AFreeStepShowsAFullBarAndTheEndClosesWithAToast) {
    // The number of rebirths done is the index of the next step, so 1 selects the second row:
    // free, x2 and 45 seconds.
    Profile().GetSaveData().rebirth = 1;
    Profile().AddGold(-Profile().GetGold());
    RebirthOfferUI& screen = OpenRebirth();
    EXPECT_FLOAT_EQ(screen.progress->fillAmount(), 1.0f);
    EXPECT_EQ(screen.incomeMultiplyTxt->text(), "x2");
    EXPECT_EQ(screen.timeLockTxt->text(), "+45 Sec");

    // Equal to the number of rows, so no step is left to show.
    Profile().GetSaveData().rebirth = 2;
    world.ClearRecords();
    // The screen has to be active before OnShow, or the inactive check below would prove nothing.
    screen.gameObject().SetActive(true);
    screen.OnShow();
    EXPECT_THAT(world.Toasts(), ElementsAre("You cant't no longer rebirth!"));
    EXPECT_FALSE(screen.gameObject().activeSelf());
    world.ClearRecords();
    // Rebirth is called on the closed screen to show that it checks for a missing step itself and
    // does not rely on OnShow; the count stays at 2.
    screen.Rebirth();
    EXPECT_THAT(world.Toasts(), ElementsAre("You cant't no longer rebirth!"));
    EXPECT_EQ(Profile().GetRebirth(), 2);
}

}  // namespace Game01::Scripts::UI::Offer::Tests
