#pragma once
// The renderer's part in the frame (step 11, after the immediate-mode pass): it takes a snapshot
// of the main camera's scene, the UI's render list and the scenes of the UI's preview cameras,
// and hands it to the backend. Without a backend (headless runs) it does nothing, so a headless
// frame costs nothing more.
//
//   auto& render = engine.AddModule<RenderModule>(engine);
//   render.SetBackend(std::make_unique<GlRenderer>(...));   // the desktop program
//   render.SetScreenSize({1280, 720});

#include <cstdint>
#include <memory>

#include "engine/kernel/engine_module.h"
#include "engine/math/vector.h"
#include "engine/render/render_scene.h"

namespace engine {

class Engine;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
};

class RenderModule final : public EngineModule {
public:
    explicit RenderModule(Engine& engine) : engine_(&engine) {}

    void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
    RenderBackend* backend() const { return backend_.get(); }

    Vector2 screenSize() const { return screenSize_; }
    // Values that make no sense (not finite, not above zero) are refused with a warning.
    void SetScreenSize(Vector2 size);

    // The frame as it would be drawn now.
    RenderFrame BuildFrame() const;
    std::int64_t framesDrawn() const { return framesDrawn_; }

    void OnRender() override;

private:
    Engine* engine_;
    std::unique_ptr<RenderBackend> backend_;
    Vector2 screenSize_{1280.0f, 720.0f};
    std::int64_t framesDrawn_ = 0;
};

// The render module's screen, or the UI's without one.
Vector2 ScreenSizeOf(const Engine& engine);

}  // namespace engine
