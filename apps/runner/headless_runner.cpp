#include "apps/runner/headless_runner.h"

#include <cmath>
#include <memory>

#include "apps/runner/scenario_player.h"
#include "apps/runner/timeline_writer.h"
#include "engine/kernel/engine.h"

namespace apps {

RunResult RunHeadless(const RunOptions& options, const GameRegistration& registerGame, std::ostream* timeline) {
    RunResult result;
    // A run's microseconds must fit the clock: a hundred years do, with room to spare.
    constexpr double kLongestSeconds = 3.0e9;
    if (!(options.stepSeconds > 0.0) || !(options.stepSeconds <= kLongestSeconds) || !(options.seconds >= 0.0) ||
        !(options.seconds <= kLongestSeconds)) {
        result.error = "the step must be positive and the time not negative, both finite";
        result.refused = true;
        return result;
    }
    const auto stepMicros = static_cast<std::int64_t>(std::llround(options.stepSeconds * 1e6));
    if (stepMicros <= 0) {
        result.error = "the step is shorter than a microsecond";
        result.refused = true;
        return result;
    }

    // The unix clock follows the run's own real time, so nothing depends on the wall clock.
    engine::Engine* running = nullptr;
    const std::int64_t unixStart = options.unixStart;
    engine::Engine engine(engine::EngineConfig{
        .seed = options.seed,
        .storeFile = options.storeFile,
        .unixClock = [&running, unixStart] {
            return unixStart + (running != nullptr ? running->time().realMicros() / 1'000'000 : 0);
        }});
    running = &engine;

    std::unique_ptr<TimelineWriter> writer;
    if (timeline != nullptr) writer = std::make_unique<TimelineWriter>(engine.timeline(), *timeline);

    ActionRegistry actions;
    std::unique_ptr<RunSession> session;
    if (registerGame) session = registerGame(engine, actions);
    // Whatever way the run ends, the objects go before the session they may use.
    struct ReleaseInOrder {
        engine::Engine& engine;
        std::unique_ptr<RunSession>& session;
        ~ReleaseInOrder() {
            engine.DestroyAllObjects();
            session.reset();
        }
    } releaseInOrder{engine, session};
    if (session && !session->startupError.empty()) {
        result.error = session->startupError;
        return result;
    }

    Scenario scenario;
    if (!options.scenarioText.empty()) {
        std::string error;
        auto parsed = ParseScenario(options.scenarioText, actions, error);
        if (!parsed) {
            result.error = "scenario: " + error;
            result.refused = true;
            return result;
        }
        scenario = std::move(*parsed);
    }
    if (!engine.HasScene(options.scene)) {
        result.error = "no scene named \"" + options.scene + "\"";
        result.refused = true;
        return result;
    }
    engine.LoadSceneNow(options.scene);

    // The frames are counted from the step as given, not from its whole microseconds: 1/60 s is
    // 16667 us on the clock, and 300 of those overshoot 5 s, yet 5 s of 1/60 are 300 frames.
    const auto frames = static_cast<std::int64_t>(std::floor(options.seconds / options.stepSeconds + 1e-6));
    if (options.afterLoad) options.afterLoad(engine);
    ScenarioPlayer player(std::move(scenario), actions);
    while (engine.time().frameCount() < frames && !engine.quitRequested()) {
        const double now = static_cast<double>(engine.time().realMicros()) / 1e6;
        if (!player.ApplyDue(engine, now, result.error)) return result;
        engine.Step(stepMicros);
        if (options.afterFrame && !options.afterFrame(engine)) break;
    }
    if (!engine.quitRequested()) engine.Quit();

    result.ok = true;
    result.frames = engine.time().frameCount();
    result.gameSeconds = static_cast<double>(engine.time().gameMicros()) / 1e6;
    result.timelineEvents = writer ? writer->events() : 0;
    return result;
}

}  // namespace apps
