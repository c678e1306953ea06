#pragma once
// Runs a registered scene without a window for a given time, step and seed, optionally driven by
// a scenario and writing a timeline.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "apps/runner/scenario.h"

namespace engine {
class Engine;
}

namespace sdk {
class AdStage;
}

namespace apps {

// 2026-01-01 00:00:00 UTC: headless runs read unix time from here on, so a seed replays exactly.
inline constexpr std::int64_t kHeadlessUnixStart = 1'767'225'600;

struct RunOptions {
    std::string scene;
    double seconds = 10.0;
    double stepSeconds = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string scenarioText;  // empty: no scenario
    std::filesystem::path storeFile;  // empty: the store stays in memory
    std::int64_t unixStart = kHeadlessUnixStart;
    // For programs and tests that watch a run: called once the scene is loaded (before the first
    // frame), and after every frame; returning false from afterFrame ends the run early (it
    // still counts as complete).
    std::function<void(engine::Engine&)> afterLoad;
    std::function<bool(engine::Engine&)> afterFrame;
};

struct RunResult {
    bool ok = false;
    std::string error;
    // The options were refused before anything ran (a bad step, an unknown scene, a malformed
    // scenario), rather than the run failing.
    bool refused = false;
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    std::size_t timelineEvents = 0;
};

// What a program keeps for the game while it runs (the SDK stand-ins, say); released after every
// object of the engine is gone and before the engine itself.
class RunSession {
public:
    virtual ~RunSession() = default;
    // What the advert stand-ins have on screen, for a program that draws it; null without them.
    virtual sdk::AdStage* adverts() { return nullptr; }
    // Set when the game cannot start (its data is broken): the program stops with this message
    // instead of running half-loaded.
    std::string startupError;
};

// Registers the game's scenes, templates and scenario actions on a new engine.
using GameRegistration = std::function<std::unique_ptr<RunSession>(engine::Engine&, ActionRegistry&)>;

// `timeline` may be null: then nothing is written.
RunResult RunHeadless(const RunOptions& options, const GameRegistration& registerGame, std::ostream* timeline);

}  // namespace apps
