#pragma once
// The template's music and effects: one music source and one effect source on the service's own
// object, and two clip lists indexed by MusicClipData and SoundFXData. The first AudioService
// serves the whole run and publishes itself into `instance`; a later copy removes its object.
//
//   AudioService::instance->PlayMusic(MusicClipData::Lobby);
//
// The template ships no recordings: by default every entry of both lists is a generated tone of
// its own pitch (DefaultClips). An entry that is missing or empty is reported and plays nothing.
// Music calls are written to the timeline as "template_music" events; effects reach the audio
// module, which writes its own "sound" events.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/handle.h"
#include "game/core/singleton.h"
#include "game/template/services/audio_service_interface.h"

namespace MainGame::Services {

class AudioService final : public Utils::Singleton<AudioService>, public Interfaces::IAudioService {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    struct Clips {
        std::vector<Clip> soundClips;
        std::vector<Clip> musicClips;
    };

    static inline engine::Handle<Interfaces::IAudioService> instance;

    static constexpr std::string_view TemplateName = "AudioService";
    static void RegisterTemplate(engine::Engine& engine);
    // A tone for every value of both enumerations, made in the engine's clip registry.
    static Clips DefaultClips(engine::Engine& engine);

    // Without clips, DefaultClips are made when the instance is set up.
    explicit AudioService(engine::GameObject& owner, std::optional<Clips> clips = std::nullopt);

    void Initial() override;

    void PlayMusic(Interfaces::MusicClipData music) override;
    void PauseMusic() override;
    void PlayMusic() override;
    void SetMuteMusic(bool mute) override;
    void PlaySfx(Interfaces::SoundFXData sound) override;
    void SetMuteSfx(bool mute) override;
    void StopMusic() override;

    engine::AudioSource* bgMusic() const { return bgMusic_.get(); }
    engine::AudioSource* soundFX() const { return soundFX_.get(); }
    const Clips& clips() const { return clips_; }

private:
    void Record(std::string_view call) const;

    std::optional<Clips> givenClips_;
    Clips clips_;
    engine::Handle<engine::AudioSource> bgMusic_;
    engine::Handle<engine::AudioSource> soundFX_;
};

}  // namespace MainGame::Services
