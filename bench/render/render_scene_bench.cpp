// What the render step costs on the CPU before any drawing: the per-frame snapshot of a scene of
// many meshes (the game's bases and figures), laying out the UI's text runs as glyph quads, and
// keeping the world's labels in their size range and off one another.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/render/camera.h"
#include "engine/render/font_files.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/sdf_glyph_atlas.h"
#include "engine/render/text_geometry.h"
#include "engine/render/truetype_font_metrics.h"
#include "engine/render/world_label_layout.h"
#include "engine/ui/font_metrics.h"

namespace {

void BuildSnapshot(benchmark::State& state) {
    engine::Engine engine;
    // The tag and the component are both needed: the view is later read through Camera::Main
    // without a null check.
    engine::GameObject& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag(engine::kMainCameraTag);
    eye.AddComponent<engine::Camera>();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine.CreateGameObject("Mesh" + std::to_string(i));
        // Lays the meshes out in rows of 20, so mesh 45 stands at x = 5, z = 2.
        object.transform().SetPosition({static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)});
        object.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, engine::Color::Red());
    }
    // Read once before the loop, so only the building of the snapshot is timed.
    const engine::CameraView view = engine::Camera::Main(engine)->view();
    for (auto _ : state) benchmark::DoNotOptimize(engine::BuildRenderScene(engine, view));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BuildSnapshot)->Arg(100)->Arg(1000);

// Figure tags of four lines each along a belt that runs away from the camera, so that far ones
// grow to their smallest size and many would cover one another; with the second argument 1, the
// game's fourteen controls over the world keep them out from under.
void LayOutWorldLabels(benchmark::State& state) {
    const auto tags = static_cast<int>(state.range(0));
    std::vector<engine::UiRect> controls;
    if (state.range(1) != 0) {
        // The menu column down the right edge, the stick and the buttons along the bottom, the gold.
        for (int row = 0; row < 6; ++row) controls.push_back({0.87f, 0.87f - 0.128f * static_cast<float>(row), 0.117f, 0.105f});
        for (int i = 0; i < 6; ++i) controls.push_back({0.33f + 0.094f * static_cast<float>(i), 0.03f, 0.078f, 0.139f});
        controls.push_back({0.055f, 0.097f, 0.188f, 0.333f});
        controls.push_back({0.016f, 0.884f, 0.25f, 0.092f});
    }
    std::vector<engine::WorldTextItem> texts;
    for (int tag = 0; tag < tags; ++tag) {
        const engine::Vector3 origin{static_cast<float>(tag % 5) * 2.0f - 4.0f, 1.5f, 4.0f + static_cast<float>(tag) * 1.5f};
        for (int line = 0; line < 4; ++line) {
            engine::WorldTextItem item;
            item.position = origin + engine::Vector3{0.0f, 0.3f * static_cast<float>(line), 0.0f};
            item.text = engine::ParseMarkup("Line " + std::to_string(line), {engine::Color::White(), false, 0.24f});
            item.size = 0.24f;
            item.minScreenHeight = 14.0f;
            item.maxScreenHeight = 60.0f;
            item.group = static_cast<std::size_t>(tag) + 1;
            item.groupOrigin = origin;
            texts.push_back(std::move(item));
        }
    }
    engine::CameraView view;
    const engine::FixedFontMetrics metrics;
    for (auto _ : state) {
        std::vector<engine::WorldTextItem> frame = texts;
        engine::LayOutWorldLabels(frame, view, {1280.0f, 720.0f}, metrics, controls);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * tags);
}
BENCHMARK(LayOutWorldLabels)->Args({20, 0})->Args({100, 0})->Args({20, 1})->Args({100, 1});

void LayOutGlyphs(benchmark::State& state) {
    std::string error;
    const auto fonts = engine::LoadDefaultFonts(error);
    // Without fonts there is nothing to measure; the error is reported and the function leaves
    // before its timed loop.
    if (!fonts) {
        state.SkipWithError(error.c_str());
        return;
    }
    const engine::SdfGlyphAtlas atlas(*fonts);
    const engine::TrueTypeFontMetrics metrics(fonts->regular, fonts->bold);
    const std::string text = "Coins 1,234,567  Rebirth x3  SnorfletGod";
    // The box is exactly as wide and high as the line measured at size 24, the same size used for
    // the glyphs.
    const engine::UiRect box{0.0f, 0.0f, metrics.LineWidth(text, 24.0f, false), metrics.LineHeight(24.0f)};
    std::vector<engine::GlyphQuad> quads;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later passes do not pay for growing it again.
        quads.clear();
        benchmark::DoNotOptimize(engine::AppendRunGlyphs(atlas, text, false, 24.0f, box, quads));
    }
    // Counts bytes, which equal characters here because the text is plain ASCII.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(LayOutGlyphs);

}  // namespace
