/*
 * Creates clips from requests that may be out of range and keeps them by name. A bad value is
 * logged and replaced, so the caller still gets a clip. Registering a name again replaces its
 * entry, while holders of the earlier clip keep it through their shared pointer.
 */
#include "engine/audio/audio_clip_registry.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/log.h"

namespace engine {

namespace {
// Ten minutes is longer than any sound of the game; a longer request is almost surely a unit mix-up.
constexpr float kLongestSeconds = 600.0f;
constexpr float kHighestHz = 20000.0f;

float CheckedLength(const std::string& name, float seconds) {
    // NaN fails every comparison, so it needs the finite test; infinity also ends up at 1 s and
    // not at the cap.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        log::Warning("Audio clip '" + name + "' asked for a length of " + std::to_string(seconds) +
                     " s; using 1 s");
        return 1.0f;
    }
    if (seconds > kLongestSeconds) {
        log::Warning("Audio clip '" + name + "' is longer than 600 s; cut to 600 s");
        return kLongestSeconds;
    }
    return seconds;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClipRegistry::GenerateTone(std::string name, float hz, float seconds,
                                                                 float amplitude) {
    const float length = CheckedLength(name, seconds);
    if (!std::isfinite(hz) || hz <= 0.0f || hz > kHighestHz) {
        log::Warning("Audio clip '" + name + "' asked for a tone of " + std::to_string(hz) + " Hz; using silence");
        // The length is already checked, so the second check inside changes and logs nothing.
        return GenerateSilence(std::move(name), length);
    }
    if (!std::isfinite(amplitude) || amplitude < 0.0f || amplitude > 1.0f) {
        log::Warning("Audio clip '" + name + "' asked for an amplitude of " + std::to_string(amplitude) +
                     "; clamped to 0..1");
        // Clamping would let NaN through, so values that are not finite become 0.25, while 1.5
        // becomes 1.
        amplitude = std::isfinite(amplitude) ? std::clamp(amplitude, 0.0f, 1.0f) : 0.25f;
    }
    // The name is copied here because the next line moves it into the map.
    auto clip = AudioClip::Tone(name, hz, length, amplitude);
    clips_[std::move(name)] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipRegistry::GenerateSilence(std::string name, float seconds) {
    auto clip = AudioClip::Silence(name, CheckedLength(name, seconds));
    clips_[std::move(name)] = clip;
    return clip;
}

void AudioClipRegistry::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        log::Warning("A null audio clip cannot be registered");
        return;
    }
    std::string name = clip->name();
    clips_[std::move(name)] = std::move(clip);
}

// Null for an unknown name, with no log line and nothing added.
std::shared_ptr<const AudioClip> AudioClipRegistry::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<const AudioClip> AudioClipRegistry::Get(std::string_view name) {
    if (auto clip = Find(name)) return clip;
    log::Warning("No audio clip named '" + std::string(name) + "'; it plays as silence");
    // The silence is stored under the name, so later requests find it and the warning is not
    // repeated.
    return GenerateSilence(std::string(name), kMissingClipSeconds);
}

}  // namespace engine
