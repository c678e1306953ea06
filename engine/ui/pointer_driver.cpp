/*
 * Plays a pointer against the UI module and steps the engine so the input takes effect. The path
 * forms resolve an element to its screen centre and then use the point forms, which end in Frame.
 * position_ holds the last point used, and Release lifts there, so Press or MoveTo has to come
 * first.
 */
#include "engine/ui/pointer_driver.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/ui_module.h"

namespace engine {

// A zero, negative or NaN frame time falls back to 1/60 second, since none of them passes the
// test.
PointerDriver::PointerDriver(Engine& engine, UiModule& ui, int pointerId, double frameSeconds)
    : engine_(&engine), ui_(&ui), pointerId_(pointerId), frameSeconds_(frameSeconds > 0.0 ? frameSeconds : 1.0 / 60.0) {}

std::optional<Vector2> PointerDriver::CenterOf(std::string_view path) const {
    const GameObject* object = engine_->Find(path);
    if (object == nullptr) {
        log::Error("Pointer driver: no active UI element at '" + std::string(path) + "'");
        return std::nullopt;
    }
    // Layout is brought up to date first; otherwise an element changed since the last frame would
    // give its old centre.
    ui_->RefreshLayouts();
    return GeometryOf(*object, ui_->settings().screenSize).screenRect().center();
}

bool PointerDriver::Reaches(std::string_view path) const {
    const GameObject* target = engine_->Find(path);
    // An unknown path returns quietly here, before CenterOf would log an error; past this point
    // the element has been found, so the centre is dereferenced without a test.
    if (target == nullptr) return false;
    const std::optional<Vector2> center = CenterOf(path);
    const std::optional<UiHit> hit = ui_->Raycast(*center);
    if (!hit.has_value()) return false;
    return hit->interactable && hit->object->transform().IsChildOf(target->transform());
}

bool PointerDriver::ClickPath(std::string_view path, PointerButton button) {
    const std::optional<Vector2> center = CenterOf(path);
    if (!center.has_value()) return false;
    // Asked before the click, because the click's handlers may close or move the element.
    const bool reached = Reaches(path);
    if (!reached) log::Warning("Pointer driver: a click at '" + std::string(path) + "' does not reach it");
    ClickAt(*center, button);
    return reached;
}

void PointerDriver::ClickAt(Vector2 position, PointerButton button) {
    position_ = position;
    ui_->PointerDown(pointerId_, position, button);
    ui_->PointerUp(pointerId_, position, button);
    Frame();
}

bool PointerDriver::Drag(std::string_view path, Vector2 delta, int steps) {
    const std::optional<Vector2> center = CenterOf(path);
    if (!center.has_value()) return false;
    const bool reached = Reaches(path);
    Drag(*center, delta, steps);
    return reached;
}

void PointerDriver::Drag(Vector2 from, Vector2 delta, int steps) {
    if (steps < 1) {
        log::Warning("Pointer driver: a drag needs at least one step; it takes one");
        steps = 1;
    }
    Press(from);
    // Each point is computed from the start instead of adding up steps, so rounding does not build
    // up and the last factor is exactly 1. A delta of (50, 0) in 5 steps visits offsets 10, 20,
    // 30, 40 and 50.
    for (int i = 1; i <= steps; ++i) MoveTo(from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    Release();
}

void PointerDriver::Press(Vector2 position, PointerButton button) {
    position_ = position;
    ui_->PointerDown(pointerId_, position, button);
    Frame();
}

void PointerDriver::MoveTo(Vector2 position) {
    position_ = position;
    ui_->PointerMove(pointerId_, position);
    Frame();
}

void PointerDriver::Release(PointerButton button) {
    ui_->PointerUp(pointerId_, position_, button);
    Frame();
}

void PointerDriver::Frame() { engine_->StepSeconds(frameSeconds_); }

}  // namespace engine
