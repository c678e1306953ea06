/*
 * Plays music on one looping audio source and effects on another, picking clips by the numeric
 * value of an enum entry. Initial has to run first: it settles the clips, adds both sources and
 * then publishes the service through instance. The music controls act on their source if it still
 * exists and then write a "template_music" entry to the timeline, while effects leave no entry
 * there.
 */
#include "game/template/services/audio_service.h"

#include <cstddef>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip_registry.h"
#include "engine/audio/audio_module.h"
#include "engine/kernel/log.h"

namespace MainGame::Services {

namespace {

using Interfaces::MusicClipData;
using Interfaces::SoundFXData;

// Music a low octave apart per track, effects climbing by a semitone: enough to tell them apart.
constexpr float kMusicBaseHz = 130.8f;
constexpr float kSfxBaseHz = 523.3f;
constexpr float kSemitone = 1.059463f;

// Multiplies base by one semitone per step; zero steps return it unchanged. Music track 1 takes
// two steps: 130.8 Hz becomes about 138.6, then 146.8.
float Pitch(float base, int steps) {
    float hz = base;
    for (int i = 0; i < steps; ++i) hz *= kSemitone;
    return hz;
}

}  // namespace

AudioService::AudioService(engine::GameObject& owner, std::optional<Clips> clips)
    : Singleton<AudioService>(owner), givenClips_(std::move(clips)) {}

void AudioService::RegisterTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(TemplateName), [](engine::GameObject& root) { root.AddComponent<AudioService>(); });
}

AudioService::Clips AudioService::DefaultClips(engine::Engine& engine) {
    engine::AudioClipRegistry& registry = engine::AudioModule::Of(engine).clips();
    Clips clips;
    // Clips are added in enum order, because PlayMusic and PlaySfx use the enum value as the
    // index.
    for (int i = 0; i < Interfaces::kMusicClipCount; ++i)
        clips.musicClips.push_back(
            registry.GenerateTone("template_music_" + std::to_string(i), Pitch(kMusicBaseHz, 2 * i), 30.0f, 0.12f));
    for (int i = 0; i < Interfaces::kSoundFXCount; ++i)
        clips.soundClips.push_back(registry.GenerateTone("template_sfx_" + std::to_string(i), Pitch(kSfxBaseHz, i), 0.12f, 0.3f));
    return clips;
}

void AudioService::Initial() {
    // Clips given to the constructor win; the tones are generated only when none were given.
    clips_ = givenClips_ ? std::move(*givenClips_) : DefaultClips(engine());
    // Moving out of the optional leaves it engaged with a moved-from value, so it is cleared
    // explicitly.
    givenClips_.reset();
    bgMusic_ = engine::MakeHandle(gameObject().AddComponent<engine::AudioSource>());
    bgMusic_->SetLoop(true);
    soundFX_ = engine::MakeHandle(gameObject().AddComponent<engine::AudioSource>());
    // Set last, so that whoever reaches the service through instance finds its clips and sources
    // ready.
    instance = engine::MakeHandle(*this).As<Interfaces::IAudioService>();
}

void AudioService::Record(std::string_view call) const {
    engine::AudioSource* source = bgMusic_.get();
    nlohmann::json fields = {{"call", std::string(call)}};
    // The clip name is added only when the source has a clip; a pause before any music was chosen
    // records the call alone.
    if (source != nullptr && source->clip()) fields["clip"] = source->clip()->name();
    engine().timeline().Record("template_music", std::move(fields));
}

void AudioService::PlayMusic(MusicClipData music) {
    const auto index = static_cast<std::size_t>(music);
    // Rejects an index past the end as well as an empty slot. Returning here also skips Record, so
    // a failed request leaves an error line but no "play" entry.
    if (index >= clips_.musicClips.size() || !clips_.musicClips[index]) {
        engine::log::Error("AudioService: no music clip for entry " + std::to_string(index));
        return;
    }
    if (engine::AudioSource* source = bgMusic_.get()) {
        // The clip is set before Record runs, so the entry names the new track.
        source->SetClip(clips_.musicClips[index]);
        source->Play();
    }
    Record("play");
}

void AudioService::PauseMusic() {
    if (engine::AudioSource* source = bgMusic_.get()) source->Pause();
    Record("pause");
}

// Chooses no clip: it plays whatever the source already holds, and records the same "play" call as
// the other overload.
void AudioService::PlayMusic() {
    if (engine::AudioSource* source = bgMusic_.get()) source->Play();
    Record("play");
}

void AudioService::SetMuteMusic(bool mute) {
    if (engine::AudioSource* source = bgMusic_.get()) source->SetMute(mute);
    Record(mute ? "mute" : "unmute");
}

void AudioService::PlaySfx(SoundFXData sound) {
    const auto index = static_cast<std::size_t>(sound);
    if (index >= clips_.soundClips.size() || !clips_.soundClips[index]) {
        engine::log::Error("AudioService: no sound clip for entry " + std::to_string(index));
        return;
    }
    // Effects have their own source, so playing one leaves the music's clip and loop setting
    // alone.
    if (engine::AudioSource* source = soundFX_.get()) source->PlayOneShot(clips_.soundClips[index]);
}

void AudioService::SetMuteSfx(bool mute) {
    // Touches the effects source alone, so music keeps its own mute state.
    if (engine::AudioSource* source = soundFX_.get()) source->SetMute(mute);
}

void AudioService::StopMusic() {
    if (engine::AudioSource* source = bgMusic_.get()) source->Stop();
    Record("stop");
}

}  // namespace MainGame::Services
