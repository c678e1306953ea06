#pragma once
// The platform input's part in the frame (step 1, OnInput). The desktop program, or a test,
// reports events as they happen; the next input step applies them in order to the key, mouse and
// touch state, hands the pointer and text events to the UI module in the same order, and works
// out the named axes and buttons of the bindings. Add this module before the UI module, so the UI
// dispatches the events in the same frame.
//
// How the game reads it:
//   const InputModule& input = *engine.GetModule<InputModule>();
//   const Vector2 move{input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
//   if (input.GetButtonDown("Jump")) ...
//   for (const Touch& touch : input.touches()) ...
//
// The mouse is the UI's mouse pointer (kMousePointerId, hovering) and also touch 0 of the touch
// list while its left button is down; real touches are the UI's pointers and touches by finger id
// (the desktop program numbers them from 1). When the application is paused everything held is
// let go. Axis smoothing runs on unscaled time, so a paused game can still be steered in menus.

#include <bitset>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_bindings.h"
#include "engine/input/input_events.h"
#include "engine/input/input_state.h"
#include "engine/kernel/engine_module.h"

namespace engine {

class Engine;

class InputModule final : public EngineModule {
public:
    // With the bindings of the asset "input/bindings" (see LoadInputBindings).
    explicit InputModule(Engine& engine);
    InputModule(Engine& engine, InputBindings bindings);

    // --- events, applied in the next input step ---
    void Report(InputEvent event) { queue_.push_back(std::move(event)); }
    void KeyDown(Key key) { Report(KeyDownEvent{key}); }
    void KeyUp(Key key) { Report(KeyUpEvent{key}); }
    void MouseMove(Vector2 position) { Report(MouseMoveEvent{position}); }
    void MouseButtonDown(MouseButton button, Vector2 position) { Report(MouseButtonDownEvent{button, position}); }
    void MouseButtonUp(MouseButton button, Vector2 position) { Report(MouseButtonUpEvent{button, position}); }
    void TouchDown(int fingerId, Vector2 position) { Report(TouchDownEvent{fingerId, position}); }
    void TouchMove(int fingerId, Vector2 position) { Report(TouchMoveEvent{fingerId, position}); }
    void TouchUp(int fingerId, Vector2 position) { Report(TouchUpEvent{fingerId, position}); }
    void TypeText(std::string text) { Report(TextEvent{std::move(text)}); }
    void ReleaseAll() { Report(ReleaseAllEvent{}); }

    // --- named axes and buttons ---
    // Smoothed as the binding says; 0, with one error line per name, for a name not bound.
    float GetAxis(std::string_view name) const;
    // The keys' -1, 0 or +1 without smoothing (mouse axes read the same as GetAxis).
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // --- keys, mouse, touches ---
    bool GetKey(Key key) const { return state_.GetKey(key); }
    bool GetKeyDown(Key key) const { return state_.GetKeyDown(key); }
    bool GetKeyUp(Key key) const { return state_.GetKeyUp(key); }
    bool anyKeyDown() const { return state_.anyKeyDown(); }
    bool GetMouseButton(MouseButton button) const { return state_.GetMouseButton(button); }
    bool GetMouseButtonDown(MouseButton button) const { return state_.GetMouseButtonDown(button); }
    bool GetMouseButtonUp(MouseButton button) const { return state_.GetMouseButtonUp(button); }
    Vector2 mousePosition() const { return state_.mousePosition(); }
    Vector2 mouseDelta() const { return state_.mouseDelta(); }
    float mouseScroll() const { return state_.mouseScroll(); }
    int touchCount() const { return static_cast<int>(state_.touches().size()); }
    // Index 0 .. touchCount() - 1, in the order the fingers came down.
    const Touch& GetTouch(int index) const { return state_.touches().at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return state_.touches(); }
    void SetMouseActsAsTouch(bool acts) { state_.SetMouseActsAsTouch(acts); }

    // --- the cursor, which the desktop program applies every frame ---
    bool cursorLocked() const { return cursorLocked_; }
    void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

    const InputBindings& bindings() const { return bindings_; }
    void SetBindings(InputBindings bindings);

    void OnInput() override;
    void OnApplicationPause(bool paused) override;

private:
    struct AxisValue {
        float raw = 0.0f;
        float smoothed = 0.0f;
    };
    void Forward(const InputEvent& event);
    bool ControlHeld(const InputControl& control) const;
    bool ControlDown(const InputControl& control) const;
    bool ControlUp(const InputControl& control) const;
    void UpdateAxes(float deltaSeconds);
    const AxisValue* Axis(std::string_view name) const;
    const ButtonBinding* Button(std::string_view name) const;
    void ReportUnbound(const char* kind, std::string_view name) const;

    Engine* engine_;
    InputBindings bindings_;
    InputState state_;
    std::vector<InputEvent> queue_;
    std::map<std::string, AxisValue, std::less<>> axes_;
    mutable std::set<std::string, std::less<>> reportedUnbound_;
    bool cursorLocked_ = false;
    // The mouse buttons whose press went to the UI, so that their release follows it there.
    std::bitset<kMouseButtonCount> uiPresses_;
    bool cursorVisible_ = true;
};

}  // namespace engine
