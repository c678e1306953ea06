#pragma once
// A component that plays clips: one clip of its own (Play restarts it, Stop, Pause, UnPause,
// loop) and any number of overlapping one-shots. Volume is clamped to 0..1; mute silences without
// stopping, so sounds go on and are heard again when unmuted; pitch (0.05..3) changes speed and
// so length. Stop, Pause and UnPause act on the source's one-shots too; isPlaying tells about the
// source's own clip only. Disabling or destroying the source stops everything it plays.
// Timing follows the audio module's rules (audio_module.h): real time.

#include <memory>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/kernel/component.h"

namespace engine {

class AudioModule;

class AudioSource final : public Component {
public:
    explicit AudioSource(GameObject& owner);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    // From the audio module's registry; an unknown name gives silence and a warning.
    void SetClip(std::string_view clipName);

    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    // The clip from its start; a clip already playing restarts.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The source's own clip is playing (not paused, not stopped, not run out).
    bool isPlaying() const;
    // Seconds into the source's own clip; 0 when it has none playing.
    float time() const;

    // `clip` once, at volume x `volumeScale` (clamped to 0..1), over whatever already plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);

    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioModule& module();
    bool CanPlay(std::string_view what) const;

    AudioModule* module_ = nullptr;
    std::shared_ptr<const AudioClip> clip_;
    VoiceId voice_ = 0;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
};

}  // namespace engine
