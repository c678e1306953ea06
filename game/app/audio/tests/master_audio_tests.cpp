/*
 * Drives a MasterAudio component inside a test audio world and judges it by its traces: the
 * recorded audio calls, the logged warnings and errors, and the music entries on the timeline. The
 * fixture makes a profile and then one MasterAudio with three clips, while tests that need other
 * clips or no profile build their own on AudioWorld. Settings() gives access to the profile's
 * switches, which tests flip between calls to see when each one counts. Call lists are compared
 * whole and in order, so an extra or repeated call fails a test too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "game/app/audio/master_audio.h"
#include "game/app/audio/tests/audio_test_world.h"

namespace Game01::Scripts::Manager::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A theme and two effects, with a profile whose switches are all on.
class MasterAudioTest : public AudioWorld {
protected:
    // The profile comes first, so the switches are already there when a test plays its first
    // sound.
    MasterAudioTest() {
        CreateProfile();
        master = &CreateMasterAudio({{{MusicType::MainTheme, Tone("theme", 30.0f)}},
                                     {{SFXType::Click, Tone("click")}, {SFXType::Jump, Tone("jump")}}});
    }

    // Dumps the fields of each music entry to JSON text, so that a test compares type, clip, loop
    // flag and volume as one string, in timeline order.
    std::vector<std::string> MusicEvents() const {
        std::vector<std::string> events;
        for (const auto& event : timeline)
            if (event.kind == "music") events.push_back(event.fields.dump());
        return events;
    }

    // Non-owning; it points at the component that CreateMasterAudio returned by reference.
    MasterAudio* master = nullptr;
};

TEST_F(MasterAudioTest, ServesAsGlobalWithTwoSourcesOnItsObject) {
    EXPECT_EQ(MasterAudio::Global.get(), master);
    // ASSERT rather than EXPECT, because the lines below dereference both pointers and a null one
    // has to end the test here.
    ASSERT_NE(master->musicSource(), nullptr);
    ASSERT_NE(master->sfxSource(), nullptr);
    EXPECT_NE(master->musicSource(), master->sfxSource());
    EXPECT_EQ(&master->musicSource()->gameObject(), &master->gameObject());
    EXPECT_EQ(&master->sfxSource()->gameObject(), &master->gameObject());
}

TEST_F(MasterAudioTest, MusicSwitchedOffStartsSilentlyAndIsHeardWithoutARestart) {
    Settings().musicEnabled = false;
    master->PlayMusic(MusicType::MainTheme, true);
    EXPECT_TRUE(master->musicSource()->isPlaying());
    EXPECT_TRUE(master->musicSource()->loop());
    // Switched off means started at volume 0, not skipped: the last part of the call text is the
    // volume.
    EXPECT_THAT(CallTexts(), ElementsAre("play theme 0"));

    // A second of playback separates the start from the volume change, so a restart would show up
    // as a time near 0 and as a second play call.
    engine.StepSeconds(1.0);
    master->SetMusicVolume(1.0f);
    EXPECT_THAT(CallTexts(), ElementsAre("play theme 0", "set_volume theme 1"));
    EXPECT_TRUE(master->musicSource()->isPlaying());
    EXPECT_NEAR(master->musicSource()->time(), 1.0f, 0.01f) << "the theme goes on from where it was";
    // The start entry carries the silent 0.0, and the later change is an entry of its own with
    // just the new volume.
    EXPECT_THAT(MusicEvents(), ElementsAre(R"({"call":"play","clip":"theme","loop":true,"type":"MainTheme","volume":0.0})",
                                           R"({"call":"volume","volume":1.0})"));
}

TEST_F(MasterAudioTest, MusicSwitchedOnPlaysAtFullVolumeAndStopStopsIt) {
    master->PlayMusic(MusicType::MainTheme, false);
    EXPECT_THAT(CallTexts(), ElementsAre("play theme 1"));
    EXPECT_FALSE(master->musicSource()->loop());
    master->StopMusic();
    EXPECT_FALSE(master->musicSource()->isPlaying());
}

TEST_F(MasterAudioTest, MusicWithoutAClipWarnsWithTheKindsName) {
    // The fixture maps MainTheme alone, so Battle has no clip, and the warning takes the place of
    // both the play call and the timeline entry.
    master->PlayMusic(MusicType::Battle, true);
    EXPECT_THAT(Warnings(), ElementsAre("Music 'Battle' not found!"));
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_THAT(MusicEvents(), IsEmpty());
}

// An effect kind without a clip: the warning while effects are on, nothing at all while off.
struct MissingEffectCase {
    const char* name;
    SFXType type;
    bool effectsOn;
    // The complete list of expected warnings; an empty one demands that nothing is warned.
    std::vector<std::string> warnings;
};

// GoogleTest finds this by overload and prints the case name on a failure instead of the raw bytes
// of the struct.
void PrintTo(const MissingEffectCase& c, std::ostream* out) { *out << c.name; }

// The value 42 has no name to print, so its warning is expected to carry the number itself.
const MissingEffectCase kMissingEffects[] = {
    {"None, effects on", SFXType::None, true, {"SFX 'None' not found!"}},
    {"None, effects off", SFXType::None, false, {}},
    {"Slap, effects on", SFXType::Slap, true, {"SFX 'Slap' not found!"}},
    {"a value outside the list", static_cast<SFXType>(42), true, {"SFX '42' not found!"}},
};

class MissingEffectTest : public MasterAudioTest, public ::testing::WithParamInterface<MissingEffectCase> {};

TEST_P(MissingEffectTest, WarnsOnlyWhileEffectsAreOn) {
    Settings().sfxEnabled = GetParam().effectsOn;
    master->PlaySFX(GetParam().type);
    EXPECT_EQ(Warnings(), GetParam().warnings);
    EXPECT_THAT(Calls(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissingEffectTest, ::testing::ValuesIn(kMissingEffects));

// Six plays are asked for and three are heard: the first two and the last. The three made while
// the switch is off ask by kind, by clip and by name, so each of these ways has to obey it.
TEST_F(MasterAudioTest, EffectsOverlapAndFollowTheSwitchAtEveryPlay) {
    master->PlaySFX(SFXType::Click);
    master->PlaySFX(SFXType::Jump);
    Settings().sfxEnabled = false;
    master->PlaySFX(SFXType::Click);
    master->PlaySFX(Tone("buy"));
    master->PlaySFX("buy");
    Settings().sfxEnabled = true;
    master->PlaySFX(SFXType::Click);
    EXPECT_THAT(CallTexts(), ElementsAre("play_one_shot click 1", "play_one_shot jump 1", "play_one_shot click 1"));
    // No time is stepped between the plays, so the earlier voices are still sounding when they are
    // counted.
    EXPECT_EQ(audio.voiceCount(), 3u) << "effects overlap";
}

TEST_F(MasterAudioTest, AClipCanBeHandedOverOrNamed) {
    // The fixture has no effect kind for buy_rare, so neither of these two plays can depend on the
    // table of kinds.
    master->PlaySFX(Tone("buy_rare"));
    master->PlaySFX("buy_rare");
    // The typed empty pointer selects the clip overload, which has to warn and play nothing.
    master->PlaySFX(std::shared_ptr<const engine::AudioClip>{});
    EXPECT_THAT(CallTexts(), ElementsAre("play_one_shot buy_rare 1", "play_one_shot buy_rare 1"));
    EXPECT_THAT(Warnings(), ElementsAre("MasterAudio: PlaySFX was given no clip"));
}

// Volumes are clamped to 0..1; a value that is not a number changes nothing.
struct VolumeCase {
    float given;
    float expected;
};

void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.given; }

const VolumeCase kVolumes[] = {
    {1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {0.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.5f},
};

class VolumeTest : public MasterAudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, MusicAndEffectVolumesAreClamped) {
    // Both volumes start from 0.5, so an ignored NaN is recognisable as 0.5, while 1.7 has to move
    // them to 1 and -0.2 to 0.
    master->SetMusicVolume(0.5f);
    master->SetSFXVolume(0.5f);
    master->SetMusicVolume(GetParam().given);
    master->SetSFXVolume(GetParam().given);
    EXPECT_FLOAT_EQ(master->musicSource()->volume(), GetParam().expected);
    EXPECT_FLOAT_EQ(master->sfxSource()->volume(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeTest, ::testing::ValuesIn(kVolumes));

// Each list holds a kind twice, once side by side and once with Click in between, so the rule
// cannot depend on neighbouring entries: slap_b in third place wins over slap_a in first.
TEST_F(AudioWorld, TheLaterOfTwoEntriesForAKindPlays) {
    CreateProfile();
    MasterAudio& master = CreateMasterAudio(
        {{{MusicType::MainTheme, Tone("theme_a")}, {MusicType::MainTheme, Tone("theme_b")}},
         {{SFXType::Slap, Tone("slap_a")}, {SFXType::Click, Tone("click")}, {SFXType::Slap, Tone("slap_b")}}});
    master.PlaySFX(SFXType::Slap);
    master.PlayMusic(MusicType::MainTheme, true);
    EXPECT_THAT(CallTexts(), ElementsAre("play_one_shot slap_b 1", "play theme_b 1"));
}

TEST_F(AudioWorld, ASecondMasterAudioRemovesItsWholeObject) {
    CreateProfile();
    MasterAudio& first = CreateMasterAudio({{}, {{SFXType::Click, Tone("first")}}}, "First");
    CreateMasterAudio({{}, {{SFXType::Click, Tone("second")}}}, "Second");
    // Gives the engine a frame to finish removing the second object before it is looked up.
    engine.StepSeconds(0.1);
    EXPECT_EQ(MasterAudio::Global.get(), &first);
    EXPECT_EQ(engine.Find("Second"), nullptr);
    // Two is the music and effects pair of the first object; four would mean that the second had
    // built its own pair before it went.
    EXPECT_EQ(engine.FindObjectsOfType<engine::AudioSource>(true).size(), 2u) << "the copy made no sources";
    // Both objects map Click, so the clip name in the recorded call tells which of them answered.
    MasterAudio::Global->PlaySFX(SFXType::Click);
    EXPECT_THAT(CallTexts(), ElementsAre("play_one_shot first 1"));
}

// There is no CreateProfile call here. Three plays run without a profile, yet one error line is
// expected, so the message must not be repeated per play.
TEST_F(AudioWorld, WithoutAProfileSoundsPlayAsIfSwitchedOnAndOneErrorSaysSo) {
    MasterAudio& master = CreateMasterAudio({{{MusicType::MainTheme, Tone("theme")}}, {{SFXType::Click, Tone("click")}}});
    master.PlayMusic(MusicType::MainTheme, true);
    master.PlaySFX(SFXType::Click);
    master.PlaySFX(SFXType::Click);
    EXPECT_THAT(CallTexts(), ElementsAre("play theme 1", "play_one_shot click 1", "play_one_shot click 1"));
    EXPECT_THAT(logs.TextsAt(engine::LogLevel::Error),
                ElementsAre("MasterAudio: no profile is loaded; music and effects play as if their switches were on"));
}

TEST_F(MasterAudioTest, MusicGoesOnAcrossASceneLoad) {
    // The new scene is empty, so nothing in it could supply another MasterAudio or start the
    // theme.
    engine.RegisterScene("Next", [](engine::Engine&) {});
    master->PlayMusic(MusicType::MainTheme, true);
    engine.LoadScene("Next");
    engine.StepSeconds(0.1);
    engine.StepSeconds(0.1);
    EXPECT_EQ(MasterAudio::Global.get(), master);
    EXPECT_TRUE(master->musicSource()->isPlaying());
    // A single play call shows that the theme kept running and was not started anew after the
    // load.
    EXPECT_THAT(CallTexts(), ElementsAre("play theme 1"));
}

}  // namespace
}  // namespace Game01::Scripts::Manager::Tests
