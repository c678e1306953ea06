#pragma once
// Where the audio module's calls go. The module keeps the state of every voice (a sound playing
// on a source) and its timing; a backend only hears about changes, in the order they happen:
// the recording backend writes them down, the SDL backend mixes the voices into a device.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;

enum class AudioCall : std::uint8_t {
    Play,         // a source's own clip, from its start
    PlayOneShot,  // a clip laid over whatever the source plays
    Stop,         // by the game (Stop, Play restarting, the source disabled or destroyed)
    Pause,
    UnPause,
    SetVolume,
    SetPitch,
    SetLoop,
    End,  // a clip that does not loop reached its end
};

std::string_view AudioCallName(AudioCall call);

struct AudioCommand {
    AudioCall call = AudioCall::Play;
    std::int64_t realMicros = 0;  // engine real time of the call
    std::int64_t frame = 0;
    VoiceId voice = 0;
    std::uint64_t sourceId = 0;  // the AudioSource's instance id
    std::string source;          // its object's name
    std::string clipName;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // what is heard: source volume x one-shot scale, 0 when muted
    float pitch = 1.0f;
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // "recording" or "sdl".
    virtual std::string_view name() const = 0;
    virtual void Submit(const AudioCommand& command) = 0;
};

}  // namespace engine
