// The per-frame cost of the designers' tools: the frame-rate meter (measuring, and drawing its
// label), the tick clock with its listeners, and distance culling as the Game scene uses it (a
// tick over 80 slot plinths, 8 signs testing themselves each frame) and over particle effects.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/recording_immediate_ui.h"
#include "engine/ui/ui_module.h"
#include "game/core/distance_culling.h"
#include "game/core/fps.h"
#include "game/core/tick_manager.h"

namespace {

using QuenzoStudio::Scripts::Tools::Log::DisplayFPS;
using QuenzoStudio::Scripts::Tools::Log::FPS;

engine::GameObject& MakeCamera(engine::Engine& engine) {
    engine::GameObject& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag(engine::kMainCameraTag);
    eye.AddComponent<engine::Camera>();
    return eye;
}

void BM_FrameRateMeterMeasures(benchmark::State& state) {
    engine::Engine engine;
    FPS& meter = engine.CreateGameObject("FPS").AddComponent<FPS>();
    meter.StartRecordFPS();
    engine.StepSeconds(1.0 / 60.0);
    for (auto _ : state) meter.Update();
    benchmark::DoNotOptimize(meter.GetAverageFPS());
}
BENCHMARK(BM_FrameRateMeterMeasures);

void BM_FrameRateMeterDrawsItsLabel(benchmark::State& state) {
    engine::Engine engine;
    auto& ui = engine.AddModule<engine::UiModule>(engine);
    auto& recorder = ui.SetImmediateUi(std::make_unique<engine::RecordingImmediateUi>());
    FPS& meter = engine.CreateGameObject("FPS").AddComponent<FPS>();
    meter.displayFPS = DisplayFPS::YES;
    for (auto _ : state) {
        recorder.BeginPass({1280.0f, 720.0f});
        meter.OnImmediateGui(recorder);
        recorder.EndPass();
    }
    benchmark::DoNotOptimize(recorder.calls().size());
}
BENCHMARK(BM_FrameRateMeterDrawsItsLabel);

// One frame of the clock with `range(0)` listeners of each event, every one a tick frame.
void BM_TickManagerFrame(benchmark::State& state) {
    engine::Engine engine;
    TickManager& clock = engine.CreateGameObject("Ticks").AddComponent<TickManager>();
    clock.timeInterval = 0.0f;
    engine::GameObject& host = engine.CreateGameObject("Listeners");
    long calls = 0;
    for (int i = 0; i < state.range(0); ++i) {
        TickManager::OnTick().Add(host, [&calls] { ++calls; });
        TickManager::OnTickUpdate().Add(host, [&calls](float) { ++calls; });
    }
    engine.StepSeconds(1.0 / 60.0);
    for (auto _ : state) clock.Update();
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
    engine.DestroyAllObjects();
}
BENCHMARK(BM_TickManagerFrame)->Arg(0)->Arg(10)->Arg(100);

// One tick over the Game scene's 80 plinths, half of them beyond the distance.
void BM_MeshCullingTickOverEightyPlinths(benchmark::State& state) {
    engine::Engine engine;
    MakeCamera(engine);
    std::vector<MeshDistanceCulling*> cullings;
    for (int i = 0; i < 80; ++i) {
        engine::GameObject& plinth = engine.CreateGameObject("Plinth");
        plinth.transform().SetPosition({i < 40 ? 10.0f : 90.0f, 0.0f, static_cast<float>(i % 10)});
        plinth.AddComponent<engine::MeshRenderer>();
        cullings.push_back(&plinth.AddComponent<MeshDistanceCulling>());
    }
    engine.StepSeconds(1.0 / 60.0);
    for (auto _ : state)
        for (MeshDistanceCulling* culling : cullings) culling->Tick();
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_MeshCullingTickOverEightyPlinths);

// One frame of the Game scene's 8 sign cullings, which count down and test once a second.
void BM_ObjCullingFrameOfEightSigns(benchmark::State& state) {
    engine::Engine engine;
    MakeCamera(engine);
    std::vector<ObjDistanceCulling*> cullings;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& base = engine.CreateGameObject("Base");
        engine::GameObject& signs = engine.CreateGameObject("Signs", &base.transform());
        signs.transform().SetPosition({static_cast<float>(i) * 20.0f, 3.0f, 0.0f});
        auto& culling = base.AddComponent<ObjDistanceCulling>();
        culling.target = signs.handle();
        cullings.push_back(&culling);
    }
    engine.StepSeconds(1.0 / 60.0);
    for (auto _ : state)
        for (ObjDistanceCulling* culling : cullings) culling->Update();
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_ObjCullingFrameOfEightSigns);

// One tick over 10 holders of a mesh and a playing effect, the camera moving in and out of range.
void BM_ParticleCullingTick(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& eye = MakeCamera(engine);
    std::vector<ParticleCulling*> cullings;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& holder = engine.CreateGameObject("Effect");
        holder.AddComponent<engine::MeshRenderer>();
        holder.AddComponent<engine::ParticleEffect>().settings().looping = true;
        cullings.push_back(&holder.AddComponent<ParticleCulling>());
    }
    engine.StepSeconds(1.0 / 60.0);
    bool far = false;
    for (auto _ : state) {
        far = !far;
        eye.transform().SetPosition({0.0f, 0.0f, far ? 80.0f : 0.0f});
        for (ParticleCulling* culling : cullings) culling->Tick();
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_ParticleCullingTick);

}  // namespace
