#pragma once
// The audio module: the clip registry, the voices playing on audio sources, and the backend that
// hears about them.
//
// Audio runs on real time: a time scale of 0 does not pause sounds (game code pauses them
// itself), and a clip that does not loop ends once its length, divided by its pitch, has passed
// in real time, excluding time spent paused. Ended voices are noticed in the first module phase
// of a frame (OnInput), so a source reads as playing until the first frame whose real time has
// reached the end of its clip.
//
// Every call the backend receives is also written to the engine's timeline as a "sound" event.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip_registry.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/kernel/engine_module.h"

namespace engine {

class AudioSource;
class Engine;

class AudioModule final : public EngineModule {
public:
    // Plays through `backend`; a recording backend when it is null.
    explicit AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    // The engine's audio module; added with a recording backend on first use.
    static AudioModule& Of(Engine& engine);

    void OnInput() override;

    AudioClipRegistry& clips() { return clips_; }
    const AudioBackend& backend() const { return *backend_; }
    // The recording backend when that is what plays, else nullptr.
    const RecordingAudioBackend* recording() const { return recording_; }
    // Voices playing or paused, one-shots included.
    std::size_t voiceCount() const { return voices_.size(); }

private:
    friend class AudioSource;

    struct Voice {
        VoiceId id = 0;
        const AudioSource* source = nullptr;
        std::shared_ptr<const AudioClip> clip;
        float scale = 1.0f;  // a one-shot's own volume factor
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        std::int64_t playedMicros = 0;  // clip time played up to `markMicros`
        std::int64_t markMicros = 0;    // real time of the last start, resume or pitch change
    };

    // --- for AudioSource ---
    VoiceId StartVoice(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale, bool loop,
                       bool oneShot);
    void StopVoice(VoiceId id);
    // Every voice of the source.
    void StopAll(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    // After the source's volume or mute changed.
    void RefreshVolume(const AudioSource& source);
    void RefreshPitch(const AudioSource& source);
    void SetLoop(VoiceId id, bool loop);
    bool IsPlaying(VoiceId id) const;
    // Seconds into the voice's clip.
    float PositionOf(VoiceId id) const;

    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;
    std::int64_t ClipMicrosPlayed(const Voice& voice) const;
    // A clip that does not loop has played to its end.
    bool RanOut(const Voice& voice) const;
    float VolumeOf(const Voice& voice) const;
    void Send(AudioCall call, const Voice& voice);

    Engine* engine_;
    AudioClipRegistry clips_;
    std::unique_ptr<AudioBackend> backend_;
    const RecordingAudioBackend* recording_ = nullptr;
    std::vector<Voice> voices_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
