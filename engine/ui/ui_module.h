#pragma once
// The retained UI's part in the frame. Pointer and keyboard input given to it is queued and
// dispatched in the frame's input step (OnInput), after layout groups are applied; the
// immediate-mode pass runs every IImmediateGuiHandler through the installed backend (OnImmediateUi).
// Modules run their steps in the order they were added, so the platform input module goes in
// before this one: its events are then dispatched in the same frame.
//
//   auto& ui = engine.AddModule<UiModule>(engine);
//   ui.PointerDown(0, {640, 360});   // a touch, dispatched in the next frame's input step
//
// Pointer events can be switched off as a whole (the developer console does, while it is open):
// from the next input step, presses in progress are released without a click, hovers exit, and
// pointer input is ignored until they are switched on again.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/kernel/engine_module.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/immediate_ui.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/render_list.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_settings.h"

namespace engine {

class Engine;
class InputField;

class UiModule final : public EngineModule {
public:
    explicit UiModule(Engine& engine, UiSettings settings = {});
    // The dispatcher's raycaster points back at this module.
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    const UiSettings& settings() const { return settings_; }
    // Values that make no sense (not finite, not above zero, a layer outside 0..31) are refused
    // with a warning.
    void SetScreenSize(Vector2 size);
    void SetDragThreshold(float pixels);
    void SetModelPreviewLayer(int layer);

    const FontMetrics& fontMetrics() const { return *fontMetrics_; }
    void SetFontMetrics(std::unique_ptr<FontMetrics> metrics);

    // --- input, dispatched in the next input step ---
    void PointerDown(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    // For the focused input field.
    void TypeText(std::string text);
    void PressBackspace();
    void PressSubmit();

    void SetPointerEventsEnabled(bool enabled) { pointerEventsEnabled_ = enabled; }
    bool pointerEventsEnabled() const { return pointerEventsEnabled_; }

    // Whether the pointer is over an element that blocks it (false while pointer events are off,
    // and for a touch that is not down).
    bool IsPointerOverUI(int pointerId) const;
    bool IsPointerOverAnyUI() const;
    // The topmost element under a screen point, with the tree as it is now.
    std::optional<UiHit> Raycast(Vector2 point) const;

    InputField* focusedInput() const { return focused_.get(); }
    // Moves keyboard focus (nullptr: none); the field losing it ends its edit.
    void Focus(InputField* field);

    void RefreshLayouts();
    // Applies layout groups, then takes the snapshot.
    RenderList BuildRenderList();
    // Every layer but the model preview's.
    std::uint32_t mainCameraCullingMask() const;

    // The immediate-mode backend; without one the pass is skipped.
    template <class Backend>
    Backend& SetImmediateUi(std::unique_ptr<Backend> backend) {
        Backend& ref = *backend;
        immediateUi_ = std::move(backend);
        return ref;
    }
    ImmediateUi* immediateUi() const { return immediateUi_.get(); }

    void OnInput() override;
    void OnImmediateUi() override;

private:
    struct DownEvent {
        int pointerId;
        Vector2 position;
        PointerButton button;
    };
    struct MoveEvent {
        int pointerId;
        Vector2 position;
    };
    struct UpEvent {
        int pointerId;
        Vector2 position;
        PointerButton button;
    };
    struct TextEvent {
        std::string text;
    };
    struct BackspaceEvent {};
    struct SubmitEvent {};
    using InputEvent = std::variant<DownEvent, MoveEvent, UpEvent, TextEvent, BackspaceEvent, SubmitEvent>;

    bool AcceptPosition(Vector2 position, const char* what) const;
    void Dispatch(const InputEvent& event);
    void FocusAfterPress(GameObject* hit);

    Engine* engine_;
    UiSettings settings_;
    std::unique_ptr<FontMetrics> fontMetrics_;
    PointerDispatcher dispatcher_;
    std::vector<InputEvent> queue_;
    bool pointerEventsEnabled_ = true;
    Handle<InputField> focused_;
    std::unique_ptr<ImmediateUi> immediateUi_;
};

}  // namespace engine
