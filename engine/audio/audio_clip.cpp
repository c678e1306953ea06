/*
 * Builds clips as a few numbers and computes a tone's samples on demand, so any moment can be read
 * in any order.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586476925;
constexpr double kFadeSeconds = 0.005;
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Tone(std::string name, float hz, float seconds, float amplitude) {
    return std::make_shared<const AudioClip>(std::move(name), hz, seconds, amplitude);
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, float seconds) {
    return std::make_shared<const AudioClip>(std::move(name), 0.0f, seconds, 0.0f);
}

float AudioClip::SampleAt(double seconds) const {
    if (frequency_ <= 0.0f || seconds < 0.0 || seconds >= length_) return 0.0f;
    // The smallest factor wins: 0.001 s after the start or before the end it is 0.2, and from
    // 0.005 s inward it is 1.
    const double fade = std::min({1.0, seconds / kFadeSeconds, (length_ - seconds) / kFadeSeconds});
    return static_cast<float>(amplitude_ * fade * std::sin(kTwoPi * frequency_ * seconds));
}

}  // namespace engine
