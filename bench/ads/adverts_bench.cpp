// What the adverts add to a frame: the desktop overlay's pass with a full-screen advert or with a
// banner and a medium rectangle (through the recording backend, which measures the overlay's own
// work and not a renderer's), and a frame while loads wait for the advert SDK to start (each
// waiting load is a routine checked once a frame).

#include <benchmark/benchmark.h>

#include <memory>

#include "apps/common/advert_overlay.h"
#include "engine/kernel/engine.h"
#include "engine/ui/recording_immediate_ui.h"
#include "engine/ui/ui_module.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/ads_templates.h"
#include "game/services/analytics/service_templates.h"
#include "sdk/scripts/scripted_sdks.h"

namespace {

struct OverlayBench {
    engine::Engine engine;
    engine::UiModule& ui = engine.AddModule<engine::UiModule>(engine);
    engine::RecordingImmediateUi& recorder = ui.SetImmediateUi(std::make_unique<engine::RecordingImmediateUi>());
    sdk::AdStage stage;
    apps::AdvertOverlay* overlay = nullptr;

    OverlayBench() {
        apps::AddAdvertOverlay(engine, stage);
        overlay = engine.FindObjectOfType<apps::AdvertOverlay>();
    }
    void Pass() {
        recorder.BeginPass({1280.0f, 720.0f});
        overlay->OnImmediateGui(recorder);
        recorder.EndPass();
    }
};

void BM_OverlayWithAFullScreenAdvert(benchmark::State& state) {
    OverlayBench bench;
    bench.stage.Present({"mediation", "interstitial", "00000000000000b1", 0, std::nullopt}, [] {});
    for (auto _ : state) bench.Pass();
}
BENCHMARK(BM_OverlayWithAFullScreenAdvert);

void BM_OverlayWithABannerAndARectangle(benchmark::State& state) {
    OverlayBench bench;
    bench.stage.SetView("banner:a1", {"banner", "a1", sdk::AdViewPosition::BottomCenter, {1, 1, 1, 1}, true, true}, [] {});
    bench.stage.SetView("mrec:a2", {"mrec", "a2", sdk::AdViewPosition::Centered, {1, 1, 1, 1}, true, true}, [] {});
    for (auto _ : state) bench.Pass();
}
BENCHMARK(BM_OverlayWithABannerAndARectangle);

// A frame of an engine holding only the advert facade, with `range(0)` loads waiting for an SDK
// that never starts.
void BM_FrameWithLoadsWaitingForTheSdk(benchmark::State& state) {
    engine::Engine engine;
    sdk::SdkScripts scripts;
    scripts.mediation.initialise = sdk::ScriptedSequence(sdk::MediationInitStep{0, true});
    sdk::ScriptedSdks sdks(engine, std::move(scripts));
    MainGame::Services::AdsService::RegisterAdsTemplate(engine, {&sdks.mediation, &sdks.admob});
    engine.Instantiate(MainGame::Services::AdsService::kAdServiceTemplate);
    auto* ads = MainGame::Services::AdsService::AdService::InstancePrivate.get();
    ads->InitAdService();
    for (int i = 0; i < state.range(0); ++i) ads->LoadInters();
    for (auto _ : state) engine.Step(16'667);
    engine.DestroyAllObjects();
}
BENCHMARK(BM_FrameWithLoadsWaitingForTheSdk)->Arg(0)->Arg(3)->Arg(30);

}  // namespace
