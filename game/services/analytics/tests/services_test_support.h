#pragma once
// A small world for the platform services' tests: an engine to step, the stand-in SDKs handed to
// the services through their templates, the timeline and the log captured.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "game/services/analytics/sdk_provider.h"
#include "game/services/analytics/service_templates.h"
#include "sdk/scripts/scripted_sdks.h"

namespace services_test {

struct World {
    explicit World(engine::EngineConfig config = {}, sdk::SdkScripts scripts = {})
        : engine(std::move(config)), sdks(engine, std::move(scripts)) {
        engine.timeline().SetSink([this](const engine::TimelineEvent& event) { timeline.push_back(event); });
        MainGame::Services::RegisterServiceTemplates(engine, provider());
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    MainGame::Services::SdkProvider provider() {
        return {&sdks.analytics, &sdks.analytics, &sdks.attribution, &sdks.notifications,
                &sdks.store,     &sdks.store,     &sdks.store};
    }

    engine::GameObject& Create(std::string_view templateName) {
        engine::GameObject* object = engine.Instantiate(templateName);
        EXPECT_NE(object, nullptr) << templateName;
        return *object;
    }

    // Frames of `stepMillis` until `millis` of real time have passed.
    void RunMillis(std::int64_t millis, std::int64_t stepMillis = 20) {
        const std::int64_t end = engine.time().realMicros() + millis * 1000;
        while (engine.time().realMicros() < end) engine.Step(stepMillis * 1000);
    }

    std::vector<engine::TimelineEvent> TimelineOf(std::string_view kind) const {
        std::vector<engine::TimelineEvent> found;
        for (const auto& event : timeline)
            if (event.kind == kind) found.push_back(event);
        return found;
    }
    // The names of the analytics events the stand-in sent, in order.
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const auto& event : sdks.analytics.sentEvents()) names.push_back(event.name);
        return names;
    }
    std::vector<std::string> AttributionNames() const {
        std::vector<std::string> names;
        for (const auto& event : sdks.attribution.sentEvents()) names.push_back(event.name);
        return names;
    }

    // Declared before the engine, so it outlives it: the engine's teardown (audio sources that
    // still play, say) records to it.
    std::vector<engine::TimelineEvent> timeline;
    engine::Engine engine;
    sdk::ScriptedSdks sdks;
};

class ServicesTest : public ::testing::Test {
protected:
    // A new world in place of the current one (the services of the old one go with it).
    World& Restart(engine::EngineConfig config = {}, sdk::SdkScripts scripts = {}) {
        world.reset();
        world = std::make_unique<World>(std::move(config), std::move(scripts));
        return *world;
    }
    bool LogHas(engine::LogLevel level, std::string_view fragment) const { return log.Contains(level, fragment); }
    std::vector<std::string> ErrorLines() const { return log.TextsAt(engine::LogLevel::Error); }

    // Declared first: it sees every line, the engine's teardown included.
    engine::CapturingLogSink log;
    std::unique_ptr<World> world = std::make_unique<World>();
};

// Names a parameterised case after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

}  // namespace services_test
