/*
 * Pointer events only change the stick's state and move its two rects; the sending is done by
 * Update, so a finger held still keeps driving the player with the last inputVector_. Start
 * records the home position that OnPointerUp returns the base to and opens the receiver that
 * Update sends through. OnDisable reuses OnPointerUp to let go.
 */
#include "game/character/controls/joystick_custom.h"

#include <cmath>
#include <string>

#include "engine/kernel/log.h"
#include "game/character/controls/stick_geometry.h"
#include "game/character/core/input_message_names.h"

namespace Vellotrix::Mobile {

void JoystickCustom::SetHandleRange(float range) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives, and
    // isfinite refuses infinity. OnDrag divides by this range.
    if (!(range > 0.0f) || !std::isfinite(range)) {
        engine::log::Warning("JoystickCustom '" + name() + "': a handle range of " + std::to_string(range) +
                             " is refused; it stays " + std::to_string(handleRange_));
        return;
    }
    handleRange_ = range;
}

void JoystickCustom::Start() {
    if (const engine::RectTransform* base = joystickBase.get()) joystickStartPos_ = base->anchoredPosition();
    receiver_.Begin(*this, player);
}

void JoystickCustom::OnDestroy() { receiver_.End(); }

void JoystickCustom::Update() {
    receiver_.Send(Controller::InputMessages::kMove, ClampPerAxis(inputVector_));
}

void JoystickCustom::OnDisable() {
    // The held "OnMove" would otherwise keep the character walking while the stick is away.
    if (inputVector_ == engine::Vector2::Zero()) return;
    // OnPointerUp resets the state but sends nothing, so the zero needs its own Send.
    OnPointerUp(engine::PointerEventData{});
    receiver_.Send(Controller::InputMessages::kMove, engine::Vector2::Zero());
}

void JoystickCustom::OnPointerDown(const engine::PointerEventData& event) {
    // The input stays as it was: with the base under the finger, there is no offset until a drag.
    if (engine::RectTransform* base = joystickBase.get()) base->SetScreenPosition(event.position);
}

void JoystickCustom::OnDrag(const engine::PointerEventData& event) {
    engine::RectTransform* base = joystickBase.get();
    if (base == nullptr) return;
    engine::Vector2 offset = event.position - base->screenPosition();
    const float distance = offset.Magnitude();
    // With a range of 100 and the finger 150 pixels to the right, the base moves 150 * (50 / 150)
    // = 50 pixels, which leaves an offset of 100 and an input of 1.
    if (distance > handleRange_) {
        // The base follows the finger, so the knob stays on the rim under it.
        base->SetScreenPosition(base->screenPosition() + offset * ((distance - handleRange_) / distance));
        offset = event.position - base->screenPosition();
    }
    inputVector_ = offset / handleRange_;
    if (engine::RectTransform* knob = joystickHandle.get()) knob->SetAnchoredPosition(KnobPositionFor(*base, offset));
}

void JoystickCustom::OnPointerUp(const engine::PointerEventData& /*event*/) {
    inputVector_ = engine::Vector2::Zero();
    if (engine::RectTransform* knob = joystickHandle.get()) knob->SetAnchoredPosition(engine::Vector2::Zero());
    if (engine::RectTransform* base = joystickBase.get()) base->SetAnchoredPosition(joystickStartPos_);
}

}  // namespace Vellotrix::Mobile
