#pragma once
// Setting up and stepping an engine that has no window, as the test worlds run it.

#include <cstdint>
#include <filesystem>

#include "engine/kernel/engine.h"

namespace game_testing {

// An engine configuration reading its assets from `assetsRoot` (empty: the game's own assets).
engine::EngineConfig ConfigWithAssets(std::filesystem::path assetsRoot);
// An engine configuration with the game's own assets and this random seed.
engine::EngineConfig ConfigWithSeed(std::uint64_t seed);

// Steps whole frames of `frameSeconds`, as many as fit `seconds` best (rounded, not cut).
void StepFrames(engine::Engine& engine, double seconds, double frameSeconds);
// Steps by `step` until the engine's real clock has moved on by `seconds` or a little more, so
// timers that read that clock are sure to have fired.
void StepFor(engine::Engine& engine, double seconds, double step);

}  // namespace game_testing
