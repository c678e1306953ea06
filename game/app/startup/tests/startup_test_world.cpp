/*
 * Builds the small world the start-up tests run in and steps it frame by frame. The constructor
 * wires the scripted SDKs into the service templates, registers the "Boot" and "Game" scenes and
 * loads "Boot"; from there the game's own code moves on to "Game". RunMillis and RunStartUp
 * advance the engine, and the marker object tells them and the accessors whether the game scene
 * exists. Whatever reads the save data or the resume manager must wait for that scene.
 */
#include "game/app/startup/tests/startup_test_world.h"

#include <gtest/gtest.h>

#include "game/app/startup/loading_screen.h"
#include "game/app/startup/loading_screen_template.h"
#include "game/app/startup/resume_ads_manager.h"
#include "game/data/save_data_manager.h"
#include "game/core/preference_service.h"
#include "game/services/ads/ads_templates.h"
#include "game/services/analytics/service_templates.h"
#include "sdk/scripts/sdk_scripts.h"

namespace startup_test {

// The lambda reads `engine` only when called, so this can run before the engine is constructed;
// `this` stays valid because the world cannot be copied.
engine::EngineConfig StartupWorld::Config() {
    engine::EngineConfig config;
    // Whole seconds, the fraction cut off, of a clock that turns `unixPhaseMicros_` into each second.
    config.unixClock = [this] {
        // Adding a second before dividing and taking it off after makes the division round down
        // while the phase is still ahead. With a phase of 300,000, real time 0 gives 700,000 /
        // 1,000,000 - 1 = -1, the second before the start value, and 300,000 gives exactly the
        // start value.
        return kStartUnixSeconds + (engine.time().realMicros() + 1'000'000 - unixPhaseMicros_) / 1'000'000 - 1;
    };
    return config;
}

StartupWorld::StartupWorld(WorldOptions options)
    : unixPhaseMicros_(options.unixPhaseMicros), engine(Config()),
      sdks(engine, sdk::SdkScripts::FromJson(options.scripts)) {
    // Set before any scene loads, so events from the services' creation are kept too.
    engine.timeline().SetSink([this](const engine::TimelineEvent& event) { timeline.push_back(event); });
    MainGame::Services::RegisterServiceTemplates(engine, {&sdks.analytics, &sdks.analytics, &sdks.attribution,
                                                          &sdks.notifications, &sdks.store, &sdks.store, &sdks.store});
    MainGame::Services::AdsService::RegisterAdsTemplate(engine, {&sdks.mediation, &sdks.admob});
    MainGame::UI::RegisterLoadingScreenTemplate(engine, "Game");
    // The game scene keeps what the resume adverts need: the profile and their manager.
    engine.RegisterScene("Game", [](engine::Engine& world) {
        engine::GameObject& services = world.CreateGameObject(kGameMarker);
        services.AddComponent<Game01::Scripts::Manager::SaveDataManager>();
        services.AddComponent<MainGame::ResumeAdsManager>();
    });
    engine.RegisterScene("Boot", [](engine::Engine& world) {
        world.Instantiate(MainGame::Services::ServiceTemplateNames::Firebase);
        world.Instantiate(MainGame::Services::ServiceTemplateNames::MMP);
        world.Instantiate(MainGame::Services::AdsService::kAdServiceTemplate);
        world.Instantiate(MainGame::UI::kLoadingScreenTemplate);
    });
    // Has to precede the load of "Boot", whose services may read the preference as they start.
    if (!options.firstOpen) MainGame::Services::PreferenceService::Instance().UpdateFirstOpen();
    engine.LoadSceneNow("Boot");
}

StartupWorld::~StartupWorld() {
    // Done while the SDKs and the timeline still exist; members are destroyed in reverse order, so
    // both would be gone before the engine.
    engine.DestroyAllObjects();
}

void StartupWorld::RunMillis(std::int64_t millis) {
    // Time moves in whole frames and may pass the end: 30 ms runs two frames, 40 ms.
    const std::int64_t end = engine.time().realMicros() + millis * 1000;
    while (engine.time().realMicros() < end) engine.Step(kFrameMicros);
}

bool StartupWorld::GameSceneActive() const { return engine.Find(kGameMarker) != nullptr; }

MainGame::ResumeAdsManager& StartupWorld::resumeAds() const {
    engine::GameObject* services = engine.Find(kGameMarker);
    EXPECT_NE(services, nullptr);
    return *services->GetComponent<MainGame::ResumeAdsManager>();
}

void StartupWorld::SetLevel(int level) const {
    // `Global` belongs to the component the game scene adds, so call this only once that scene is
    // active.
    Game01::Scripts::Manager::SaveDataManager::Global->saveData.level = level;
}

// The limit is a reading of the world's clock, not a duration: a world already at 3000 ms with a
// limit of 5000 runs for 2000 more. Moments not reached by then stay empty.
Moments RunStartUp(StartupWorld& world, std::int64_t limitMillis) {
    Moments moments;
    // A reference, so each frame sees the current instance; it may be null until "Boot" has made
    // the screen.
    const auto& screen = MainGame::UI::LoadingScreen::InstancePrivate;
    while (world.NowMillis() < limitMillis && !moments.loadingEnd) {
        world.engine.Step(kFrameMicros);
        const std::int64_t now = world.NowMillis();
        if (!moments.sequenceStart && screen && screen->sequenceStarted()) moments.sequenceStart = now;
        if (!moments.activation && world.GameSceneActive()) moments.activation = now;
        // Counts only after activation, though both may fall in the same frame.
        if (!moments.loadingEnd && moments.activation && screen && screen->IsHidden()) moments.loadingEnd = now;
    }
    return moments;
}

}  // namespace startup_test
