// The in-play pacing and the play-time milestones in the headless game, with stand-in money
// offer and rating screens (modal, as their assets say) in a fresh screen registry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "game/app/pacing/pacing.h"
#include "game/core/preference_service.h"
#include "game/data/save_data_manager.h"
#include "game/services/ads/ad_service.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/held_ads.h"
#include "game/testing/timeline_capture.h"
#include "game/ui/hud/tests/hud_test_world.h"
#include "game/ui/master_ui.h"
#include "game/ui/screen_template.h"

namespace Game01::Scripts::Manager::Tests {

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using game_testing::HeldAds;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::IAdService;
using UI::InGame::Tests::StandInScreen;

// A game world whose ads and screens the test controls. Tests move time with world.Run or
// world.Frame and then compare the list of screen events since the set-up.
class PacingWorld : public ::testing::Test {
protected:
    PacingWorld() {
        ads = &world.engine.CreateGameObject("Ads").AddComponent<HeldAds>();
        AdService::instance = engine::MakeHandle(*ads).As<IAdService>();
        if (UI::MasterUI* old = UI::MasterUI::Global.get()) world.engine.Destroy(old->gameObject());
        world.Frame();
        UI::RegisterScreenTemplate<StandInScreen<"MoneyOfferUI">>(world.engine);
        UI::RegisterScreenTemplate<StandInScreen<"RatingUI">>(world.engine);
        world.engine.Instantiate(UI::MasterUI::TemplateName);
        // The preference service is reached through a global instance, so a test that set this
        // flag could otherwise silence the rating screen in the next one.
        MainGame::Services::PreferenceService::Instance().SetNeverShowRate(false);
        world.Frame();
        world.ClearRecords();
        // Screens reads the timeline from this index on, which leaves out events of the set-up.
        mark = world.timeline.size();
    }
    // The handle is static and outlives the fixture, so it is emptied before the world and its ads
    // object go.
    ~PacingWorld() override { AdService::instance.Reset(); }

    // The frame lets Start run first, because Start overwrites interval and time with the remote
    // value. Setting the fields afterwards makes the test's own interval hold, and clearing
    // timeRate drops the time that frame counted.
    InterCheck& StartPacing(float interval) {
        auto& check = world.engine.CreateGameObject("InterCheck").AddComponent<InterCheck>();
        world.Frame();
        check.interval = interval;
        check.time = interval;
        check.timeRate = 0.0f;
        return check;
    }
    std::vector<std::string> Screens() const { return game_testing::ScreenEventTexts(world.timeline, mark); }
    void CloseAll() {
        if (auto* money = UI::MasterUI::Global->Get<StandInScreen<"MoneyOfferUI">>(); money && money->gameObject().activeSelf())
            money->HideScreen();
        if (auto* rating = UI::MasterUI::Global->Get<StandInScreen<"RatingUI">>(); rating && rating->gameObject().activeSelf())
            rating->HideScreen();
    }

    Warehouse::Tests::BasesWorld world{13};
    HeldAds* ads = nullptr;
    std::size_t mark = 0;
};

}  // namespace

// Due every 30 s from the last showing; held while a modal screen is open or no interstitial is
// ready, then shown at the first frame both clear.
TEST_F(PacingWorld, TheMoneyOfferComesOnTheIntervalWhenAllowed) {
    StartPacing(30.0f);
    world.Run(29.5);
    EXPECT_THAT(Screens(), IsEmpty());
    // Now 30.5 s in: the offer opened at about 30 s, and its countdown went back to 30 at that
    // moment.
    world.Run(1.0);
    EXPECT_THAT(Screens(), ElementsAre("shown MoneyOfferUI"));
    // Still open 30 s later: a modal screen holds the next one back.
    world.Run(31.0);
    EXPECT_THAT(Screens(), ElementsAre("shown MoneyOfferUI"));
    // Switched off before closing, so that the missing interstitial alone now holds the offer
    // back.
    ads->interAvailable = false;
    CloseAll();
    world.Run(5.0);
    EXPECT_THAT(Screens(), ElementsAre("shown MoneyOfferUI", "hidden MoneyOfferUI"));
    ads->interAvailable = true;
    // The countdown stands near -6.5 s by now (66.5 s in all, the last showing at 30 s), so a
    // single frame is enough.
    world.Frame();
    EXPECT_THAT(Screens(), ElementsAre("shown MoneyOfferUI", "hidden MoneyOfferUI", "shown MoneyOfferUI"));
}

TEST_F(PacingWorld, TheIntervalIsTheRemoteValueAtStart) {
    world.Run(2.0);  // the analytics service gets ready
    // Added without StartPacing, which would replace the interval that Start read.
    auto& check = world.engine.CreateGameObject("InterCheck").AddComponent<InterCheck>();
    world.Frame();
    EXPECT_FLOAT_EQ(check.interval, 30.0f);
}

TEST_F(PacingWorld, AZeroIntervalOffersWheneverAllowed) {
    // Each showing sets the countdown back to 0, so the next frame takes it below zero and only
    // the open screen holds the offer back.
    StartPacing(0.0f);
    world.Frame();
    EXPECT_THAT(Screens(), ElementsAre("shown MoneyOfferUI"));
    CloseAll();
    world.Frame();
    EXPECT_THAT(Screens(), ElementsAre("shown MoneyOfferUI", "hidden MoneyOfferUI", "shown MoneyOfferUI"));
}

TEST_F(PacingWorld, TheRatingScreenIsAskedForOnceAfterThreeMinutes) {
    ads->interAvailable = false;
    // The long interval and the missing interstitial each keep the money offer out of the list,
    // which leaves only rating events.
    InterCheck& check = StartPacing(1'000.0f);
    world.Run(179.0);
    EXPECT_THAT(Screens(), IsEmpty());
    // Takes play time from 179 s to 180.5 s, across the 180 s delay.
    world.Run(1.5);
    EXPECT_THAT(Screens(), ElementsAre("shown RatingUI"));
    EXPECT_TRUE(check.isShowRate);
    CloseAll();
    // Play time stays past the delay for all of these 200 s, so only isShowRate keeps the screen
    // from opening again.
    world.Run(200.0);
    EXPECT_THAT(Screens(), ElementsAre("shown RatingUI", "hidden RatingUI"));
}

TEST_F(PacingWorld, TheRatingScreenStaysAwayOnceNeverShowIsSet) {
    MainGame::Services::PreferenceService::Instance().SetNeverShowRate(true);
    ads->interAvailable = false;
    StartPacing(1'000.0f);
    // 20 s past the delay, so a rating screen that ignored the preference would have opened.
    world.Run(200.0);
    EXPECT_THAT(Screens(), IsEmpty());
}

// Picks the events that begin with "start_level_" and keeps what follows those 12 characters:
// "start_level_11" gives "11".
std::vector<std::string> Milestones(const std::vector<std::string>& events) {
    std::vector<std::string> found;
    for (const std::string& name : events)
        if (name.rfind("start_level_", 0) == 0) found.push_back(name.substr(12));
    return found;
}

TEST_F(PacingWorld, AFirstRunCountsAMilestoneAMinuteThenEveryFiveMinutes) {
    // Set before the component exists, because its Start reads the level to decide whether to
    // report milestone 1.
    world.Profile().saveData.level = 1;
    auto& tracking = world.engine.CreateGameObject("TrackingLevel").AddComponent<TrackingLevel>();
    world.Run(1.0);
    EXPECT_THAT(Milestones(world.AnalyticsNames()), ElementsAre("1"));
    world.Run(60.0);
    EXPECT_THAT(Milestones(world.AnalyticsNames()), ElementsAre("1", "2"));
    // Timed milestone n of the first ten falls at 60 * n seconds and carries the number n + 1, so
    // the tenth, at 600 s, is 11. From there the wait is 300 s, which puts 12 at 900 s.
    world.Run(540.0);  // 601 s
    EXPECT_EQ(Milestones(world.AnalyticsNames()).back(), "11");
    world.Run(298.0);  // 899 s
    EXPECT_EQ(Milestones(world.AnalyticsNames()).back(), "11");
    world.Run(2.0);
    EXPECT_EQ(Milestones(world.AnalyticsNames()).back(), "12");
    // The profile holds the number of the next milestone, one above the last reported.
    EXPECT_EQ(world.Profile().saveData.level, 13);
    // A second copy removes itself.
    engine::GameObject& copy = world.engine.CreateGameObject("TrackingLevel2");
    // The first copy already holds Instance, so this one's Awake destroys its own object and
    // leaves the handle alone.
    copy.AddComponent<TrackingLevel>();
    world.Frame();
    EXPECT_EQ(TrackingLevel::Instance.get(), &tracking);
}

TEST_F(PacingWorld, ALaterRunGoesOnFromTheStoredLevel) {
    world.Profile().saveData.level = 15;
    world.engine.CreateGameObject("TrackingLevel").AddComponent<TrackingLevel>();
    world.Run(59.0);
    EXPECT_THAT(Milestones(world.AnalyticsNames()), IsEmpty());
    // 181 s in all, with milestones at 60, 120 and 180 s. The step is a minute despite the stored
    // level of 15, since the wait depends on this run's timer and not on the level.
    world.Run(122.0);
    EXPECT_THAT(Milestones(world.AnalyticsNames()), ElementsAre("15", "16", "17"));
}

}  // namespace Game01::Scripts::Manager::Tests
