#pragma once
// A small world for the advert tests: an engine with a unix clock that follows its real time, the
// stand-in SDKs, the analytics and attribution services (ready before the test begins) and the
// advert facade, with the remote values, scripts and timeline the test gives.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline.h"
#include "engine/kernel/timeline_event.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/ads_templates.h"
#include "game/services/analytics/service_templates.h"
#include "sdk/scripts/scripted_sdks.h"

namespace ads_test {

inline constexpr std::int64_t kStartUnixSeconds = 1'700'000'000;

struct WorldOptions {
    sdk::ServerValues remote;
    sdk::MediationScript mediation;
    sdk::AdmobScript admob;
    // Starts the mediation SDK and waits until it has started.
    bool startAds = true;
    // Fewer units make the tables shorter; the asset's defaults name two interstitial units.
    bool quickMediation = true;
};

// A mediation script whose loads and shows are quick and always fill.
inline sdk::MediationScript QuickMediation() {
    sdk::MediationScript script;
    script.initialise = sdk::ScriptedSequence(sdk::MediationInitStep{100'000, false});
    sdk::MediationUnitScript any;
    any.load = sdk::ScriptedSequence(sdk::MediationLoadStep{100'000, true, sdk::MediationErrorCode::NoFill, "", "AppLovin"});
    any.show = sdk::ScriptedSequence(sdk::FullScreenShowStep{});
    script.units[sdk::MediationScript::kAnyUnit] = std::move(any);
    return script;
}

struct World {
    explicit World(WorldOptions options = {})
        : engine(Config()), sdks(engine, Scripts(options)) {
        engine.timeline().SetSink([this](const engine::TimelineEvent& event) { timeline.push_back(event); });
        MainGame::Services::RegisterServiceTemplates(
            engine, {&sdks.analytics, &sdks.analytics, &sdks.attribution, &sdks.notifications, &sdks.store,
                     &sdks.store, &sdks.store});
        MainGame::Services::AdsService::RegisterAdsTemplate(engine, {&sdks.mediation, &sdks.admob});
        engine.Instantiate(MainGame::Services::ServiceTemplateNames::Firebase);
        engine.Instantiate(MainGame::Services::ServiceTemplateNames::MMP);
        engine.Instantiate(MainGame::Services::AdsService::kAdServiceTemplate);
        RunMillis(1000);
        if (options.startAds) {
            ads().InitAdService();
            RunMillis(200);
        }
    }
    // The services let go of the SDKs before the SDKs go.
    ~World() { engine.DestroyAllObjects(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    MainGame::Services::AdsService::AdService& ads() {
        return *MainGame::Services::AdsService::AdService::InstancePrivate.get();
    }

    void RunMillis(std::int64_t millis, std::int64_t stepMillis = 20) {
        const std::int64_t end = engine.time().realMicros() + millis * 1000;
        while (engine.time().realMicros() < end) engine.Step(stepMillis * 1000);
    }
    std::int64_t UnixNow() const { return engine.UnixSeconds(); }

    // The analytics events sent, in order, from the `from`-th on.
    std::vector<std::string> EventNames(std::size_t from = 0) const {
        std::vector<std::string> names;
        const auto& sent = sdks.analytics.sentEvents();
        for (std::size_t i = from; i < sent.size(); ++i) names.push_back(sent[i].name);
        return names;
    }
    std::vector<std::string> AttributionNames(std::size_t from = 0) const {
        std::vector<std::string> names;
        const auto& sent = sdks.attribution.sentEvents();
        for (std::size_t i = from; i < sent.size(); ++i) names.push_back(sent[i].name);
        return names;
    }
    std::size_t EventCount() const { return sdks.analytics.sentEvents().size(); }
    std::size_t CountOf(std::string_view name) const {
        std::size_t count = 0;
        for (const auto& event : sdks.analytics.sentEvents()) count += event.name == name ? 1U : 0U;
        return count;
    }
    const sdk::SentAnalyticsEvent* LastEvent(std::string_view name) const {
        const auto& sent = sdks.analytics.sentEvents();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    engine::Engine engine;
    sdk::ScriptedSdks sdks;
    std::vector<engine::TimelineEvent> timeline;

private:
    engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.unixClock = [this] { return kStartUnixSeconds + engine.time().realMicros() / 1'000'000; };
        return config;
    }
    static sdk::SdkScripts Scripts(WorldOptions& options) {
        sdk::SdkScripts scripts;
        scripts.analytics.serverValues = options.remote;
        scripts.mediation = options.quickMediation && options.mediation.units.empty() ? QuickMediation()
                                                                                     : std::move(options.mediation);
        scripts.admob = std::move(options.admob);
        return scripts;
    }
};

class AdsTest : public ::testing::Test {
protected:
    World& Start(WorldOptions options = {}) {
        world.reset();
        world = std::make_unique<World>(std::move(options));
        return *world;
    }
    bool LogHas(engine::LogLevel level, std::string_view fragment) const { return log.Contains(level, fragment); }

    engine::CapturingLogSink log;
    std::unique_ptr<World> world;
};

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

}  // namespace ads_test
