#pragma once
// The headless backend: nothing is heard, every call is kept in order for tests and the runner.

#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "recording"; }
    void Submit(const AudioCommand& command) override { calls_.push_back(command); }

    const std::vector<AudioCommand>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<AudioCommand> calls_;
};

}  // namespace engine
