#pragma once
// A fixed on-screen stick: either a move stick ("OnMove") or a camera stick ("OnLook"). A press
// or drag at a point of the base gives the input (point - centre) over half the base's size, cut
// to length 1, so the rim of the base is full input; the knob shows it, m_MoveRange times half
// the base's size from the centre. Releasing zeroes it. Every frame it is held the input, each
// component clamped to -1..1 and negated per InvertX / InvertY, goes to the player; once let go
// it sends one zero and then nothing, so an idle stick does not wipe out "OnMove" from another
// sender (the scripted pilot). A stick hidden or disabled while in use lets go and sends one zero.

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/character/controls/player_receiver.h"

namespace Vellotrix::Mobile {

class MobileJoystick final : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IDragHandler,
                             public engine::IPointerUpHandler {
public:
    static constexpr float kDefaultMoveRange = 100.0f;

    explicit MobileJoystick(engine::GameObject& owner) : engine::Component(owner) {}

    // Receiver of the messages; when left empty, the player.
    engine::Handle<engine::GameObject> player;
    float m_MoveRange = kDefaultMoveRange;
    bool IsCameraJoystick = false;
    bool InvertX = false;
    bool InvertY = false;
    engine::Handle<engine::RectTransform> m_BackgroundRect;
    engine::Handle<engine::RectTransform> m_HandleStickRect;

    engine::Vector2 targetPoint() const { return targetPoint_; }
    // What goes out this frame: clamped and inverted.
    engine::Vector2 SentValue() const;
    // The screen point a finger presses or drags to for `value` to go out (length at most 1;
    // inverted as the stick inverts): what drives the stick without a real finger.
    engine::Vector2 ScreenPointFor(engine::Vector2 value) const;
    engine::Canvas* canvas() const { return m_Canvas.get(); }
    engine::GameObject* receiver() const { return receiver_.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& event) override { PointTo(event.position); }
    void OnDrag(const engine::PointerEventData& event) override { PointTo(event.position); }
    void OnPointerUp(const engine::PointerEventData& event) override;

private:
    void PointTo(engine::Vector2 screenPoint);

    engine::Handle<engine::Canvas> m_Canvas;
    engine::Vector2 targetPoint_;
    // The last value that reached the player was not zero: the release still has to be sent.
    bool sentHeld_ = false;
    PlayerReceiver receiver_;
};

}  // namespace Vellotrix::Mobile
