#pragma once
// The clips of a run, by name. The game fills it at start-up with generated tones; a name asked
// for but never registered plays one second of silence, with one warning for that name, so a
// missing sound is visible in the log and never breaks a caller.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClipRegistry {
public:
    // Length of the silence that stands in for a clip nobody registered.
    static constexpr float kMissingClipSeconds = 1.0f;

    // A sine tone; replaces a clip of the same name. An invalid frequency gives silence, an
    // invalid length one second, an amplitude outside 0..1 is clamped; each with a warning.
    std::shared_ptr<const AudioClip> GenerateTone(std::string name, float hz, float seconds, float amplitude = 0.25f);
    std::shared_ptr<const AudioClip> GenerateSilence(std::string name, float seconds);
    // Registers a clip made elsewhere under its own name; a null clip is refused with a warning.
    void Add(std::shared_ptr<const AudioClip> clip);

    // The registered clip, or nullptr.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    // The registered clip, or else silence registered under that name (warning once).
    std::shared_ptr<const AudioClip> Get(std::string_view name);

    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
