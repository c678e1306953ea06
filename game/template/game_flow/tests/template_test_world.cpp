/*
 * Sets up the world the template game's tests run in and gives them ways to drive and inspect it.
 * The script JSON is built first and handed to the base World, then the constructor creates the
 * services, starts the adverts and puts the recording screens where controllers look for their UI
 * manager. Tests move time on through the load and leave helpers, and the counters read their
 * answers back from the SDK recorders. The UI manager instance and the banner click flag are
 * static, so they are shared between worlds.
 */
#include "game/template/game_flow/tests/template_test_world.h"

#include <gtest/gtest.h>

#include "engine/kernel/handle.h"
#include "game/core/preference_service.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/ads_templates.h"
#include "game/services/analytics/in_app_review_service.h"
#include "game/template/game_flow/ui_manager.h"
#include "sdk/scripts/sdk_scripts.h"

namespace template_test {

using nlohmann::json;

json QuickAdvertScripts(const json& remote, const json& scripts) {
    json values = {{"show_open_ads", false},
                   {"ads_interval", 0},
                   {"min_fps_inters", 0},
                   {"resume_ads", true},
                   {"show_open_ads_resume", false}};
    // A key in `remote` replaces the default of the same name and the rest stay: {"ads_interval":
    // 30} gives 30 with "resume_ads" still true.
    values.update(remote);
    json all = {
        {"analytics",
         {{"dependencyCheck", {{"latencyMs", 0}}},
          {"setDefaults", {{"latencyMs", 0}}},
          {"fetchAndActivate", {{"latencyMs", 0}}},
          {"serverValues", values}}},
        {"mediation", {{"initialise", {{"latencyMs", 0}}}}},
        {"admob", {{"consent", {{"latencyMs", 0}}}}},
    };
    // The merge goes one level deep. A script {"analytics": {"serverValues": {"ads_interval": 5}}}
    // keeps the latencies but replaces all server values, so "resume_ads" and anything from
    // `remote` are gone. A section not listed above is created.
    for (const auto& [section, content] : scripts.items()) all[section].update(content);
    return all;
}

namespace {
engine::EngineConfig ConfigOf(std::int64_t* unix) {
    engine::EngineConfig config;
    // The clock holds the address, so a test that changes unixSeconds changes the time returned by
    // the next reading.
    config.unixClock = [unix] { return *unix; };
    return config;
}
}  // namespace

TemplateWorld::TemplateWorld(const json& scripts) : World(ConfigOf(&unixSeconds), sdk::SdkScripts::FromJson(scripts)) {
    // Registered ahead of the Create call that asks for the advert template by name.
    MainGame::Services::AdsService::RegisterAdsTemplate(engine, {&sdks.mediation, &sdks.admob});
    Create(MainGame::Services::ServiceTemplateNames::Firebase);
    Create(MainGame::Services::ServiceTemplateNames::MMP);
    Create(MainGame::Services::ServiceTemplateNames::InAppReview);
    Create(MainGame::Services::AdsService::kAdServiceTemplate);
    MainGame::Services::AdsService::AdService::instance->InitAdService();
    screens = &engine.CreateGameObject("Screens").AddComponent<RecordingScreens>();
    MainGame::Controllers::UIManager::Instance = engine::MakeHandle(*screens).As<MainGame::Controllers::Interfaces::IUIManager>();
    // Ten frames of 20 ms for the start-up work to run before the test body begins.
    RunMillis(200);
}

TemplateWorld::~TemplateWorld() {
    // The flag is static and would carry a banner click over into the next test.
    MainGame::Services::AdsService::AdService::isBannerClick = false;
    // The objects go while this class's members, such as the time the clock reads, still exist;
    // the base World is torn down after them.
    engine.DestroyAllObjects();
}

void TemplateWorld::LoadAdverts() {
    auto* ads = MainGame::Services::AdsService::AdService::instance.get();
    // A failed ASSERT leaves only this function; the calling test carries on unless it checks for
    // fatal failures.
    ASSERT_NE(ads, nullptr);
    ads->LoadInters();
    ads->LoadReward();
    ads->LoadBanner(MainGame::Services::AdsService::IAdService::PositionADS::BottomCenter, {});
    ads->LoadMrec();
    // The load calls above only start the work; 1500 ms gives it 75 frames.
    RunMillis(1500);
}

void TemplateWorld::LeaveAndReturn(std::int64_t awayMillis) {
    engine.SetApplicationPaused(true);
    // Frames keep running while paused, five of them for the default 100 ms.
    RunMillis(awayMillis);
    engine.SetApplicationPaused(false);
}

std::size_t TemplateWorld::InterstitialShows() const {
    std::size_t shows = 0;
    // "Show" is recorded for more than one format, so the format argument decides; a call without
    // one is not counted.
    for (const auto& call : sdks.mediation.recorder().Named("Show"))
        shows += call.arguments.value("format", "") == "interstitial" ? 1U : 0U;
    return shows;
}

std::size_t TemplateWorld::AppOpenShows() const { return sdks.admob.recorder().Named("ShowAppOpenAd").size(); }

std::size_t TemplateWorld::MediationCalls(const std::string& name) const { return sdks.mediation.recorder().Named(name).size(); }

}  // namespace template_test
