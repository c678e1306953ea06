// What drawing one frame of the real game costs through the OpenGL backend: the "Game" scene as
// the programs run it (seven bots, after a minute of play), its snapshot taken once, then drawn
// into a 1280 x 720 window and finished each time (glFinish, so the software rasteriser's threads
// are counted). It needs a display: run it under Xvfb, as the desktop checks run the program:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_render_gl
//
// The argument says how meshes are drawn: 0 one draw per mesh at full detail, everything sent to
// the driver (the old way); 1 the normal way (only what the view holds, levels of detail, one
// instanced draw per shape and level); 2 and 3 the normal way without instancing or without levels
// of detail, to tell what each spares. Without a display every case is skipped.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "apps/desktop/sdl_window.h"
#include "bench/game/headless_game.h"
#include "engine/kernel/log.h"
#include "engine/render/font_files.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_module.h"
#include "game/gameplay/bases/base/game_control.h"

namespace {

using Game01::Scripts::Manager::GameControl;

// A window with a current GL context and the backend drawing into it; made once for all cases.
struct GlWindow {
    std::optional<apps::SdlVideo> video;
    apps::WindowHandle window;
    std::optional<apps::GlContext> context;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::string error;

    GlWindow() {
        auto opened = apps::SdlVideo::Open(error);
        if (!opened) return;
        video.emplace(std::move(*opened));
        window = apps::CreateGameWindow("bench", 1280, 720, true, error);
        if (window == nullptr) return;
        auto created = apps::GlContext::Create(*window, error);
        if (!created) return;
        context.emplace(std::move(*created));
        SDL_GL_SetSwapInterval(0);
        renderer = engine::GlRenderer::Create(engine::LoadDefaultFonts(error), error);
        if (renderer != nullptr) renderer->SetDrawableSize(1280, 720);
    }
};

GlWindow& SharedWindow() {
    static GlWindow window;
    return window;
}

engine::MeshDrawOptions OptionsOf(std::int64_t argument) {
    switch (argument) {
        case 0: return {false, false, false};
        case 2: return {true, true, false};
        case 3: return {true, false, true};
        default: return {};
    }
}

void BM_DrawGameFrame(benchmark::State& state) {
    engine::DiscardingLogSink quiet;
    GlWindow& gl = SharedWindow();
    if (gl.renderer == nullptr) {
        state.SkipWithError(("no GL window: " + gl.error).c_str());
        return;
    }
    bench::HeadlessGame game(GameControl::SeedDrawingBots(1, GameControl::kMaxBots));
    if (!game.startupError().empty()) {
        state.SkipWithError(game.startupError().c_str());
        return;
    }
    game.Run(60.0);
    const engine::RenderFrame frame = engine::RenderModule(game.engine()).BuildFrame();
    gl.renderer->SetMeshDrawOptions(OptionsOf(state.range(0)));
    for (auto _ : state) {
        gl.renderer->Draw(frame);
        gl.renderer->Finish();
    }
    gl.renderer->SetMeshDrawOptions({});
    const engine::GlFrameStats& stats = gl.renderer->lastFrame();
    state.counters["meshes"] = stats.meshes;
    state.counters["drawn"] = stats.meshesDrawn;
    state.counters["draws"] = stats.meshDrawCalls;
    state.counters["triangles"] = stats.meshTriangles;
}
BENCHMARK(BM_DrawGameFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
