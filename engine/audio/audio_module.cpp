/*
 * Keeps the list of sounding voices and works out from the engine's real time how far each has
 * played; the backend is told of changes and is not asked for anything. A source starts voices
 * through StartVoice, the stop, pause, pitch and loop calls alter them, and OnInput retires those
 * that have run out. Changes are reported through Send, to the timeline and then the backend.
 * Voices point at their source without owning it, so StopAll must run before a source goes away.
 */
#include "engine/audio/audio_module.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"

namespace engine {

// With no backend given, the module records. recording_ does not own anything: it is taken before
// ownership moves to backend_, and is null for a backend of another type.
AudioModule::AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(&engine), backend_(std::move(backend)) {
    if (!backend_) {
        auto recording = std::make_unique<RecordingAudioBackend>();
        recording_ = recording.get();
        backend_ = std::move(recording);
    } else {
        recording_ = dynamic_cast<const RecordingAudioBackend*>(backend_.get());
    }
}

AudioModule::~AudioModule() = default;

// Adds the module on first use without naming a backend, so a program that wants its own must add
// the module earlier.
AudioModule& AudioModule::Of(Engine& engine) {
    if (AudioModule* module = engine.GetModule<AudioModule>()) return *module;
    return engine.AddModule<AudioModule>(engine);
}

// The result points into voices_, so do not keep it across a start or a stop.
AudioModule::Voice* AudioModule::FindVoice(VoiceId id) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const AudioModule::Voice* AudioModule::FindVoice(VoiceId id) const {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

// Adds the stretch since markMicros, scaled by pitch, to what was played before: 300000
// microseconds at pitch 2 add 600000. Loops are not wrapped here.
std::int64_t AudioModule::ClipMicrosPlayed(const Voice& voice) const {
    if (voice.paused) return voice.playedMicros;
    const std::int64_t since = engine_->time().realMicros() - voice.markMicros;
    return voice.playedMicros + std::llround(static_cast<double>(since) * voice.pitch);
}

float AudioModule::VolumeOf(const Voice& voice) const {
    return voice.source->mute() ? 0.0f : voice.source->volume() * voice.scale;
}

// Reads the voice and its source as they are now, so callers change the voice first and erase it
// afterwards.
void AudioModule::Send(AudioCall call, const Voice& voice) {
    AudioCommand command;
    command.call = call;
    command.realMicros = engine_->time().realMicros();
    command.frame = engine_->time().frameCount();
    command.voice = voice.id;
    command.sourceId = voice.source->instanceId();
    command.source = voice.source->gameObject().name();
    command.clipName = voice.clip->name();
    command.clip = voice.clip;
    command.volume = VolumeOf(voice);
    command.pitch = voice.pitch;
    command.loop = voice.loop;
    engine_->timeline().Record("sound", {{"call", AudioCallName(call)},
                                         {"source", command.source},
                                         {"clip", command.clipName},
                                         {"volume", command.volume},
                                         {"loop", command.loop}});
    backend_->Submit(command);
}

VoiceId AudioModule::StartVoice(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale,
                                bool loop, bool oneShot) {
    Voice voice;
    voice.id = nextVoice_++;
    voice.source = &source;
    voice.clip = std::move(clip);
    voice.scale = scale;
    voice.pitch = source.pitch();
    voice.loop = loop;
    voice.oneShot = oneShot;
    voice.markMicros = engine_->time().realMicros();
    voices_.push_back(std::move(voice));
    // The local voice has been moved from, so the stored copy is used.
    Send(oneShot ? AudioCall::PlayOneShot : AudioCall::Play, voices_.back());
    return voices_.back().id;
}

void AudioModule::StopVoice(VoiceId id) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    Send(AudioCall::Stop, *it);
    voices_.erase(it);
}

void AudioModule::StopAll(const AudioSource& source) {
    // Reports first and erases after, as erasing inside the loop would invalidate it.
    for (const Voice& voice : voices_)
        if (voice.source == &source) Send(AudioCall::Stop, voice);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void AudioModule::SetPaused(const AudioSource& source, bool paused) {
    for (Voice& voice : voices_) {
        if (voice.source != &source || voice.paused == paused) continue;
        // Must precede the two lines below, which change what it reads. On resuming, the fresh
        // mark keeps the paused time from counting.
        voice.playedMicros = ClipMicrosPlayed(voice);
        voice.markMicros = engine_->time().realMicros();
        voice.paused = paused;
        Send(paused ? AudioCall::Pause : AudioCall::UnPause, voice);
    }
}

void AudioModule::RefreshVolume(const AudioSource& source) {
    for (const Voice& voice : voices_)
        if (voice.source == &source) Send(AudioCall::SetVolume, voice);
}

void AudioModule::RefreshPitch(const AudioSource& source) {
    for (Voice& voice : voices_) {
        if (voice.source != &source || voice.pitch == source.pitch()) continue;
        // Books the time so far at the old pitch; otherwise the new one would apply to the past as
        // well.
        voice.playedMicros = ClipMicrosPlayed(voice);
        voice.markMicros = engine_->time().realMicros();
        voice.pitch = source.pitch();
        Send(AudioCall::SetPitch, voice);
    }
}

void AudioModule::SetLoop(VoiceId id, bool loop) {
    Voice* voice = FindVoice(id);
    if (voice == nullptr || voice->loop == loop) return;
    voice->loop = loop;
    Send(AudioCall::SetLoop, *voice);
}

bool AudioModule::IsPlaying(VoiceId id) const {
    const Voice* voice = FindVoice(id);
    return voice != nullptr && !voice->paused;
}

float AudioModule::PositionOf(VoiceId id) const {
    const Voice* voice = FindVoice(id);
    if (voice == nullptr) return 0.0f;
    const double seconds = static_cast<double>(ClipMicrosPlayed(*voice)) / 1e6;
    const double length = voice->clip->length();
    // 2.5 seconds into a one-second clip reads 0.5 when looping and 1 otherwise. The length check
    // avoids fmod by zero, which gives NaN.
    if (voice->loop && length > 0.0) return static_cast<float>(std::fmod(seconds, length));
    return static_cast<float>(std::min(seconds, length));
}

bool AudioModule::RanOut(const Voice& voice) const {
    if (voice.loop || voice.paused) return false;
    // Rounding removes the float's error: 0.8f is slightly above 0.8, yet gives 800000.
    const auto length = static_cast<std::int64_t>(std::llround(static_cast<double>(voice.clip->length()) * 1e6));
    return ClipMicrosPlayed(voice) >= length;
}

void AudioModule::OnInput() {
    // Clips that have run out end here, in the order they were started.
    for (const Voice& voice : voices_)
        if (RanOut(voice)) Send(AudioCall::End, voice);
    // RanOut is asked again here, so the clock must not move between the two passes.
    std::erase_if(voices_, [this](const Voice& voice) { return RanOut(voice); });
}

}  // namespace engine
