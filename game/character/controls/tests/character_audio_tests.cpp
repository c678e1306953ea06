// Character voice and effects, and footsteps from animation events: the clip weight rule and the
// profile's sound switch, on the recording audio backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_module.h"
#include "engine/kernel/engine.h"
#include "engine/render/particle_effect.h"
#include "game/character/controls/character_audio_parts.h"
#include "game/character/controls/character_audio_player.h"
#include "game/character/controls/simple_footstep.h"
#include "game/data/game_catalogue.h"
#include "game/data/save_data_manager.h"

namespace Vellotrix::Components {
namespace {

using Clip = CharacterAudioPlayer::Clip;

// Shared ground for the voice and footstep tests: sounds are judged by what the recording backend
// logged, so nothing has to be heard.
class CharacterAudioTest : public ::testing::Test {
protected:
    Clip Tone(const std::string& name) { return audio.clips().GenerateTone(name, 440.0f, 0.3f); }
    // "Play <source> <clip>" for every play that reached the backend.
    std::vector<std::string> Plays() const {
        // The log is read from its beginning on each call, so the result holds all plays since the
        // test began, not just those since the last look.
        std::vector<std::string> plays;
        for (const engine::AudioCommand& call : audio.recording()->calls())
            if (call.call == engine::AudioCall::Play) plays.push_back("Play " + call.source + " " + call.clipName);
        return plays;
    }

    // The order of these members matters: the audio module and the character are both made from
    // the engine, so it has to be declared, and therefore constructed, before them.
    engine::Engine engine;
    engine::AudioModule& audio = engine.AddModule<engine::AudioModule>(engine);
    engine::GameObject& character = engine.CreateGameObject("Player");
};

class CharacterAudioPlayerTest : public CharacterAudioTest {
protected:
    // The member initialisers have run by the time this body starts, so the player component
    // already exists and can be given its sources. The names "Voice" and "Effects" are what the
    // tests later find in the recorded plays.
    CharacterAudioPlayerTest() {
        voice = &engine.CreateGameObject("Voice", &character.transform()).AddComponent<engine::AudioSource>();
        effects = &engine.CreateGameObject("Effects", &character.transform()).AddComponent<engine::AudioSource>();
        player.voiceSource = engine::MakeHandle(voice);
        player.effectsSource = engine::MakeHandle(effects);
    }

    engine::AudioSource* voice = nullptr;
    engine::AudioSource* effects = nullptr;
    CharacterAudioPlayer& player = character.AddComponent<CharacterAudioPlayer>();
};

TEST_F(CharacterAudioPlayerTest, PlaysEachClipOnItsOwnSource) {
    player.PlayVoice(Tone("groan"));
    player.PlayEffect(Tone("whoosh"));
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Play Voice groan", "Play Effects whoosh"}));
}

TEST_F(CharacterAudioPlayerTest, ListsPlayOneOfTheirClips) {
    const std::vector<Clip> grunts{Tone("grunt_a"), Tone("grunt_b"), Tone("grunt_c")};
    // Thirty picks make a false failure practically impossible: if the three clips were equally
    // likely, all thirty would be the same one with a chance of 3 * (1/3)^30, about 1.5e-14. The
    // order of the picks is left open.
    for (int i = 0; i < 30; ++i) player.PlayVoice(grunts);
    const std::vector<std::string> plays = Plays();
    ASSERT_EQ(plays.size(), 30u);
    int distinct = 0;
    for (const char* name : {"Play Voice grunt_a", "Play Voice grunt_b", "Play Voice grunt_c"})
        distinct += std::find(plays.begin(), plays.end(), name) != plays.end() ? 1 : 0;
    EXPECT_GE(distinct, 2);
    for (const std::string& play : plays) EXPECT_EQ(play.rfind("Play Voice grunt_", 0), 0u) << play;
}

// Covers an empty list, an empty clip and a missing source in turn. The source is reset last and
// real clips follow it, so there the silence can only come from the missing source.
TEST_F(CharacterAudioPlayerTest, NothingToPlayPlaysNothing) {
    player.PlayVoice(std::vector<Clip>{});
    player.PlayEffect(std::vector<Clip>{});
    player.PlayVoice(Clip{});
    player.voiceSource.Reset();
    player.PlayVoice(Tone("groan"));
    player.PlayVoice(std::vector<Clip>{Tone("grunt")});
    EXPECT_TRUE(Plays().empty());
}

TEST_F(CharacterAudioPlayerTest, IsTheCharactersVoiceForTheMoves) {
    // Looks the component up by its interface, and the comparison shows that the very same object
    // answers.
    ICharacterAudio* voiceOfCharacter = character.GetComponent<ICharacterAudio>();
    ASSERT_EQ(voiceOfCharacter, &player);
    voiceOfCharacter->PlayVoice(Tone("land"));
    EXPECT_EQ(Plays(), std::vector<std::string>{"Play Voice land"});
}

// --- footsteps ---

struct FootstepCase {
    // Also becomes the suffix of the generated test's name, so it has to be unique and made of
    // letters and digits only.
    const char* name;
    bool withProfile;
    // Read only when withProfile is true, since the setting lives in the profile.
    bool sfxEnabled;
    float clipWeight;
    // Expected outcome for the sound and the dust alike.
    bool steps;
    friend std::ostream& operator<<(std::ostream& os, const FootstepCase& c) { return os << c.name; }
};

class FootstepTest : public CharacterAudioTest, public ::testing::WithParamInterface<FootstepCase> {};

TEST_P(FootstepTest, StepsOnlyFromAHeavyClipWithSoundOn) {
    const FootstepCase& c = GetParam();
    // The footstep component is never handed the profile; whether one exists in the engine is
    // itself the condition under test.
    if (c.withProfile) {
        auto& profile = engine.CreateGameObject("Profile").AddComponent<Game01::Scripts::Manager::SaveDataManager>(
            std::make_shared<const Game01::Scripts::Scriptable::GameCatalogue>());
        profile.GetSetting().sfxEnabled = c.sfxEnabled;
    }
    auto& source = character.AddComponent<engine::AudioSource>();
    source.SetClip(Tone("step"));
    auto& dust = character.AddComponent<engine::ParticleEffect>();
    auto& footstep = character.AddComponent<SimpleFootstep>();
    footstep.footstepAudioSource = engine::MakeHandle(&source);
    footstep.footstepFX = engine::MakeHandle(&dust);

    // As the animator raises it: a message by name with the clip's weight.
    character.SendMessage("Footstep", c.clipWeight);
    // Sound and dust are checked against the same flag, so a case in which one appears without the
    // other fails.
    EXPECT_EQ(Plays().size(), c.steps ? 1u : 0u);
    EXPECT_EQ(dust.isPlaying(), c.steps);
}

// The weights 0.5 and 0.51 pin the limit from both sides: exactly half is still silent. Each
// silent case fails on one condition alone, for example the one without a profile has full weight
// and sound enabled, so it shows which condition stopped the step.
INSTANTIATE_TEST_SUITE_P(Cases, FootstepTest,
                         ::testing::Values(FootstepCase{"WeightHalfIsSilent", true, true, 0.5f, false},
                                           FootstepCase{"WeightAboveHalfSteps", true, true, 0.51f, true},
                                           FootstepCase{"FullWeightSteps", true, true, 1.0f, true},
                                           FootstepCase{"SoundOffShowsNoDustEither", true, false, 1.0f, false},
                                           FootstepCase{"NoProfileNoStep", false, true, 1.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The template part: a voice the moves find, and the animation's steps heard and seen at the feet.
TEST_F(CharacterAudioTest, TheTemplatePartGivesTheCharacterAVoiceAndFootsteps) {
    auto& profile = engine.CreateGameObject("Profile").AddComponent<Game01::Scripts::Manager::SaveDataManager>(
        std::make_shared<const Game01::Scripts::Scriptable::GameCatalogue>());
    AddCharacterAudioParts(character);
    ICharacterAudio* voice = character.GetComponent<ICharacterAudio>();
    ASSERT_NE(voice, nullptr);
    voice->PlayVoice(Tone("land"));

    character.SendMessage("Footstep", 1.0f);
    character.SendMessage("Footstep", 0.3f);  // the lighter of two cross-fading cycles
    // Three messages went out but two plays are expected, because the step of weight 0.3 stays
    // below the limit.
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Play Voice land", "Play Footsteps " + std::string(kFootstepClip)}));
    const engine::GameObject* feet = engine.Find("Player/Footsteps");
    ASSERT_NE(feet, nullptr);
    EXPECT_TRUE(feet->GetComponent<engine::ParticleEffect>()->isPlaying());

    // Switched off after the parts were built and a step was heard, which shows that the setting
    // is consulted at each step and not just once at the start. The count is over the whole test,
    // so staying at 2 means this last step added nothing.
    profile.GetSetting().sfxEnabled = false;
    character.SendMessage("Footstep", 1.0f);
    EXPECT_EQ(Plays().size(), 2u);
}

}  // namespace
}  // namespace Vellotrix::Components
