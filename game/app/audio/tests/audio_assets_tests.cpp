/*
 * Checks the audio assets at three levels: the game's own files load without complaint and cover
 * the expected kinds, a MasterAudio without given entries plays from them, and faulty files
 * written to a temporary folder give precise error lines. The loader tests call LoadAudioClips
 * before LoadMasterAudioEntries on the same registry, as MasterAudio does. Name conversion is
 * tested at the end without any files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/audio/audio_clip_registry.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"
#include "game/app/audio/audio_assets.h"
#include "game/app/audio/tests/audio_test_world.h"

namespace Game01::Scripts::Manager::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs on the real assets, so editing those files can fail this test without any code change.
TEST(GameAudioAssets, GiveEveryKindTheGameUsesATone) {
    engine::CapturingLogSink logs;
    engine::Resources resources(engine::Resources::DefaultRoot());
    engine::AudioClipRegistry clips;
    EXPECT_GT(LoadAudioClips(resources, clips), 0);
    const MasterAudio::Entries entries = LoadMasterAudioEntries(resources, clips);
    // An entry whose clip has no tone would be logged as an error, so an empty log also shows that
    // every entry found its tone.
    EXPECT_THAT(logs.TextsAt(engine::LogLevel::Error), IsEmpty());
    EXPECT_THAT(logs.TextsAt(engine::LogLevel::Warning), IsEmpty());

    std::set<MusicType> music;
    for (const auto& entry : entries.musicEntries) {
        music.insert(entry.type);
        // A clip standing in for a missing tone has frequency 0, so a value above 0 shows a real
        // tone.
        EXPECT_GT(entry.clip->frequency(), 0.0f) << MusicTypeName(entry.type);
    }
    // The sets are compared exactly: adding music for Battle to the asset means extending this
    // expectation too.
    EXPECT_EQ(music, std::set<MusicType>{MusicType::MainTheme});

    std::set<SFXType> effects;
    for (const auto& entry : entries.sfxEntries) {
        effects.insert(entry.type);
        EXPECT_GT(entry.clip->frequency(), 0.0f) << SFXTypeName(entry.type);
    }
    EXPECT_EQ(effects, (std::set<SFXType>{SFXType::Click, SFXType::Lockbase, SFXType::Unlockbase, SFXType::Jump,
                                          SFXType::Slap}));

    // Every figure's purchase sound is one of the tones.
    const nlohmann::json* figures = resources.LoadJson("data/FigureCollectionSO");
    // ASSERT rather than EXPECT, because the pointer is dereferenced next.
    ASSERT_NE(figures, nullptr);
    for (const auto& figure : figures->at("figures")) {
        const std::string clip = figure.at("audioClip").get<std::string>();
        // Find is used because it gives null for an unknown name, while Get would supply a clip
        // and hide the gap.
        EXPECT_NE(clips.Find(clip), nullptr) << clip;
    }
}

TEST_F(AudioWorld, AMasterAudioWithoutEntriesReadsTheGameAssets) {
    // The profile comes first: without one, MasterAudio logs an error and falls back to default
    // settings.
    CreateProfile();
    MasterAudio::RegisterTemplate(engine);
    engine.Instantiate(MasterAudio::TemplateName);
    // Covers the ways to name a sound: an effect by kind, a clip by registry name, and music by
    // kind.
    MasterAudio::Global->PlaySFX(SFXType::Click);
    MasterAudio::Global->PlaySFX("buy_epic");
    MasterAudio::Global->PlayMusic(MusicType::MainTheme, true);
    // The final 1 in each text is the volume. ElementsAre also fixes the order and rules out extra
    // calls to the backend.
    EXPECT_THAT(CallTexts(), ElementsAre("play_one_shot sfx_click 1", "play_one_shot buy_epic 1", "play music_main_theme 1"));
    EXPECT_THAT(Warnings(), IsEmpty());
}

// Each case is one asset text; the problem must be named with its file and entry.
struct BadAudioAsset {
    // Used as the label in test output; the test body does not read it.
    const char* name;
    // Full text of audio/clips.json for the case.
    const char* clips;
    // Full text of audio/MasterAudio.json for the case.
    const char* entries;
    // Matched as a substring, so it may stop before the end of the message, as the "tone defined
    // twice" row does.
    const char* line;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const BadAudioAsset& c, std::ostream* out) { *out << c.name; }

// One valid tone, so cases about entries get no error from the clips file.
constexpr const char* kGoodClips = R"({"tones": [{"name": "click", "hz": 880, "seconds": 0.1, "amplitude": 0.3}]})";
// An object without either list is accepted silently, so cases about clips get no error from the
// entries file.
constexpr const char* kNoEntries = "{}";

// Each row has to cause exactly one error over both loads, because the test counts them. A new row
// should break one thing and leave the other file valid.
const BadAudioAsset kBadAudioAssets[] = {
    {"tones not a list", R"({"tones": {}})", kNoEntries, "audio/clips.json: tones: must be an array"},
    {"tone without name", R"({"tones": [{"hz": 1, "seconds": 1, "amplitude": 0.1}]})", kNoEntries,
     "audio/clips.json: tones[0]: 'name' must be a clip name"},
    {"tone of no pitch", R"({"tones": [{"name": "t", "hz": 0, "seconds": 1, "amplitude": 0.1}]})", kNoEntries,
     "audio/clips.json: tones[0] 't': 'hz' is 0, outside (0.0, 20000.0]"},
    {"tone length as text", R"({"tones": [{"name": "t", "hz": 1, "seconds": "1", "amplitude": 0.1}]})", kNoEntries,
     "audio/clips.json: tones[0] 't': 'seconds' must be a number"},
    {"tone too loud", R"({"tones": [{"name": "t", "hz": 1, "seconds": 1, "amplitude": 1.5}]})", kNoEntries,
     "audio/clips.json: tones[0] 't': 'amplitude' is 1.5, outside [0.0, 1.0]"},
    {"tone defined twice",
     R"({"tones": [{"name": "t", "hz": 1, "seconds": 1, "amplitude": 0.1}, {"name": "t", "hz": 2, "seconds": 1, "amplitude": 0.1}]})",
     kNoEntries, "audio/clips.json: tones[1] 't': a tone of this name is already defined"},
    {"unknown effect kind", kGoodClips, R"({"sfxEntries": [{"type": "Clik", "clip": "click"}]})",
     "audio/MasterAudio.json: sfxEntries[0]: unknown SFXType 'Clik'"},
    {"music kind as a number", kGoodClips, R"({"musicEntries": [{"type": 1, "clip": "click"}]})",
     "audio/MasterAudio.json: musicEntries[0]: 'type' must be the name of a MusicType"},
    {"entry without clip", kGoodClips, R"({"sfxEntries": [{"type": "Jump"}]})",
     "audio/MasterAudio.json: sfxEntries[0]: 'clip' must be a clip name"},
    {"entry not an object", kGoodClips, R"({"sfxEntries": ["Click"]})",
     "audio/MasterAudio.json: sfxEntries[0]: must be an object with 'type' and 'clip'"},
    {"entries not a list", kGoodClips, R"({"musicEntries": 3})", "audio/MasterAudio.json: musicEntries: must be an array"},
    {"clip no tone defines", kGoodClips, R"({"sfxEntries": [{"type": "Slap", "clip": "thud"}]})",
     "audio/MasterAudio.json: sfxEntries[0]: clip 'thud' is not among the tones of audio/clips; it is silent"},
};

class BadAudioAssetTest : public ::testing::TestWithParam<BadAudioAsset> {};

// Both files are written for each case, since a missing one would add its own error line to the
// count.
TEST_P(BadAudioAssetTest, IsReportedWithItsFileAndEntry) {
    TempFolder folder;
    folder.Write("audio/clips.json", GetParam().clips);
    folder.Write("audio/MasterAudio.json", GetParam().entries);
    engine::CapturingLogSink logs;
    engine::Resources resources(folder.path());
    engine::AudioClipRegistry clips;
    LoadAudioClips(resources, clips);
    LoadMasterAudioEntries(resources, clips);

    const std::vector<std::string> errors = logs.TextsAt(engine::LogLevel::Error);
    // Stops the test unless there is exactly one error, which also makes errors[0] valid below.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Assets, BadAudioAssetTest, ::testing::ValuesIn(kBadAudioAssets));

// Of three tones "broken" fails with hz -5, which leaves 2. Of three entries "Nope" is dropped as
// an unknown kind, while "Slap" stays although no tone is called "thud"; that leaves Click at
// index 0 and Slap at index 1.
TEST(AudioAssetChecks, KeepTheGoodEntriesAroundABadOne) {
    TempFolder folder;
    folder.Write("audio/clips.json", R"({"tones": [
        {"name": "click", "hz": 880, "seconds": 0.1, "amplitude": 0.3},
        {"name": "broken", "hz": -5, "seconds": 0.1, "amplitude": 0.3},
        {"name": "slap", "hz": 150, "seconds": 0.1, "amplitude": 0.5}]})");
    folder.Write("audio/MasterAudio.json", R"({"sfxEntries": [
        {"type": "Click", "clip": "click"}, {"type": "Nope", "clip": "click"}, {"type": "Slap", "clip": "thud"}]})");
    engine::CapturingLogSink logs;
    engine::Resources resources(folder.path());
    engine::AudioClipRegistry clips;
    EXPECT_EQ(LoadAudioClips(resources, clips), 2);
    const MasterAudio::Entries entries = LoadMasterAudioEntries(resources, clips);
    ASSERT_EQ(entries.sfxEntries.size(), 2u);
    EXPECT_EQ(entries.sfxEntries[0].clip->name(), "click");
    EXPECT_EQ(entries.sfxEntries[1].type, SFXType::Slap);
    EXPECT_EQ(entries.sfxEntries[1].clip->frequency(), 0.0f) << "a missing tone leaves silence, not a gap";
}

// The expected two errors are one for each missing file. They come from the resource loader, since
// both functions here return quietly when it gives them null.
TEST(AudioAssetChecks, MissingFilesLeaveNoSoundsAndSayWhy) {
    TempFolder folder;
    engine::CapturingLogSink logs;
    engine::Resources resources(folder.path());
    engine::AudioClipRegistry clips;
    EXPECT_EQ(LoadAudioClips(resources, clips), 0);
    const MasterAudio::Entries entries = LoadMasterAudioEntries(resources, clips);
    EXPECT_TRUE(entries.musicEntries.empty());
    EXPECT_TRUE(entries.sfxEntries.empty());
    EXPECT_EQ(logs.TextsAt(engine::LogLevel::Error).size(), 2u);
}

TEST(AudioKindNames, RoundTripAndRefuseOtherSpellings) {
    // The limits 4 and 5 are the last enumerators of each enum and have to be raised by hand when
    // a kind is added.
    for (int value = 0; value <= 4; ++value) {
        const auto type = static_cast<MusicType>(value);
        EXPECT_EQ(ParseMusicType(MusicTypeName(type)), type);
    }
    for (int value = 0; value <= 5; ++value) {
        const auto type = static_cast<SFXType>(value);
        EXPECT_EQ(ParseSFXType(SFXTypeName(type)), type);
    }
    // Pins one literal spelling, because a misspelt table row would still pass the round trip
    // above.
    EXPECT_EQ(SFXTypeName(SFXType::Unlockbase), "Unlockbase");
    EXPECT_EQ(ParseSFXType("click"), std::nullopt);
    EXPECT_EQ(ParseMusicType("Main Theme"), std::nullopt);
    EXPECT_EQ(MusicTypeName(static_cast<MusicType>(9)), "9");
}

}  // namespace
}  // namespace Game01::Scripts::Manager::Tests
