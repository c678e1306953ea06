/*
 * Runs the game in a window, from the parsed options to the exit code. RunDesktop opens the window
 * and the renderer, builds the engine with its modules, registers the game, reads the scenario and
 * loads the scene, then hands over to DesktopLoop, which pumps events, steps the engine and swaps
 * buffers until something asks to stop. The order of construction matters, as locals are destroyed
 * in reverse: the window and the ImGui layer come before the engine, the session and the loop
 * after it. Tooling runs share the loop but use a fixed step and no audio device.
 */
#include "apps/desktop/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "apps/common/advert_overlay.h"
#include "apps/common/game_registration.h"
#include "apps/desktop/desktop_scenario_input.h"
#include "apps/desktop/imgui_layer.h"
#include "apps/desktop/png_file.h"
#include "apps/desktop/quit_signals.h"
#include "apps/desktop/sdl_event_bridge.h"
#include "apps/desktop/sdl_window.h"
#include "apps/runner/scenario_player.h"
#include "apps/runner/timeline_writer.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation_module.h"
#include "engine/render/font_files.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/sdf_glyph_atlas.h"
#include "engine/render/truetype_font.h"
#include "engine/render/truetype_font_metrics.h"
#include "engine/storage/user_data_directory.h"
#include "engine/ui/imgui/imgui_immediate_ui.h"
#include "engine/ui/ui_module.h"

namespace apps {

namespace {

// About one sixtieth of a second; tooling runs advance by this whatever the clock says, so 60
// frames are 1,000,020 microseconds of play on every machine.
constexpr std::int64_t kFixedFrameMicros = 16'667;
// A longer gap (a dragged window, a breakpoint) counts as this long.
constexpr std::int64_t kLongestFrameMicros = 250'000;
// Where the screen does not pace the swaps (no vsync, as under Xvfb), play waits out the rest of
// this much per frame rather than spin a core.
constexpr std::int64_t kShortestFrameMicros = 4'000;
constexpr const char* kTitle = "Snorflets";
// The bindings' button that frees the captured cursor for the on-screen controls, and captures it again.
constexpr std::string_view kCursorButton = "Cursor";
// The bindings' button that saves and quits, as closing the window does.
constexpr std::string_view kQuitButton = "Quit";

// Members are destroyed in reverse order: the GL context goes first, then its window, then SDL's
// video, which both depend on.
struct Platform {
    SdlVideo video;
    WindowHandle window;
    GlContext context;
};

std::optional<Platform> OpenPlatform(const DesktopOptions& options, std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return std::nullopt;
    }
    auto video = SdlVideo::Open(error);
    if (!video) return std::nullopt;
    // SDL falls back to windows nobody can see rather than fail; those are no display either.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "x11" && driver != "wayland") {
        error = "SDL found no display, only its \"" + driver + "\" video driver";
        return std::nullopt;
    }
    WindowHandle window = CreateGameWindow(kTitle, options.width, options.height, true, error);
    if (window == nullptr) return std::nullopt;
    auto context = GlContext::Create(*window, error);
    if (!context) return std::nullopt;
    return Platform{std::move(*video), std::move(window), std::move(*context)};
}

// A named file is used in any run. Without one, a tooling run gets an empty path and so does not
// touch the player's store.json, which is the default for ordinary play.
std::filesystem::path StoreFileFor(const DesktopOptions& options) {
    if (!options.storeFile.empty()) return options.storeFile;
    if (options.tooling()) return {};
    return engine::UserDataDirectory("snorflets") / "store.json";
}

engine::Vector2 WindowSize(SDL_Window& window) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(&window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Drives one run from the first frame to the exit code. It owns only the event bridge; the objects
// it refers to are borrowed and have to outlive it. The InputModule must already be in the engine,
// because the constructor dereferences it.
class DesktopLoop {
public:
    DesktopLoop(const DesktopOptions& options, Platform& platform, engine::Engine& engine, engine::GlRenderer& renderer,
                ImGuiLayer& imgui, ScenarioPlayer* scenario, const QuitSignals& signals)
        : options_(options),
          platform_(platform),
          engine_(engine),
          renderer_(renderer),
          imgui_(imgui),
          input_(*engine.GetModule<engine::InputModule>()),
          bridge_(engine, input_),
          scenario_(scenario),
          signals_(signals) {
        ApplySize(WindowSize(*platform.window));
    }

    // Each turn applies the scenario's due actions, pumps events, steps the engine once, and then
    // shows or saves the picture. The ways out are spread through the turn: a quit found before
    // the step ends the run without another frame.
    int Run() {
        const auto started = std::chrono::steady_clock::now();
        Uint64 last = SDL_GetPerformanceCounter();
        std::int64_t frames = 0;
        // A screenshot's frame count wins over a benchmark's; in ordinary play the value is not
        // used.
        const std::int64_t lastFrame = !options_.screenshotFile.empty() ? options_.frames : options_.benchmarkFrames;
        for (;;) {
            // A scenario's synthetic events join SDL's queue before this frame's pump reads it.
            if (scenario_ != nullptr) {
                std::string error;
                const double now = static_cast<double>(engine_.time().realMicros()) / 1e6;
                if (!scenario_->ApplyDue(engine_, now, error)) {
                    std::cerr << "snorflets: " << error << "\n";
                    engine_.Quit();
                    return kExitFailed;
                }
                if (engine_.quitRequested()) return kExitOk;
            }
            PumpEvents();
            if (signals_.requested()) std::cout << "snorflets: " << signals_.name() << ": saving and quitting\n";
            if (bridge_.closeRequested() || signals_.requested()) {
                engine_.Quit();
                return kExitOk;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const auto measured = static_cast<std::int64_t>((now - last) * 1'000'000 / SDL_GetPerformanceFrequency());
            last = now;
            // Measured time depends on the machine, so tooling runs do not use it. In play, a 2
            // second gap advances the game by 250,000 microseconds, not 2,000,000.
            const std::int64_t step = options_.tooling() ? kFixedFrameMicros : std::clamp<std::int64_t>(measured, 0, kLongestFrameMicros);

            // The step below runs the UI and, through the renderer's overlay, imgui_.Draw, so
            // ImGui's frame is prepared first.
            imgui_.PrepareFrame();
            engine_.Step(step);
            ++frames;
            // Taken before the swap, since GL leaves the back buffer undefined after it. frames is
            // already raised, so --frames 1 saves the first frame.
            if (!options_.screenshotFile.empty() && frames >= lastFrame) return WriteScreenshot();
            SDL_GL_SwapWindow(platform_.window.get());
            if (input_.GetButtonDown(kQuitButton)) {
                std::cout << "snorflets: the quit key: saving and quitting\n";
                engine_.Quit();
                return kExitOk;
            }
            if (input_.GetButtonDown(kCursorButton)) ToggleCursor();
            // Runs after each swap and not just after a toggle, as the game and the advert overlay
            // may change the input module's cursor state during the step.
            ApplyCursor();
            if (!options_.tooling()) WaitOutFrame(now);
            if (engine_.quitRequested()) return kExitOk;
            if (options_.benchmarkFrames > 0 && frames >= lastFrame) {
                ReportBenchmark(frames, std::chrono::steady_clock::now() - started);
                return kExitOk;
            }
        }
    }

private:
    // Window units and pixels can differ: on a screen scaled by two, a 1280 by 720 window can have
    // a drawable of 2560 by 1440. The event bridge, the UI and the render module are given the
    // first, the GL renderer the second.
    void ApplySize(engine::Vector2 size) {
        bridge_.SetWindowSize(static_cast<int>(size.x), static_cast<int>(size.y));
        if (auto* ui = engine_.GetModule<engine::UiModule>()) ui->SetScreenSize(size);
        if (auto* render = engine_.GetModule<engine::RenderModule>()) render->SetScreenSize(size);
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(platform_.window.get(), &w, &h);
        renderer_.SetDrawableSize(w, h);
    }

    void PumpEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // ImGui sees the event first, so its wish for the mouse or the keyboard is up to date
            // when the bridge is told whether the game may have them.
            imgui_.ProcessEvent(event);
            bridge_.Handle(event, !imgui_.wantsMouse(), !imgui_.wantsKeyboard());
        }
        // Done once the queue is empty, so a drag that sends many resize events leads to one
        // ApplySize per frame at most.
        if (const auto size = bridge_.TakeResize()) ApplySize(*size);
    }

    static void WaitOutFrame(Uint64 frameStart) {
        const auto spent = static_cast<std::int64_t>((SDL_GetPerformanceCounter() - frameStart) * 1'000'000 /
                                                     SDL_GetPerformanceFrequency());
        // Whole milliseconds, rounded down: with 1,500 microseconds spent the wait is 2,500 / 1000
        // = 2 ms, and with 3,200 spent it is 0, so a frame may end slightly early.
        if (spent < kShortestFrameMicros) SDL_Delay(static_cast<Uint32>((kShortestFrameMicros - spent) / 1000));
    }

    // Frees a captured cursor (to reach the on-screen controls with the mouse) or captures a free one.
    void ToggleCursor() {
        const bool capture = !input_.cursorLocked();
        input_.SetCursorLocked(capture);
        input_.SetCursorVisible(!capture);
    }

    // Brings SDL in line with the input module, which holds the wanted state. SDL's state is set
    // only on a difference; SDL_ShowCursor(SDL_QUERY) reads it and changes nothing.
    void ApplyCursor() {
        const SDL_bool locked = input_.cursorLocked() ? SDL_TRUE : SDL_FALSE;
        if (SDL_GetRelativeMouseMode() != locked) SDL_SetRelativeMouseMode(locked);
        const int visible = input_.cursorVisible() ? SDL_ENABLE : SDL_DISABLE;
        if (SDL_ShowCursor(SDL_QUERY) != visible) SDL_ShowCursor(visible);
    }

    int WriteScreenshot() {
        const std::vector<std::uint8_t> pixels = renderer_.ReadPixels();
        if (!WritePng(options_.screenshotFile, renderer_.drawableWidth(), renderer_.drawableHeight(), pixels)) {
            std::cerr << "snorflets: cannot write " << options_.screenshotFile << "\n";
            return kExitFailed;
        }
        std::cout << "snorflets: wrote " << options_.screenshotFile.string() << " (" << renderer_.drawableWidth() << "x"
                  << renderer_.drawableHeight() << ", frame " << options_.frames << ")\n";
        engine_.Quit();
        return kExitOk;
    }

    void ReportBenchmark(std::int64_t frames, std::chrono::steady_clock::duration elapsed) const {
        const double seconds = std::chrono::duration<double>(elapsed).count();
        std::printf("snorflets: benchmark: %lld frames at %dx%d in %.2f s: %.1f frames per second (%s)\n",
                    static_cast<long long>(frames), renderer_.drawableWidth(), renderer_.drawableHeight(), seconds,
                    seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0, renderer_.description().c_str());
        // These numbers describe the last frame alone, unlike the average rate above.
        const engine::GlFrameStats& last = renderer_.lastFrame();
        std::printf("snorflets: last frame: %d of %d meshes in view, %d draw calls, %d triangles\n", last.meshesDrawn,
                    last.meshes, last.meshDrawCalls, last.meshTriangles);
    }

    const DesktopOptions& options_;
    Platform& platform_;
    engine::Engine& engine_;
    engine::GlRenderer& renderer_;
    ImGuiLayer& imgui_;
    engine::InputModule& input_;
    // Built from engine_ and input_, so it must stay declared after them: members are initialised
    // in this order.
    SdlEventBridge bridge_;
    ScenarioPlayer* scenario_;
    const QuitSignals& signals_;
};

std::optional<Scenario> ReadScenario(const std::filesystem::path& file, const ActionRegistry& actions, std::string& error) {
    const std::optional<std::string> text = ReadScenarioFile(file, error);
    if (!text) return std::nullopt;
    auto scenario = ParseScenario(*text, actions, error);
    // ReadScenarioFile's message is passed on as it is; a parse error gets the file's name put in
    // front.
    if (!scenario) error = "scenario " + file.string() + ": " + error;
    return scenario;
}

// The timeline's stream: a file, standard output for "-", or none.
class TimelineOutput {
public:
    // An empty path counts as success and leaves no writer, so nothing is recorded. error is set
    // only when it returns false.
    bool Open(const std::filesystem::path& file, engine::Engine& engine, std::string& error) {
        if (file.empty()) return true;
        std::ostream* out = &std::cout;
        if (file != "-") {
            file_.open(file, std::ios::trunc);
            if (!file_) {
                error = "cannot write the timeline " + file.string();
                return false;
            }
            out = &file_;
        }
        writer_ = std::make_unique<TimelineWriter>(engine.timeline(), *out);
        return true;
    }

private:
    std::ofstream file_;
    // Declared after file_, so it is destroyed while the stream it was given still exists.
    std::unique_ptr<TimelineWriter> writer_;
};

}  // namespace

int RunDesktop(const DesktopOptions& options, const std::string& headlessCommand) {
    // Before SDL starts, so that SDL leaves the two signals to us.
    const QuitSignals signals;
    std::string error;
    std::optional<engine::LoadedFonts> fonts = engine::LoadDefaultFonts(error);
    if (!fonts) engine::log::Warning("Fonts: " + error + "; text is measured with fixed metrics and not drawn");
    // Baking the glyph atlas needs no window: it bakes while the window opens and the GL driver
    // starts, which take about as long.
    std::future<std::unique_ptr<engine::SdfGlyphAtlas>> atlas = std::async(std::launch::async, [fonts] {
        // The worker has its own copy of fonts, so the main thread may go on using the variable.
        // Without fonts the atlas is null.
        return fonts ? std::make_unique<engine::SdfGlyphAtlas>(*fonts) : std::unique_ptr<engine::SdfGlyphAtlas>();
    });
    auto platform = OpenPlatform(options, error);
    if (!platform) {
        std::cerr << "snorflets: no window can open here (" << error << ").\n"
                  << "snorflets: without a display, run the game headless: " << headlessCommand << "\n";
        // Leaving here still waits for the baking to end, as the future of std::async blocks in
        // its destructor.
        return kExitNoDisplay;
    }
    // Screenshots and benchmarks measure drawing, not waiting for the screen.
    SDL_GL_SetSwapInterval(options.benchmarkFrames > 0 ? 0 : 1);

    auto renderer = engine::GlRenderer::Create(atlas.get(), error);
    if (renderer == nullptr) {
        std::cerr << "snorflets: the renderer cannot start: " << error << "\n";
        return kExitFailed;
    }
    // renderer is moved into the render module further down; this reference still names the same
    // object afterwards.
    engine::GlRenderer& gl = *renderer;
    std::cout << "snorflets: drawing with " << gl.description() << "\n";

    ImGuiLayer imgui(*platform->window, platform->context.get(),
                     fonts ? std::optional(fonts->regular->file()) : std::nullopt,
                     fonts && fonts->bold ? std::optional(fonts->bold->file()) : std::nullopt);
    // The callback refers to imgui, which is declared before the engine and so outlives the
    // renderer once the render module owns it.
    gl.SetOverlay([&imgui] { imgui.Draw(); });

    engine::Engine engine(engine::EngineConfig{.storeFile = StoreFileFor(options)});
    // Before the game registers, so the timeline holds everything from the start.
    TimelineOutput timeline;
    if (!timeline.Open(options.timelineFile, engine, error)) {
        std::cerr << "snorflets: " << error << "\n";
        return kExitUsage;
    }
    // Input goes in before the UI, so its pointer events are dispatched in the same frame.
    engine.AddModule<engine::InputModule>(engine);
    auto& ui = engine.AddModule<engine::UiModule>(engine);
    if (fonts) ui.SetFontMetrics(std::make_unique<engine::TrueTypeFontMetrics>(fonts->regular, fonts->bold));
    ui.SetImmediateUi(std::make_unique<engine::ImGuiImmediateUi>(
        imgui.context(), engine::ImGuiImmediateUi::Options{true, imgui.regularFont(), imgui.boldFont()}));
    engine.AddModule<engine::AudioModule>(engine, options.tooling() ? nullptr : engine::OpenSdlAudioBackend());
    auto& render = engine.AddModule<engine::RenderModule>(engine);
    render.SetBackend(std::move(renderer));

    ActionRegistry actions;
    // Declared after the engine, so it goes before it; its objects go first (below).
    // The baked navigation mesh is kept beside the player's data; it changes only how long a start takes.
    engine::NavigationModule::Of(engine).SetBakeCacheFile(engine::UserDataDirectory("snorflets") /
                                                          engine::kNavMeshCacheFileName);
    const std::unique_ptr<RunSession> session = RegisterGame(engine, actions);
    if (!session->startupError.empty()) {
        std::cerr << "snorflets: " << session->startupError << "\n";
        return kExitFailed;
    }
    DesktopScenarioInput scenarioInput(*platform->window);
    // Must come before ReadScenario: parsing refuses action names the registry does not have.
    scenarioInput.Register(actions);
    std::optional<ScenarioPlayer> scenario;
    if (!options.scenarioFile.empty()) {
        auto parsed = ReadScenario(options.scenarioFile, actions, error);
        if (!parsed) {
            std::cerr << "snorflets: " << error << "\n";
            return kExitUsage;
        }
        scenario.emplace(std::move(*parsed), actions);
    }
    const std::string scene = options.scene.empty() ? DefaultSceneName() : options.scene;
    if (!engine.HasScene(scene)) {
        std::cerr << "snorflets: no scene named \"" << scene << "\"\n";
        return kExitUsage;
    }
    // The scenario and the scene name are checked by now, so a refused command line ends before
    // any scene is built.
    engine.LoadSceneNow(scene);
    // Full-screen adverts wait for a person here, who closes them on the overlay.
    if (sdk::AdStage* adverts = session->adverts()) AddAdvertOverlay(engine, *adverts);

    DesktopLoop loop(options, *platform, engine, gl, imgui, scenario ? &*scenario : nullptr, signals);
    const int exitCode = loop.Run();
    // Objects go while the modules and the session still exist; returning then destroys the
    // session and after it the engine.
    engine.DestroyAllObjects();
    return exitCode;
}

}  // namespace apps
