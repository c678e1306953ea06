/*
 * Assembles one RenderFrame from the engine's present state and hands it to the backend.
 * BuildFrame can be called with no backend set, while OnRender draws and counts a frame only when
 * there is one. ScreenSizeOf gives other code the same size the frame is built with.
 */
#include "engine/render/render_module.h"

#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/render/world_label_layout.h"
#include "engine/ui/ui_module.h"

namespace engine {

Vector2 ScreenSizeOf(const Engine& engine) {
    if (const RenderModule* render = engine.GetModule<RenderModule>()) return render->screenSize();
    return UiSettingsOf(engine).screenSize;
}

void RenderModule::SetScreenSize(Vector2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0.0f || size.y <= 0.0f) {
        log::Warning("Render: screen size " + std::to_string(size.x) + " x " + std::to_string(size.y) + " refused");
        return;
    }
    screenSize_ = size;
}

RenderFrame RenderModule::BuildFrame() const {
    RenderFrame frame;
    frame.screenSize = screenSize_;
    if (const std::optional<CameraView> main = MainCameraView(*engine_)) frame.world = BuildRenderScene(*engine_, *main);
    if (UiModule* ui = engine_->GetModule<UiModule>()) frame.ui = ui->BuildRenderList();
    // Has to come after the UI list is built, since the areas are worked out from it; without a
    // main camera there is no world scene to hold them.
    if (frame.world) frame.world->labelKeepOut = LabelKeepOutOf(frame.ui, frame.screenSize);
    for (const DrawCommand& command : frame.ui.commands)
        if (const PreviewCommand* preview = command.preview())
            frame.previews.push_back(BuildRenderScene(*engine_, PreviewCameraView(*preview)));
    return frame;
}

void RenderModule::OnRender() {
    if (backend_ == nullptr) return;
    backend_->Draw(BuildFrame());
    ++framesDrawn_;
}

}  // namespace engine
