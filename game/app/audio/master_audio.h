#pragma once
// The game's music and sound effects. Callers name a sound by kind (MusicType, SFXType) or hand
// over a clip; MasterAudio finds the clip, obeys the profile's music and effect switches and
// plays it on one of its two audio sources, both on its own object. The first MasterAudio serves
// the whole run through Global; a later one removes its whole object when it is created.
//
//   MasterAudio::Global->PlayMusic(MusicType::MainTheme, true);
//   MasterAudio::Global->PlaySFX(SFXType::Click);
//
// The switches are read from the profile owner at every play. Music with its switch off still
// plays, at volume 0, so that switching it on (SetMusicVolume(1)) is heard at once. Effects with
// their switch off are not played at all.
//
// Music calls are written to the engine's timeline as "music" events; every effect reaches the
// audio module, which writes its own "sound" events.

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/handle.h"
#include "game/app/audio/audio_kinds.h"
#include "game/core/singleton.h"
#include "game/data/save_data.h"

namespace Game01::Scripts::Manager {

class MasterAudio final : public MainGame::Services::Utils::Singleton<MasterAudio> {
public:
    struct MusicEntry {
        MusicType type = MusicType::None;
        std::shared_ptr<const engine::AudioClip> clip;
    };
    struct SFXEntry {
        SFXType type = SFXType::None;
        std::shared_ptr<const engine::AudioClip> clip;
    };
    // The clips of every kind, in list order; a later entry of a kind replaces an earlier one.
    struct Entries {
        std::vector<MusicEntry> musicEntries;
        std::vector<SFXEntry> sfxEntries;
    };

    // The instance that serves; empty until the first MasterAudio is created.
    static inline engine::Handle<MasterAudio> Global;

    // The template of the service object: one object with a MasterAudio reading the audio
    // assets, for the service loader's lists.
    static constexpr std::string_view TemplateName = "MasterAudio";
    static void RegisterTemplate(engine::Engine& engine);

    // Without entries, they are read from the game's audio assets when the instance is set up
    // (see audio_assets.h).
    explicit MasterAudio(engine::GameObject& owner, std::optional<Entries> entries = std::nullopt);

    void Initial() override;

    // The clip of `type` on the music source, from its start.
    void PlayMusic(MusicType type, bool loop);
    void StopMusic();
    // Clamped to 0..1.
    void SetMusicVolume(float volume);

    // The effect of `type` once, over any effect still sounding.
    void PlaySFX(SFXType type);
    // `clip` once on the effect source (a figure's purchase sound, for example).
    void PlaySFX(const std::shared_ptr<const engine::AudioClip>& clip);
    // A clip by its name in the audio module's registry.
    void PlaySFX(std::string_view clipName);
    // Clamped to 0..1.
    void SetSFXVolume(float volume);

    // Null before set-up (and on a copy that removed itself).
    engine::AudioSource* musicSource() const { return musicSource_.get(); }
    engine::AudioSource* sfxSource() const { return sfxSource_.get(); }
    const Entries& entries() const { return entries_; }

private:
    // The profile's switches; the first-run values, with one error line, while no profile lives.
    SettingData CurrentSettings();

    std::optional<Entries> givenEntries_;
    Entries entries_;
    std::unordered_map<MusicType, std::shared_ptr<const engine::AudioClip>> musicDict_;
    std::unordered_map<SFXType, std::shared_ptr<const engine::AudioClip>> sfxDict_;
    engine::Handle<engine::AudioSource> musicSource_;
    engine::Handle<engine::AudioSource> sfxSource_;
    bool reportedNoProfile_ = false;
};

}  // namespace Game01::Scripts::Manager
