/*
 * Checks the level events and the audio service inside a test world with fake SDKs. The level
 * cases send one call through the tracking interface and compare the names that reached each SDK.
 * The audio cases drive the component directly, then read its sources, the timeline and the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/testing/case_printer.h"
#include "game/services/analytics/service_templates.h"
#include "game/services/analytics/tests/services_test_support.h"
#include "game/template/services/audio_service.h"
#include "game/template/services/game_tracking_service.h"

namespace {

using ::engine::testing::PrintTo;
using MainGame::GameService::Tracking::GameTrackingService;
using MainGame::GameService::Tracking::IGameTrackingService;
using MainGame::Services::AudioService;
using MainGame::Services::ServiceTemplateNames;
using MainGame::Services::Interfaces::MusicClipData;
using MainGame::Services::Interfaces::SoundFXData;
using Names = std::vector<std::string>;

// One tracking call and the full list of names each SDK must have received after it. An empty
// `attribution` means that nothing may arrive there.
struct LevelEventCase {
    const char* name;
    std::function<void(IGameTrackingService&)> send;
    Names analytics;
    Names attribution;
};

class LevelEvents : public services_test::ServicesTest, public ::testing::WithParamInterface<LevelEventCase> {};

TEST_P(LevelEvents, SendOneEventWithoutParameters) {
    const LevelEventCase& c = GetParam();
    world->Create(ServiceTemplateNames::Firebase);
    world->Create(ServiceTemplateNames::MMP);
    world->RunMillis(1000);
    c.send(GameTrackingService::Instance());
    EXPECT_EQ(world->AnalyticsNames(), c.analytics);
    // The parameters must be absent altogether: a set that is present but empty would fail here
    // too.
    for (const auto& event : world->sdks.analytics.sentEvents()) EXPECT_FALSE(event.parameters.has_value());
    EXPECT_EQ(world->AttributionNames(), c.attribution);
}

// Level 0 has its own case because it must be sent as a number like any other, giving
// "win_level_0". The win cases are the ones that expect an attribution event.
INSTANTIATE_TEST_SUITE_P(
    Tracking, LevelEvents,
    ::testing::Values(
        LevelEventCase{"Start", [](IGameTrackingService& tracking) { tracking.StartLevel(3); }, {"start_level_3"}, {}},
        LevelEventCase{
            "Win", [](IGameTrackingService& tracking) { tracking.WinLevel(3); }, {"win_level_3"}, {"completed_level_3"}},
        LevelEventCase{
            "WinLevelZero", [](IGameTrackingService& tracking) { tracking.WinLevel(0); }, {"win_level_0"}, {"completed_level_0"}},
        LevelEventCase{"Retry", [](IGameTrackingService& tracking) { tracking.RetryLevel(12); }, {"retry_lv_12"}, {}},
        LevelEventCase{"Skip", [](IGameTrackingService& tracking) { tracking.SkipLevel(4); }, {"skip_lv_4"}, {}},
        LevelEventCase{"Lose", [](IGameTrackingService& tracking) { tracking.LoseLevel(7); }, {"lose_lv_7"}, {}}),
    services_test::CaseName());

class LevelEventsAlone : public services_test::ServicesTest {};

// Neither service is created here. WinLevel goes through both lookups and StartLevel through the
// analytics one, so each null check is exercised.
TEST_F(LevelEventsAlone, WithoutTheServicesSendNothing) {
    GameTrackingService::Instance().WinLevel(2);
    GameTrackingService::Instance().StartLevel(2);
    EXPECT_TRUE(world->AnalyticsNames().empty());
    EXPECT_TRUE(world->AttributionNames().empty());
}

// The music is left playing at the end of a case: the world's teardown stops it, and says so on
// a timeline that must still be there (a sanitizer run catches it otherwise).
class AudioServiceTest : public services_test::ServicesTest {
protected:
    // The template is registered first because the object is then created by that name.
    AudioService& Create() {
        AudioService::RegisterTemplate(world->engine);
        return *world->Create(AudioService::TemplateName).GetComponent<AudioService>();
    }
};

TEST_F(AudioServiceTest, PlaysTheListEntryOfEachKindAndPublishesItself) {
    AudioService& audio = Create();
    ASSERT_EQ(AudioService::instance.get(), &audio);
    ASSERT_EQ(audio.clips().musicClips.size(), 8U);
    ASSERT_EQ(audio.clips().soundClips.size(), 18U);

    audio.PlayMusic(MusicClipData::InGame2);
    ASSERT_NE(audio.bgMusic(), nullptr);
    EXPECT_TRUE(audio.bgMusic()->isPlaying());
    // InGame2 has the value 2, so the source must hold the very clip stored at index 2, not just
    // an equal one.
    EXPECT_EQ(audio.bgMusic()->clip(), audio.clips().musicClips[2]);
    audio.StopMusic();
    EXPECT_FALSE(audio.bgMusic()->isPlaying());
    // Stopping must leave the clip on the source, or this call would have nothing to start again.
    audio.PlayMusic();  // the current clip again
    EXPECT_TRUE(audio.bgMusic()->isPlaying());
    EXPECT_EQ(audio.bgMusic()->clip(), audio.clips().musicClips[2]);
    audio.SetMuteMusic(true);
    EXPECT_TRUE(audio.bgMusic()->mute());

    // The count is taken after the music calls and only growth is checked, so sounds already on
    // the timeline don't matter.
    const std::size_t soundsBefore = world->TimelineOf("sound").size();
    // PopupClose is 17, the last index of the 18 entries, so this also reaches the end of the
    // list.
    audio.PlaySfx(SoundFXData::PopupClose);
    EXPECT_GT(world->TimelineOf("sound").size(), soundsBefore);
}

TEST_F(AudioServiceTest, AMissingEntryIsReportedAndPlaysNothing) {
    AudioService::RegisterTemplate(world->engine);
    engine::GameObject& object = world->engine.CreateGameObject("Audio");
    // An empty Clips is still a given value, so the default tones are not made and index 0 is
    // already past the end of both lists.
    AudioService& audio = object.AddComponent<AudioService>(AudioService::Clips{});
    audio.PlayMusic(MusicClipData::Lobby);
    audio.PlaySfx(SoundFXData::Win);
    EXPECT_FALSE(audio.bgMusic()->isPlaying());
    // The reported numbers are the enumeration values: Lobby is 0 and Win is 3.
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "no music clip for entry 0"));
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "no sound clip for entry 3"));
}

}  // namespace
