/*
 * Makes engine configurations and steps an engine in tests, either by a frame count or by its
 * clock.
 */
#include "game/testing/headless_engine.h"

#include <utility>

#include "engine/kernel/time.h"

namespace game_testing {

engine::EngineConfig ConfigWithAssets(std::filesystem::path assetsRoot) {
    engine::EngineConfig config;
    config.assetsRoot = std::move(assetsRoot);
    return config;
}

engine::EngineConfig ConfigWithSeed(std::uint64_t seed) {
    engine::EngineConfig config;
    config.seed = seed;
    return config;
}

void StepFrames(engine::Engine& engine, double seconds, double frameSeconds) {
    // Adding 0.5 before the cut rounds to the nearest count: 0.5 s in frames of 0.3 s is 1.67, so
    // two frames run.
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) engine.StepSeconds(frameSeconds);
}

void StepFor(engine::Engine& engine, double seconds, double step) {
    // The end is fixed once in whole microseconds, so 1 s in steps of 0.3 s takes four steps.
    const std::int64_t end = engine.time().realMicros() + static_cast<std::int64_t>(seconds * 1e6 + 0.5);
    while (engine.time().realMicros() < end) engine.StepSeconds(step);
}

}  // namespace game_testing
