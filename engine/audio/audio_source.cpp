/*
 * Keeps a source's settings and turns calls on it into voices of the audio module, which does the
 * timing and informs the backend. Changes to volume, mute, pitch and loop are stored here and
 * passed on to voices already started. voice_ is the id of the source's own clip, or 0; one-shot
 * ids are not kept, so one-shots are reached only through calls that act on the whole source. An
 * id can outlive its voice, in which case the module finds nothing and the source reads as not
 * playing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"

namespace engine {

namespace {
constexpr float kLowestPitch = 0.05f;
constexpr float kHighestPitch = 3.0f;
}  // namespace

AudioSource::AudioSource(GameObject& owner) : Component(owner) {}

AudioModule& AudioSource::module() {
    // Fetched on first need. While module_ is null the source has no voices, which is why the
    // other methods can skip their module calls.
    if (module_ == nullptr) module_ = &AudioModule::Of(engine());
    return *module_;
}

bool AudioSource::CanPlay(std::string_view what) const {
    if (isActiveAndEnabled()) return true;
    log::Warning("AudioSource on '" + gameObject().name() + "' is disabled or inactive; " + std::string(what) +
                 " is ignored");
    return false;
}

void AudioSource::SetClip(std::string_view clipName) { clip_ = module().clips().Get(clipName); }

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    // Reaches the source's own voice only; one-shots are started without loop and stay so.
    if (module_ != nullptr && voice_ != 0) module_->SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    // Checked before the clamp, which would let NaN through because its comparisons are all false.
    // Infinity is accepted and becomes 1.
    if (std::isnan(volume)) {
        log::Warning("AudioSource on '" + gameObject().name() + "' was given a volume that is not a number; ignored");
        return;
    }
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == volume_) return;
    volume_ = clamped;
    if (module_ != nullptr) module_->RefreshVolume(*this);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (module_ != nullptr) module_->RefreshVolume(*this);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        log::Warning("AudioSource on '" + gameObject().name() + "' was given a pitch that is not finite; ignored");
        return;
    }
    pitch_ = std::clamp(pitch, kLowestPitch, kHighestPitch);
    if (module_ != nullptr) module_->RefreshPitch(*this);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        log::Warning("AudioSource on '" + gameObject().name() + "' has no clip to play");
        return;
    }
    AudioModule& audio = module();
    // Ends only the earlier run of the source's own clip, leaving one-shots playing. If that run
    // is already over, nothing is found and no stop is sent.
    if (voice_ != 0) audio.StopVoice(voice_);
    voice_ = audio.StartVoice(*this, clip_, 1.0f, loop_, false);
}

void AudioSource::Stop() {
    if (module_ != nullptr) module_->StopAll(*this);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (module_ != nullptr) module_->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (module_ != nullptr) module_->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const { return module_ != nullptr && voice_ != 0 && module_->IsPlaying(voice_); }

float AudioSource::time() const { return module_ != nullptr && voice_ != 0 ? module_->PositionOf(voice_) : 0.0f; }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        log::Warning("AudioSource on '" + gameObject().name() + "' was given no clip for a one-shot");
        return;
    }
    if (std::isnan(volumeScale)) {
        log::Warning("AudioSource on '" + gameObject().name() + "' was given a one-shot volume that is not a number; using 1");
        volumeScale = 1.0f;
    }
    module().StartVoice(*this, std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f), false, true);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    // The name is looked up before the source is checked, so an unknown one is registered as
    // silence even when the source is disabled.
    PlayOneShot(module().clips().Get(clipName), volumeScale);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
