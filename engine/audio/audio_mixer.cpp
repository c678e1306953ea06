/*
 * Adds each unpaused voice into a zeroed buffer sample by sample, then clamps the finished sum
 * once, so partial sums may pass 1 on the way without changing the result.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MixVoices(std::vector<MixVoice>& voices, std::span<float> out, int sampleRate) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (sampleRate <= 0) return;
    const double secondsPerSample = 1.0 / sampleRate;
    for (MixVoice& voice : voices) {
        if (voice.paused || !voice.clip) continue;
        const double length = voice.clip->length();
        const double step = secondsPerSample * voice.pitch;
        for (float& sample : out) {
            if (voice.position >= length) {
                if (!voice.loop || length <= 0.0) break;
                // Keeps the overshoot: at 0.052 in a 0.05 s loop, play goes on from 0.002. The
                // length test above keeps fmod from dividing by zero.
                voice.position = std::fmod(voice.position, length);
            }
            sample += voice.gain * voice.clip->SampleAt(voice.position);
            voice.position += step;
        }
    }
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
    std::erase_if(voices, [](const MixVoice& voice) {
        return !voice.clip || (!voice.loop && voice.position >= voice.clip->length());
    });
}

}  // namespace engine
