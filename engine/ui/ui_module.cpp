/*
 * Collects input in a queue and works it off once per input step, sending text and keys to the
 * focused field and pointer events to the dispatcher. The dispatcher asks back through the raycast
 * callback to learn what lies under a point, and the object a press reports decides whether the
 * focused field keeps its focus. Layout groups are applied before input and before a render list
 * is built, so both work on placed rectangles. The immediate-mode pass is separate and shares only
 * the screen size.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/preview_camera.h"
#include "engine/ui/render_list_builder.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

UiSettings UiSettingsOf(const Engine& engine) {
    const UiModule* module = engine.GetModule<UiModule>();
    return module != nullptr ? module->settings() : UiSettings{};
}

UiModule::UiModule(Engine& engine, UiSettings settings)
    : engine_(&engine),
      fontMetrics_(std::make_unique<FixedFontMetrics>()),
      dispatcher_([this](Vector2 point) { return Raycast(point); }) {
    // Going through the setters checks the given values: a refused one leaves the default in
    // settings_, and an accepted drag threshold also reaches the dispatcher.
    SetScreenSize(settings.screenSize);
    SetDragThreshold(settings.dragThreshold);
    SetModelPreviewLayer(settings.modelPreviewLayer);
}

void UiModule::SetScreenSize(Vector2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0.0f || size.y <= 0.0f) {
        log::Warning("UI: screen size " + std::to_string(size.x) + " x " + std::to_string(size.y) + " refused; it stays " +
                     std::to_string(settings_.screenSize.x) + " x " + std::to_string(settings_.screenSize.y));
        return;
    }
    settings_.screenSize = size;
}

void UiModule::SetDragThreshold(float pixels) {
    if (!std::isfinite(pixels) || pixels < 0.0f) {
        log::Warning("UI: drag threshold " + std::to_string(pixels) + " refused; it stays " +
                     std::to_string(settings_.dragThreshold));
        return;
    }
    settings_.dragThreshold = pixels;
    // The dispatcher is told separately, so writing settings_ alone would not pass the new
    // threshold on.
    dispatcher_.SetDragThreshold(pixels);
}

void UiModule::SetModelPreviewLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::Warning("UI: model preview layer " + std::to_string(layer) + " is outside 0..31; it stays " +
                     std::to_string(settings_.modelPreviewLayer));
        return;
    }
    settings_.modelPreviewLayer = layer;
}

void UiModule::SetFontMetrics(std::unique_ptr<FontMetrics> metrics) {
    if (metrics == nullptr) {
        log::Warning("UI: no font metrics given; the fixed metrics stay");
        return;
    }
    fontMetrics_ = std::move(metrics);
}

// Checked before queueing, so raycasts and drag distances never start from a NaN or infinite
// queued position. The text in what names the event in the warning.
bool UiModule::AcceptPosition(Vector2 position, const char* what) const {
    if (std::isfinite(position.x) && std::isfinite(position.y)) return true;
    log::Warning(std::string("UI: ") + what + " at a position that is not finite was ignored");
    return false;
}

void UiModule::PointerDown(int pointerId, Vector2 position, PointerButton button) {
    if (AcceptPosition(position, "pointer down")) queue_.emplace_back(DownEvent{pointerId, position, button});
}

void UiModule::PointerMove(int pointerId, Vector2 position) {
    if (AcceptPosition(position, "pointer move")) queue_.emplace_back(MoveEvent{pointerId, position});
}

void UiModule::PointerUp(int pointerId, Vector2 position, PointerButton button) {
    if (AcceptPosition(position, "pointer up")) queue_.emplace_back(UpEvent{pointerId, position, button});
}

void UiModule::TypeText(std::string text) { queue_.emplace_back(TextEvent{std::move(text)}); }

void UiModule::PressBackspace() { queue_.emplace_back(BackspaceEvent{}); }

void UiModule::PressSubmit() { queue_.emplace_back(SubmitEvent{}); }

std::optional<UiHit> UiModule::Raycast(Vector2 point) const { return RaycastUi(*engine_, settings_.screenSize, point); }

bool UiModule::IsPointerOverUI(int pointerId) const {
    if (!pointerEventsEnabled_) return false;
    // Works from the position the dispatcher last recorded, so moves still waiting in the queue do
    // not count yet.
    const std::optional<Vector2> position = dispatcher_.PositionOf(pointerId);
    return position.has_value() && Raycast(*position).has_value();
}

bool UiModule::IsPointerOverAnyUI() const {
    const std::vector<int> pointers = dispatcher_.knownPointers();
    return std::any_of(pointers.begin(), pointers.end(), [&](int id) { return IsPointerOverUI(id); });
}

void UiModule::Focus(InputField* field) {
    InputField* previous = focused_.get();
    if (previous == field) return;
    // Focus moves before EndEdit runs, so code reached from there sees the new focus, and a
    // Focus(nullptr) from it cannot end this field's edit a second time.
    focused_ = MakeHandle(field);
    if (previous != nullptr) previous->EndEdit();
}

// Only ever takes focus away. A press on the field or anything below it keeps the focus; a press
// elsewhere, or on nothing, ends the edit.
void UiModule::FocusAfterPress(GameObject* hit) {
    const InputField* field = focused_.get();
    if (field == nullptr) return;
    const bool inside = hit != nullptr && (hit == &field->gameObject() || hit->transform().IsChildOf(field->transform()));
    if (!inside) Focus(nullptr);
}

void UiModule::RefreshLayouts() {
    std::vector<VerticalLayoutGroup*> groups = engine_->FindObjectsOfType<VerticalLayoutGroup>();
    // Inner lists first: an outer list stacks them at the height they end up with.
    auto depth = [](const VerticalLayoutGroup* group) {
        int d = 0;
        for (const Transform* t = group->transform().parent(); t != nullptr; t = t->parent()) ++d;
        return d;
    };
    // The comparison puts greater depth first, so a group three levels down is applied before one
    // at level one. Groups of equal depth keep the order they were found in.
    std::stable_sort(groups.begin(), groups.end(), [&](const auto* a, const auto* b) { return depth(a) > depth(b); });
    for (VerticalLayoutGroup* group : groups)
        if (group->enabled()) group->Apply();
}

RenderList UiModule::BuildRenderList() {
    RefreshLayouts();
    return engine::BuildRenderList(*engine_, settings_, *fontMetrics_);
}

std::uint32_t UiModule::mainCameraCullingMask() const { return MainCameraCullingMask(settings_.modelPreviewLayer); }

// Text and key events are handled before the pointer switch is looked at, so typing still works
// while pointer events are off. Without a focused field they are dropped, not kept for a later
// one.
void UiModule::Dispatch(const InputEvent& event) {
    if (const auto* text = std::get_if<TextEvent>(&event)) {
        if (InputField* field = focused_.get()) field->Type(text->text);
        return;
    }
    if (std::holds_alternative<BackspaceEvent>(event)) {
        if (InputField* field = focused_.get()) field->DeleteBackward();
        return;
    }
    if (std::holds_alternative<SubmitEvent>(event)) {
        if (InputField* field = focused_.get()) field->Submit();
        return;
    }
    if (!pointerEventsEnabled_) {
        // While pointer events are off, positions are still recorded but no press, move or release
        // is delivered.
        if (const auto* down = std::get_if<DownEvent>(&event)) dispatcher_.Track(down->pointerId, down->position);
        if (const auto* move = std::get_if<MoveEvent>(&event)) dispatcher_.Track(move->pointerId, move->position);
        if (const auto* up = std::get_if<UpEvent>(&event)) dispatcher_.Track(up->pointerId, up->position);
        return;
    }
    if (const auto* down = std::get_if<DownEvent>(&event)) {
        FocusAfterPress(dispatcher_.Down(down->pointerId, down->position, down->button));
    } else if (const auto* move = std::get_if<MoveEvent>(&event)) {
        dispatcher_.Move(move->pointerId, move->position);
    } else if (const auto* up = std::get_if<UpEvent>(&event)) {
        dispatcher_.Up(up->pointerId, up->position, up->button);
    }
}

void UiModule::OnInput() {
    RefreshLayouts();
    // Must come before the queue is worked off, so presses already in progress are cancelled
    // before new positions are tracked.
    if (!pointerEventsEnabled_) dispatcher_.CancelAll();
    // Indexing: a handler may queue more input, which is dispatched in this same step.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // A copy, because a handler that queues input can make the vector reallocate and leave a
        // reference dangling.
        const InputEvent event = queue_[i];
        try {
            Dispatch(event);
        } catch (const std::exception& e) {
            log::Error(std::string("UI: input dispatch failed: ") + e.what());
        }
    }
    queue_.clear();
    // The switch is read again because a handler may have changed it during the loop. This runs
    // even when nothing was queued.
    if (pointerEventsEnabled_) dispatcher_.RefreshHover();
}

void UiModule::OnImmediateUi() {
    ImmediateUi* ui = immediateUi_.get();
    if (ui == nullptr) return;
    ui->BeginPass(settings_.screenSize);
    for (IImmediateGuiHandler* handler : engine_->FindObjectsOfType<IImmediateGuiHandler>()) {
        // The handler interface is not itself a component, so a cross-cast reaches the active
        // state; a handler that is no component is skipped.
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        try {
            handler->OnImmediateGui(*ui);
        } catch (const std::exception& e) {
            log::Error("Immediate UI of '" + component->gameObject().name() + "' failed: " + e.what());
        }
    }
    ui->EndPass();
}

}  // namespace engine
