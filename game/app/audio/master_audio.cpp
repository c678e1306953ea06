/*
 * Turns requests for a sound into calls on two audio sources, gated by the profile's switches.
 * Initial fills two dictionaries from the entry lists and adds the sources; plays by kind look
 * their clip up there, so they find nothing before it has run. A switch that is off works
 * differently for each side: PlayMusic goes through all its steps at volume 0, while each PlaySFX
 * overload returns at once. The sources are held by handle and checked at each use, since a source
 * may be gone while this component still lives.
 */
#include "game/app/audio/master_audio.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "game/app/audio/audio_assets.h"
#include "game/data/save_data_manager.h"

namespace Game01::Scripts::Manager {

namespace {

// NaN has no place in 0..1; it is refused rather than clamped to an arbitrary end.
std::optional<float> ClampedVolume(float volume, std::string_view what) {
    if (std::isnan(volume)) {
        engine::log::Warning("MasterAudio: " + std::string(what) + " was given a volume that is not a number; ignored");
        return std::nullopt;
    }
    // Values out of range land on the nearer end: 1.5 becomes 1 and -0.2 becomes 0.
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

MasterAudio::MasterAudio(engine::GameObject& owner, std::optional<Entries> entries)
    : Singleton<MasterAudio>(owner), givenEntries_(std::move(entries)) {}

void MasterAudio::RegisterTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(TemplateName), [](engine::GameObject& root) { root.AddComponent<MasterAudio>(); });
}

void MasterAudio::Initial() {
    Global = engine::MakeHandle(*this);
    // Entries given with empty lists still count as given: no asset is read, and every kind is
    // then reported as not found.
    if (givenEntries_) {
        entries_ = std::move(*givenEntries_);
        givenEntries_.reset();
    } else {
        engine::AudioClipRegistry& clips = engine::AudioModule::Of(engine()).clips();
        // The tones come first, since the entries take their clips from the registry that this
        // call fills.
        LoadAudioClips(engine().resources(), clips);
        entries_ = LoadMasterAudioEntries(engine().resources(), clips);
    }
    // A null clip is stored too, so a later entry without a clip hides an earlier one of its kind
    // that had one.
    for (const MusicEntry& entry : entries_.musicEntries) musicDict_[entry.type] = entry.clip;
    for (const SFXEntry& entry : entries_.sfxEntries) sfxDict_[entry.type] = entry.clip;

    musicSource_ = engine::MakeHandle(gameObject().AddComponent<engine::AudioSource>());
    sfxSource_ = engine::MakeHandle(gameObject().AddComponent<engine::AudioSource>());
}

SettingData MasterAudio::CurrentSettings() {
    if (const SaveDataManager* owner = SaveDataManager::Global.get()) return owner->GetSaveData().settingData;
    if (!reportedNoProfile_) {
        reportedNoProfile_ = true;
        engine::log::Error("MasterAudio: no profile is loaded; music and effects play as if their switches were on");
    }
    return SettingData{};
}

void MasterAudio::PlayMusic(MusicType type, bool loop) {
    const auto found = musicDict_.find(type);
    // An unknown kind and a kind whose clip is null both end here, before the source is touched,
    // so music already playing goes on.
    if (found == musicDict_.end() || !found->second) {
        engine::log::Warning("Music '" + MusicTypeName(type) + "' not found!");
        return;
    }
    engine::AudioSource* source = musicSource_.get();
    if (source == nullptr) {
        engine::log::Error("MasterAudio: the music source is gone; '" + MusicTypeName(type) + "' is not played");
        return;
    }
    // Replaces whatever SetMusicVolume left: after SetMusicVolume(0.4), a play with the switch on
    // sets 1 again.
    const float volume = CurrentSettings().musicEnabled ? 1.0f : 0.0f;
    source->SetClip(found->second);
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->Play();
    engine().timeline().Record("music", {{"call", "play"},
                                         {"type", MusicTypeName(type)},
                                         {"clip", found->second->name()},
                                         {"loop", loop},
                                         {"volume", volume}});
}

void MasterAudio::StopMusic() {
    if (engine::AudioSource* source = musicSource_.get()) source->Stop();
    // Written even when the source is gone, whereas a play that was refused leaves no event.
    engine().timeline().Record("music", {{"call", "stop"}});
}

void MasterAudio::SetMusicVolume(float volume) {
    const std::optional<float> clamped = ClampedVolume(volume, "SetMusicVolume");
    if (!clamped) return;
    if (engine::AudioSource* source = musicSource_.get()) source->SetVolume(*clamped);
    engine().timeline().Record("music", {{"call", "volume"}, {"volume", *clamped}});
}

void MasterAudio::PlaySFX(SFXType type) {
    if (!CurrentSettings().sfxEnabled) return;
    const auto found = sfxDict_.find(type);
    if (found == sfxDict_.end() || !found->second) {
        engine::log::Warning("SFX '" + SFXTypeName(type) + "' not found!");
        return;
    }
    if (engine::AudioSource* source = sfxSource_.get()) source->PlayOneShot(found->second);
}

void MasterAudio::PlaySFX(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!CurrentSettings().sfxEnabled) return;
    if (!clip) {
        engine::log::Warning("MasterAudio: PlaySFX was given no clip");
        return;
    }
    if (engine::AudioSource* source = sfxSource_.get()) source->PlayOneShot(clip);
}

void MasterAudio::PlaySFX(std::string_view clipName) {
    // Checked first so that a switched-off effect does not even look its clip up.
    if (!CurrentSettings().sfxEnabled) return;
    // The clip overload checks the switch again and warns if the lookup gave null.
    PlaySFX(engine::AudioModule::Of(engine()).clips().Get(clipName));
}

void MasterAudio::SetSFXVolume(float volume) {
    const std::optional<float> clamped = ClampedVolume(volume, "SetSFXVolume");
    if (!clamped) return;
    // Stays in place for later effects, as no PlaySFX overload sets the source's volume.
    if (engine::AudioSource* source = sfxSource_.get()) source->SetVolume(*clamped);
}

}  // namespace Game01::Scripts::Manager
