#pragma once
// A second camera that shows a 3D model inside the UI, like the shop's turning character. It sits
// on a 3D object (that object's transform is the camera's pose), sees only the "ModelPreview"
// layer, and draws into the screen rectangle of a UI element, in that element's place in the draw
// order. The main camera leaves that layer out. This is a description only: the renderer reads it
// from the render list.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/color.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

inline constexpr std::string_view kModelPreviewLayerName = "ModelPreview";

// Every layer except the preview layer.
constexpr std::uint32_t MainCameraCullingMask(int previewLayer) { return ~(1u << static_cast<unsigned>(previewLayer)); }

class PreviewCamera final : public Component {
public:
    // Starts on the layer the UI settings give "ModelPreview".
    explicit PreviewCamera(GameObject& owner);

    int layer() const { return layer_; }
    // 0 to 31; anything else is refused with a warning.
    void SetLayer(int layer);
    std::uint32_t cullingMask() const { return 1u << static_cast<unsigned>(layer_); }

    // The UI element the preview draws into.
    void SetViewport(RectTransform* viewport);
    RectTransform* viewport() const { return viewport_.get(); }
    // The viewport's screen rectangle; nothing without a live viewport.
    std::optional<UiRect> screenRect() const;

    float fieldOfView() const { return fieldOfView_; }
    // Degrees, above 0 and below 180; anything else is refused with a warning.
    void SetFieldOfView(float degrees);
    Color clearColor() const { return clearColor_; }
    void SetClearColor(Color color) { clearColor_ = color; }

private:
    int layer_;
    Handle<RectTransform> viewport_;
    float fieldOfView_ = 30.0f;
    Color clearColor_ = Color::Clear();
};

}  // namespace engine
