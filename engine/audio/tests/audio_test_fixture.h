#pragma once
// An engine with an audio module on the recording backend, and helpers to read what it recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/kernel/engine.h"

namespace engine::testing {

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : audio(engine.AddModule<AudioModule>(engine)) {}

    AudioSource& MakeSource(std::string name) {
        return engine.CreateGameObject(std::move(name)).AddComponent<AudioSource>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.StepSeconds(0.1);
    }
    const std::vector<AudioCommand>& calls() const { return audio.recording()->calls(); }
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const AudioCommand& call : calls()) names.emplace_back(AudioCallName(call.call));
        return names;
    }

    Engine engine;
    AudioModule& audio;
};

}  // namespace engine::testing
