/*
 * Turns the events queued since the last step into input state, UI calls and axis values. OnInput
 * drives it: the state opens a new frame, each queued event goes first to Forward and then to the
 * state, and UpdateAxes runs once at the end. The named queries compute nothing ahead: they look a
 * name up and read what that step left in axes_ or state_, so their answers stay the same until
 * the next OnInput. uiPresses_ links presses and releases across steps, so the UI gets a mouse
 * release only for a press it was given.
 */
#include "engine/input/input_module.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/overloaded.h"
#include "engine/math/mathf.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_module.h"

namespace engine {

namespace {

// The return after the switch is reached only by a value outside the three enumerators, which then
// counts as Left.
PointerButton ToPointer(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return PointerButton::Left;
        case MouseButton::Right: return PointerButton::Right;
        case MouseButton::Middle: return PointerButton::Middle;
    }
    return PointerButton::Left;
}

// A key axis moving towards where its keys point.
float Smoothed(float current, float target, const AxisBinding& axis, float dt) {
    // With sensitivity 3, dt 0.1, current -0.8 and target 1, snapping restarts from 0 and steps by
    // 0.3 towards 1; without it the same step would start from -0.8.
    if (axis.snap && target != 0.0f && current * target < 0.0f) current = 0.0f;
    // A target of 0 means no key is held or both sides are, so opposite keys held together also
    // fall back at the gravity rate.
    const float speed = target == 0.0f ? axis.gravity : axis.sensitivity;
    // A speed of 0 reaches the target even when no time has passed; with a real speed and no time,
    // the value stays where it is, after any snap.
    if (speed <= 0.0f || dt <= 0.0f) return speed <= 0.0f ? target : current;
    return math::MoveTowards(current, target, speed * dt);
}

}  // namespace

// Reads the bindings during construction, so the engine's resources must be usable by then.
InputModule::InputModule(Engine& engine) : InputModule(engine, LoadInputBindings(engine.resources())) {}

InputModule::InputModule(Engine& engine, InputBindings bindings) : engine_(&engine) { SetBindings(std::move(bindings)); }

// Each axis gets its entry here, so a bound name reads 0 rather than being reported before the
// first step. Changing bindings drops the smoothing in progress, and unbound names may be reported
// once more.
void InputModule::SetBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    axes_.clear();
    for (const AxisBinding& axis : bindings_.axes) axes_[axis.name] = {};
    reportedUnbound_.clear();
}

// The release is only queued: held keys still read held until the next OnInput. Resuming does
// nothing.
void InputModule::OnApplicationPause(bool paused) {
    if (paused) ReleaseAll();
}

void InputModule::OnInput() {
    // Must come before the queue: it ends the previous frame's down and up flags and replays
    // releases held over from it. Those replays skip Forward, since the UI already heard the
    // release in the step it arrived.
    state_.BeginFrame();
    // Indexing: a UI handler may report more input, which joins this same step.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // A copy, not a reference: a handler that calls Report can make queue_ reallocate while
        // this event is still in use.
        const InputEvent event = queue_[i];
        // The UI hears of it first, while the state still shows what a release lets go of.
        Forward(event);
        state_.Apply(event);
    }
    queue_.clear();
    // Runs after the whole queue, so an axis sees the keys as they stand at the end of the step
    // and the mouse movement summed over it.
    UpdateAxes(engine_->time().unscaledDeltaTime());
}

void InputModule::Forward(const InputEvent& event) {
    UiModule* ui = engine_->GetModule<UiModule>();
    if (ui == nullptr) return;
    // The generic handler at the end takes the kinds the UI is not told about: KeyUpEvent,
    // MouseMotionEvent and MouseWheelEvent.
    std::visit(Overloaded{
                   [&](const KeyDownEvent& e) {
                       // Sent for each KeyDownEvent, even if the key is already held, and
                       // regardless of the cursor lock.
                       if (e.key == Key::Backspace) ui->PressBackspace();
                       else if (e.key == Key::Return || e.key == Key::KeypadEnter) ui->PressSubmit();
                   },
                   // A captured cursor belongs to the game (camera, slap); the UI sees it again
                   // once it is free. A press the UI took is always released there.
                   [&](const MouseMoveEvent& e) {
                       if (!cursorLocked_) ui->PointerMove(kMousePointerId, e.position);
                   },
                   [&](const MouseButtonDownEvent& e) {
                       if (cursorLocked_) return;
                       uiPresses_.set(static_cast<std::size_t>(e.button));
                       ui->PointerDown(kMousePointerId, e.position, ToPointer(e.button));
                   },
                   [&](const MouseButtonUpEvent& e) {
                       // Tests the recorded press, not the lock: a button pressed while locked and
                       // let go after unlocking sends nothing, while one pressed before locking
                       // still gets its release.
                       if (!uiPresses_.test(static_cast<std::size_t>(e.button))) return;
                       uiPresses_.reset(static_cast<std::size_t>(e.button));
                       ui->PointerUp(kMousePointerId, e.position, ToPointer(e.button));
                   },
                   [&](const TouchDownEvent& e) { ui->PointerDown(e.fingerId, e.position); },
                   [&](const TouchMoveEvent& e) { ui->PointerMove(e.fingerId, e.position); },
                   [&](const TouchUpEvent& e) { ui->PointerUp(e.fingerId, e.position); },
                   [&](const TouchCancelEvent& e) {
                       // A cancel carries no position, so the touch's last known one is used; an
                       // unknown finger sends nothing.
                       if (const Touch* touch = state_.FindTouch(e.fingerId)) ui->PointerUp(e.fingerId, touch->position);
                   },
                   [&](const TextEvent& e) { ui->TypeText(e.text); },
                   [&](const ReleaseAllEvent&) {
                       for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
                           if (uiPresses_.test(static_cast<std::size_t>(button)))
                               ui->PointerUp(kMousePointerId, state_.mousePosition(), ToPointer(button));
                       uiPresses_.reset();
                       // While the left button is held, touch 0 is the mouse, which the loop above
                       // deals with under kMousePointerId; it must not be released again as a
                       // finger.
                       const bool mouseTouch = state_.mouseActsAsTouch() && state_.GetMouseButton(MouseButton::Left);
                       for (const Touch& touch : state_.touches()) {
                           // Ended and canceled touches stay listed until the next BeginFrame, so
                           // they are passed over here.
                           const bool active = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
                           if (active && !(mouseTouch && touch.fingerId == kMouseTouchId)) ui->PointerUp(touch.fingerId, touch.position);
                       }
                   },
                   [&](const auto&) {},
               },
               event);
}

// When mouseButton is set it decides alone and key is ignored; the same goes for ControlDown and
// ControlUp.
bool InputModule::ControlHeld(const InputControl& control) const {
    return control.mouseButton ? state_.GetMouseButton(*control.mouseButton) : state_.GetKey(control.key);
}
bool InputModule::ControlDown(const InputControl& control) const {
    return control.mouseButton ? state_.GetMouseButtonDown(*control.mouseButton) : state_.GetKeyDown(control.key);
}
bool InputModule::ControlUp(const InputControl& control) const {
    return control.mouseButton ? state_.GetMouseButtonUp(*control.mouseButton) : state_.GetKeyUp(control.key);
}

void InputModule::UpdateAxes(float deltaSeconds) {
    for (const AxisBinding& axis : bindings_.axes) {
        AxisValue& value = axes_[axis.name];
        const float sign = axis.invert ? -1.0f : 1.0f;
        switch (axis.source) {
            case AxisSource::Keys: {
                const auto held = [&](const std::vector<InputControl>& controls) {
                    return std::any_of(controls.begin(), controls.end(), [&](const InputControl& c) { return ControlHeld(c); });
                };
                // The sign is applied before smoothing, so snap compares values that are already
                // flipped. With invert, holding only a positive key gives -1.
                const float target = sign * ((held(axis.positive) ? 1.0f : 0.0f) - (held(axis.negative) ? 1.0f : 0.0f));
                value.raw = target;
                value.smoothed = Smoothed(value.smoothed, target, axis, deltaSeconds);
                break;
            }
            // Not multiplied by the frame time, because the delta is already one frame's movement:
            // 12 pixels at sensitivity 0.1 read 1.2, with no limit to -1..1.
            case AxisSource::MouseX: value.raw = value.smoothed = sign * state_.mouseDelta().x * axis.sensitivity; break;
            case AxisSource::MouseY: value.raw = value.smoothed = sign * state_.mouseDelta().y * axis.sensitivity; break;
            case AxisSource::MouseWheel: value.raw = value.smoothed = sign * state_.mouseScroll() * axis.sensitivity; break;
        }
    }
}

void InputModule::ReportUnbound(const char* kind, std::string_view name) const {
    // insert reports true only the first time, which keeps a query made every frame from flooding
    // the log. The kind is part of the entry, so an axis and a button of the same name are
    // reported separately.
    if (reportedUnbound_.insert(std::string(kind) + ":" + std::string(name)).second)
        log::Error(std::string("Input: no ") + kind + " named \"" + std::string(name) + "\" in the bindings");
}

// The pointer leads into axes_ and is good only until SetBindings clears the map.
const InputModule::AxisValue* InputModule::Axis(std::string_view name) const {
    const auto it = axes_.find(name);
    if (it != axes_.end()) return &it->second;
    ReportUnbound("axis", name);
    return nullptr;
}

const ButtonBinding* InputModule::Button(std::string_view name) const {
    const ButtonBinding* button = bindings_.FindButton(name);
    if (button == nullptr) ReportUnbound("button", name);
    return button;
}

float InputModule::GetAxis(std::string_view name) const {
    const AxisValue* value = Axis(name);
    return value != nullptr ? value->smoothed : 0.0f;
}

float InputModule::GetAxisRaw(std::string_view name) const {
    const AxisValue* value = Axis(name);
    return value != nullptr ? value->raw : 0.0f;
}

bool InputModule::GetButton(std::string_view name) const {
    const ButtonBinding* button = Button(name);
    return button != nullptr &&
           std::any_of(button->controls.begin(), button->controls.end(), [&](const InputControl& c) { return ControlHeld(c); });
}

bool InputModule::GetButtonDown(std::string_view name) const {
    const ButtonBinding* button = Button(name);
    // Other controls are not considered: pressing a second key of the button while the first is
    // held reads as down again.
    return button != nullptr &&
           std::any_of(button->controls.begin(), button->controls.end(), [&](const InputControl& c) { return ControlDown(c); });
}

bool InputModule::GetButtonUp(std::string_view name) const {
    // Up when a control let go and no other keeps it held.
    const ButtonBinding* button = Button(name);
    return button != nullptr &&
           std::any_of(button->controls.begin(), button->controls.end(), [&](const InputControl& c) { return ControlUp(c); }) &&
           !GetButton(name);
}

}  // namespace engine
