#pragma once
// Mixing voices into samples: the part of the SDL backend that runs on the audio thread, kept
// free of SDL so it can be tested on its own.

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

namespace engine {

struct MixVoice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // seconds into the clip
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
};

// Writes the sum of the playing voices into `out` (mono, `sampleRate` samples a second), clamped
// to -1..1, and moves each voice on. A voice that runs off the end of a clip that does not loop
// is removed; a looping one wraps round.
void MixVoices(std::vector<MixVoice>& voices, std::span<float> out, int sampleRate);

}  // namespace engine
