#pragma once
// The game as the headless runner starts it, for benchmarks: an engine with the runner's config
// (seed, in-memory store, a unix clock that follows the run's own time), the programs'
// registration, and the "Game" scene loaded. The registration's session is kept until every object
// of the engine is gone.
//
//   HeadlessGame game(seed);
//   game.Run(60.0);                 // warm-up
//   game.Step();                    // one frame of 1/60 s

#include <cstdint>
#include <memory>
#include <string>

#include "apps/runner/headless_runner.h"
#include "engine/kernel/engine.h"

namespace bench {

class HeadlessGame {
public:
    static constexpr std::int64_t kStepMicros = 16'667;  // 1/60 s, rounded as the runner rounds it

    explicit HeadlessGame(std::uint64_t seed);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The registration refused to start the game; the message says why.
    const std::string& startupError() const { return startupError_; }

    void Step() { engine_.Step(kStepMicros); }
    void Run(double seconds);
    double StepSeconds() const { return static_cast<double>(kStepMicros) / 1e6; }

    engine::Engine& engine() { return engine_; }

private:
    // Set once the engine exists; its unix clock reads the run's time through it.
    const engine::Engine* running_ = nullptr;
    engine::Engine engine_;
    std::unique_ptr<apps::RunSession> session_;
    std::string startupError_;
};

}  // namespace bench
