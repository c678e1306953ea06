#pragma once
// A first scene for the start-up tests: the analytics, attribution and advert services on the
// stand-in SDKs (scripted by the test's JSON), the loading screen, and a small game scene to load
// behind it. The unix clock follows the engine's real clock from a chosen phase, so a test can
// put the readings off the whole second. Frames are 20 ms.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/timeline_event.h"
#include "sdk/scripts/scripted_sdks.h"

namespace MainGame {
class ResumeAdsManager;
}

namespace startup_test {

inline constexpr std::int64_t kStartUnixSeconds = 1'800'000'000;
inline constexpr std::int64_t kFrameMicros = 20'000;
inline constexpr const char* kGameMarker = "Game Marker";

struct WorldOptions {
    nlohmann::json scripts = nlohmann::json::object();
    // Real time at which the unix clock turns to the next whole second, in microseconds past one.
    std::int64_t unixPhaseMicros = 0;
    bool firstOpen = false;
};

struct StartupWorld {
    explicit StartupWorld(WorldOptions options);
    ~StartupWorld();
    StartupWorld(const StartupWorld&) = delete;
    StartupWorld& operator=(const StartupWorld&) = delete;

    // Runs frames until `millis` of real time have passed.
    void RunMillis(std::int64_t millis);
    std::int64_t NowMillis() const { return engine.time().realMicros() / 1000; }
    bool GameSceneActive() const;
    // Once the game scene is active.
    MainGame::ResumeAdsManager& resumeAds() const;
    void SetLevel(int level) const;

private:
    engine::EngineConfig Config();
    std::int64_t unixPhaseMicros_;

public:
    engine::Engine engine;
    sdk::ScriptedSdks sdks;
    std::vector<engine::TimelineEvent> timeline;
};

// The moments of the sequence, in milliseconds of real time (frame ends at which they were seen).
struct Moments {
    std::optional<std::int64_t> sequenceStart;
    std::optional<std::int64_t> activation;
    std::optional<std::int64_t> loadingEnd;
};
// Names parameterised cases by their `name`.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

// Runs up to `limitMillis`, noting when each moment first holds.
Moments RunStartUp(StartupWorld& world, std::int64_t limitMillis);

}  // namespace startup_test
