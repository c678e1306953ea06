// The template's rating and settings dialogs: the three-day rule of the rating prompt, the
// dialogs' buttons, and the settings switches with the music they start and stop.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/testing/case_printer.h"
#include "game/core/preference_service.h"
#include "game/services/analytics/in_app_review_service.h"
#include "game/services/analytics/service_templates.h"
#include "game/services/analytics/tests/services_test_support.h"
#include "game/template/dialogs/dialog_screens.h"
#include "game/template/dialogs/rate_me_dialog.h"
#include "game/template/dialogs/setting_dialog.h"
#include "game/template/screens/screen_manager.h"
#include "game/template/services/audio_service.h"

namespace {

using ::engine::testing::PrintTo;
using MainGame::Services::AudioService;
using MainGame::Services::PreferenceService;
using MainGame::Services::RatingService::InAppReviewService;
using MainGame::UI::Dialog::RateMeDialog;
using MainGame::UI::Dialog::SettingDialog;

// A fixed start time, so that the tests can compare stamps exactly.
constexpr std::int64_t kNow = 1'800'000'000;

// A services world whose unix clock is the field `now`: a test moves time by changing that field,
// with no waiting. The clock holds a pointer to this object, so a World must stay at its address.
struct World : services_test::World {
    World() : services_test::World(Config()) {}
    engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.unixClock = [this] { return now; };
        return config;
    }
    std::int64_t now = kNow;
};

// Holds the world that the dialog tests share. Preferences work as soon as the world exists, so
// the tests of the rating rule skip StartScreens; tests that show a dialog must call it first,
// because `manager` is null until then.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() : world(std::make_unique<World>()) {}

    // The two dialogs on a screen manager, the review service and the music service.
    void StartScreens() {
        // The services are created before any dialog is shown, because the dialogs look them up
        // when they act and quietly leave out the store page or the music when they find none.
        world->Create(MainGame::Services::ServiceTemplateNames::InAppReview);
        AudioService::RegisterTemplate(world->engine);
        world->Create(AudioService::TemplateName);
        MainGame::UI::Dialog::RegisterDialogScreens(world->engine);
        ScreenMgr::ScreenManager::Settings settings;
        // The screens are listed by asset path, while the tests show them by the bare name, such
        // as "RateMeDialog".
        settings.allScreens.emplace_back(std::string("Assets/template/Resources/Dialogs/RateMeDialog.json"));
        settings.allScreens.emplace_back(std::string("Assets/template/Resources/Dialogs/SettingDialog.json"));
        manager = &ScreenMgr::ScreenManager::Create(world->engine, std::move(settings));
        world->RunMillis(40);
    }
    // Shows the screen and lets its opening finish. The result is null when the manager returns
    // nothing or a screen of another type, so tests check it before use.
    template <class T>
    T* Show(const char* key) {
        auto* screen = dynamic_cast<T*>(manager->Show(key));
        world->RunMillis(600);  // past the popup's opening
        return screen;
    }
    bool Showing(const char* key) const { return manager->IsShowingScreen(key); }
    // The calls the music source received so far, in order, read from the "template_music"
    // timeline. An event without a "call" field appears as an empty string, so it would still
    // upset an exact comparison.
    std::vector<std::string> MusicCalls() const {
        std::vector<std::string> calls;
        for (const auto& event : world->TimelineOf("template_music")) calls.push_back(event.fields.value("call", ""));
        return calls;
    }

    // Declared before the world, so it is built first and destroyed last and can take log lines
    // during the world's whole life.
    engine::CapturingLogSink log;
    std::unique_ptr<World> world;
    ScreenMgr::ScreenManager* manager = nullptr;
};

// One line of the rating rule: the state stored beforehand and the answer expected from it.
struct RateCase {
    const char* name;
    bool neverShow;
    std::optional<std::int64_t> secondsSinceLast;  // none: never stamped
    bool needed;
};

class RateRule : public DialogTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateRule, AsksOnlyAfterMoreThanThreeDaysAndStampsOnlyWhenItAsks) {
    const RateCase& c = GetParam();
    PreferenceService preferences = PreferenceService::Instance();
    preferences.SetNeverShowRate(c.neverShow);
    // Turns an age into a stamp: 3600 seconds ago becomes 1799996400. The one case without a stamp
    // expects a yes, so its 0 is never the expected value below.
    const std::int64_t stamp = c.secondsSinceLast ? kNow - *c.secondsSinceLast : 0;
    if (c.secondsSinceLast) preferences.SetLastTimeShowRate(stamp);
    EXPECT_EQ(RateMeDialog::IsNeededShowRate(), c.needed);
    // Checks both halves of the rule: a yes moves the stamp to the current second, a no leaves the
    // old one as it was.
    EXPECT_EQ(preferences.GetLastTimeShowRate(), c.needed ? kNow : stamp);
}

// The two three-day cases sit on either side of the limit, one second apart. NeverShowAgain is ten
// periods old, so only the mark can explain its no.
INSTANTIATE_TEST_SUITE_P(Template, RateRule,
                         ::testing::Values(RateCase{"NeverAskedBefore", false, std::nullopt, true},
                                           RateCase{"ExactlyThreeDays", false, RateMeDialog::RatePeriod, false},
                                           RateCase{"ThreeDaysAndASecond", false, RateMeDialog::RatePeriod + 1, true},
                                           RateCase{"AnHourAgo", false, 3600, false},
                                           RateCase{"NeverShowAgain", true, RateMeDialog::RatePeriod * 10, false}),
                         services_test::CaseName());

// The first yes stamps kNow. Exactly 259200 seconds later the answer is no, and one second more
// makes it yes; that last answer also shows that the no in between did not stamp, or the wait
// would have begun again.
TEST_F(DialogTest, AYesStartsTheThreeDaysOver) {
    EXPECT_TRUE(RateMeDialog::IsNeededShowRate());
    world->now += RateMeDialog::RatePeriod;
    EXPECT_FALSE(RateMeDialog::IsNeededShowRate());
    world->now += 1;
    EXPECT_TRUE(RateMeDialog::IsNeededShowRate());
}

TEST_F(DialogTest, RatingNowOpensTheStorePageAndNeitherButtonAsksAgain) {
    StartScreens();
    auto* rate = Show<RateMeDialog>("RateMeDialog");
    ASSERT_NE(rate, nullptr);
    // The test calls the button's method directly, then runs 600 ms so that the popup has time to
    // close.
    rate->RateNow();
    world->RunMillis(600);
    EXPECT_FALSE(Showing("RateMeDialog"));
    EXPECT_TRUE(PreferenceService::Instance().IsNeverShowRate());
    EXPECT_EQ(world->sdks.store.openedUrls().size(), 1U);
    EXPECT_TRUE(InAppReviewService::instance->IsRating()) << "the return from the store page is known";

    // The mark is cleared so that the check after NeveShowRate proves that this button sets it
    // too, rather than finding the one left by RateNow.
    PreferenceService::Instance().SetNeverShowRate(false);
    rate = Show<RateMeDialog>("RateMeDialog");
    ASSERT_NE(rate, nullptr);
    rate->NeveShowRate();
    world->RunMillis(600);
    EXPECT_FALSE(Showing("RateMeDialog"));
    EXPECT_TRUE(PreferenceService::Instance().IsNeverShowRate());
    // Still one address from the first half: declining opens no store page.
    EXPECT_EQ(world->sdks.store.openedUrls().size(), 1U);
    // With no stamp and no mark the answer would be yes, as in NeverAskedBefore, so this no comes
    // from the mark.
    EXPECT_FALSE(RateMeDialog::IsNeededShowRate());
}

// The stored state of the three switches before the dialog opens.
struct SettingCase {
    const char* name;
    bool music;
    bool sound;
    bool vibrate;
};

class SettingSwitches : public DialogTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingSwitches, StartFromThePreferencesAndEachToggleIsStoredAndShown) {
    const SettingCase& c = GetParam();
    PreferenceService preferences = PreferenceService::Instance();
    // Stored before the dialog is created, because it reads the preferences only then.
    preferences.SetEnableMMusic(c.music);
    preferences.SetEnableSound(c.sound);
    preferences.SetEnableVibrate(c.vibrate);
    StartScreens();
    auto* settings = Show<SettingDialog>("SettingDialog");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->musicActive->activeSelf(), c.music);
    EXPECT_EQ(settings->musicDisable->activeSelf(), !c.music);
    EXPECT_EQ(settings->soundActive->activeSelf(), c.sound);
    EXPECT_EQ(settings->vibrateDisable->activeSelf(), !c.vibrate);

    // No time is run after the toggles: the store and the looks must have changed by the time each
    // call returns.
    settings->ToggleMusic();
    settings->ToggleSound();
    settings->ToggleVibrate();
    EXPECT_EQ(preferences.IsEnableMMusic(), !c.music);
    EXPECT_EQ(preferences.IsEnableSound(), !c.sound);
    EXPECT_EQ(preferences.IsEnableVibrate(), !c.vibrate);
    EXPECT_EQ(settings->musicActive->activeSelf(), !c.music);
    // The off look is expected where the sound was on before: in the Mixed case sound starts true,
    // the toggle stores false, and soundDisable becomes active.
    EXPECT_EQ(settings->soundDisable->activeSelf(), c.sound);
    EXPECT_EQ(settings->vibrateActive->activeSelf(), !c.vibrate);
}

// Mixed gives sound a different value from its neighbours, so a switch wired to another one's
// preference or look would be caught.
INSTANTIATE_TEST_SUITE_P(Template, SettingSwitches,
                         ::testing::Values(SettingCase{"AllOn", true, true, true}, SettingCase{"AllOff", false, false, false},
                                           SettingCase{"Mixed", false, true, false}),
                         services_test::CaseName());

// Follows the music through the dialog as a list of calls, so an extra play or stop fails the test
// as surely as a missing one.
TEST_F(DialogTest, OpeningWithMusicOffStopsItOnceAndSwitchingItOnPlaysTheCurrentClipAgain) {
    PreferenceService::Instance().SetEnableMMusic(false);
    StartScreens();
    AudioService& audio = *AudioService::InstancePrivate;
    // A direct PlayMusic plays although the preference is off, which gives the dialog something to
    // stop.
    audio.PlayMusic(MainGame::Services::Interfaces::MusicClipData::Lobby);
    ASSERT_EQ(MusicCalls(), (std::vector<std::string>{"play"}));
    auto* settings = Show<SettingDialog>("SettingDialog");
    ASSERT_NE(settings, nullptr);
    // The single stop comes from the subscription in OnShow. Setting the property in
    // OnPopupCreated adds none, since nothing is subscribed then.
    EXPECT_EQ(MusicCalls(), (std::vector<std::string>{"play", "stop"}));
    EXPECT_FALSE(audio.bgMusic()->isPlaying());
    settings->ToggleMusic();
    EXPECT_EQ(MusicCalls(), (std::vector<std::string>{"play", "stop", "play"}));
    EXPECT_TRUE(audio.bgMusic()->isPlaying());
    // The dialog calls PlayMusic without naming a clip, so the lobby clip chosen above must still
    // be the one in use.
    EXPECT_EQ(audio.bgMusic()->clip(), audio.clips().musicClips[0]) << "the current clip, not another";
}

}  // namespace
