#pragma once
// A sound by name. The game has no sound assets: its clips are generated, a sine tone or
// silence, and computed sample by sample when mixed, so a clip costs no memory for samples.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // Inputs are expected valid here; AudioClipRegistry checks what game code hands it.
    static std::shared_ptr<const AudioClip> Tone(std::string name, float hz, float seconds, float amplitude);
    static std::shared_ptr<const AudioClip> Silence(std::string name, float seconds);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // 0 for silence.
    float frequency() const { return frequency_; }
    float amplitude() const { return amplitude_; }

    // The sample `seconds` into the clip, in -1..1; 0 outside the clip. Tones fade in and out over
    // a few milliseconds so that starting and stopping them does not click.
    float SampleAt(double seconds) const;

    AudioClip(std::string name, float frequency, float length, float amplitude)
        : name_(std::move(name)), frequency_(frequency), length_(length), amplitude_(amplitude) {}

private:
    std::string name_;
    float frequency_;
    float length_;
    float amplitude_;
};

}  // namespace engine
