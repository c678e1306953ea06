/*
 * Starts the game inside its own engine and steps it by whole frames. The constructor registers
 * the game first and loads the scene only if registration reported no error, so callers must check
 * startupError before they run frames.
 */
#include "bench/game/headless_game.h"

#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/runner/scenario.h"

namespace bench {

namespace {

// The clock captures the caller's pointer by reference because the engine does not exist yet.
// Until the pointer is set the clock gives the fixed start time; afterwards it adds the run's
// whole seconds.
engine::EngineConfig ConfigOf(std::uint64_t seed, const engine::Engine* const& running) {
    return engine::EngineConfig{
        .seed = seed,
        .unixClock = [&running] {
            return apps::kHeadlessUnixStart + (running != nullptr ? running->time().realMicros() / 1'000'000 : 0);
        }};
}

}  // namespace

HeadlessGame::HeadlessGame(std::uint64_t seed) : engine_(ConfigOf(seed, running_)) {
    running_ = &engine_;
    apps::ActionRegistry actions;
    session_ = apps::RegisterGame(engine_, actions);
    if (session_ != nullptr && !session_->startupError.empty()) {
        startupError_ = session_->startupError;
        return;
    }
    engine_.LoadSceneNow(apps::kGameSceneName);
}

HeadlessGame::~HeadlessGame() {
    // The objects go before the session they may use.
    engine_.DestroyAllObjects();
    session_.reset();
}

void HeadlessGame::Run(double seconds) {
    // Rounds to the nearest frame: 60 s is 3599.93 steps of 16,667 µs, which gives 3600.
    const auto frames = static_cast<std::int64_t>(seconds * 1e6 / static_cast<double>(kStepMicros) + 0.5);
    for (std::int64_t i = 0; i < frames; ++i) Step();
}

}  // namespace bench
