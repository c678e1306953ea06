#pragma once
// The floating move stick of the HUD. A touch puts the stick's base under the finger; dragging
// moves the knob up to handleRange pixels from the base, and further away the base follows the
// finger so the knob stays at the rim. The input is the knob's offset over handleRange (length
// at most 1). Releasing sends the base home and the knob to the centre. Every frame, once a
// player is known, "OnMove" goes to it with the input, also when it is zero, so the controller
// always holds the stick's current value. A stick hidden or disabled mid-drag lets go and sends
// one zero, so the character does not walk on by itself.
//
// Positions are screen pixels; the knob is a child of the base.

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/character/controls/player_receiver.h"

namespace Vellotrix::Mobile {

class JoystickCustom final : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IDragHandler,
                             public engine::IPointerUpHandler {
public:
    static constexpr float kDefaultHandleRange = 100.0f;

    explicit JoystickCustom(engine::GameObject& owner) : engine::Component(owner) {}

    // Receiver of the messages; when left empty, the player.
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::RectTransform> joystickBase;
    engine::Handle<engine::RectTransform> joystickHandle;

    // Radius of the knob's travel in pixels; a value that is not above 0 is refused with a warning.
    float handleRange() const { return handleRange_; }
    void SetHandleRange(float range);

    engine::Vector2 inputVector() const { return inputVector_; }
    // The base's anchored position when the stick started.
    engine::Vector2 joystickStartPos() const { return joystickStartPos_; }
    engine::GameObject* receiver() const { return receiver_.get(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

private:
    float handleRange_ = kDefaultHandleRange;
    engine::Vector2 inputVector_;
    engine::Vector2 joystickStartPos_;
    PlayerReceiver receiver_;
};

}  // namespace Vellotrix::Mobile
