/*
 * Turns a screen point over a stick's base into a two-axis value and sends it to a receiver as a
 * move or look message. PointTo stores the point as a fraction of the base's half size and shifts
 * the knob; Update sends that value, clamped and inverted, until OnPointerUp has zeroed it. Start
 * centres the pivots, which PointTo's arithmetic relies on.
 */
#include "game/character/controls/mobile_joystick.h"

#include "engine/kernel/game_object.h"
#include "game/character/controls/stick_geometry.h"
#include "game/character/core/input_message_names.h"

namespace Vellotrix::Mobile {

namespace {
constexpr engine::Vector2 kCentre{0.5f, 0.5f};
}

void MobileJoystick::Awake() {
    m_Canvas = engine::MakeHandle(gameObject().GetComponentInParent<engine::Canvas>(true));
    receiver_.Begin(*this, player);
}

void MobileJoystick::Start() {
    if (engine::RectTransform* base = m_BackgroundRect.get()) base->SetPivot(kCentre);
    if (engine::RectTransform* knob = m_HandleStickRect.get()) {
        knob->SetAnchors(kCentre, kCentre);
        knob->SetPivot(kCentre);
        knob->SetAnchoredPosition(engine::Vector2::Zero());
    }
}

void MobileJoystick::OnDestroy() { receiver_.End(); }

engine::Vector2 MobileJoystick::SentValue() const {
    engine::Vector2 value = ClampPerAxis(targetPoint_);
    if (InvertX) value.x = -value.x;
    if (InvertY) value.y = -value.y;
    return value;
}

void MobileJoystick::Update() {
    const engine::Vector2 value = SentValue();
    const bool held = value != engine::Vector2::Zero();
    if (!held && !sentHeld_) return;
    // A held value goes out every frame, a zero only to end a hold. The flag changes only when
    // Send returns true, so a zero that was not delivered is tried again next frame.
    if (receiver_.Send(IsCameraJoystick ? Controller::InputMessages::kLook : Controller::InputMessages::kMove, value))
        sentHeld_ = held;
}

void MobileJoystick::PointTo(engine::Vector2 screenPoint) {
    const engine::RectTransform* base = m_BackgroundRect.get();
    if (base == nullptr) return;
    // Our canvases draw straight onto the screen: the base's pivot is its centre in pixels, and
    // its frame's scale carries the canvas scale factor.
    const engine::RectGeometry geometry = base->geometry();
    const engine::Vector2 half = geometry.localRect.size() * 0.5f;
    const engine::Vector2 halfOnScreen{half.x * geometry.frame.scale.x, half.y * geometry.frame.scale.y};
    // A base without width or height on screen would mean dividing by zero below.
    if (halfOnScreen.x == 0.0f || halfOnScreen.y == 0.0f) {
        targetPoint_ = engine::Vector2::Zero();
        return;
    }
    const engine::Vector2 fromCentre = screenPoint - geometry.frame.origin;
    // Half a size of 100 at scale 2 is 200 pixels, so a finger 300 pixels to the right gives 1.5,
    // cut to 1; the knob then sits at 100 * m_MoveRange in unscaled units.
    targetPoint_ = {fromCentre.x / halfOnScreen.x, fromCentre.y / halfOnScreen.y};
    if (targetPoint_.SqrMagnitude() > 1.0f) targetPoint_ = targetPoint_.Normalized();
    if (engine::RectTransform* knob = m_HandleStickRect.get())
        knob->SetAnchoredPosition({targetPoint_.x * half.x * m_MoveRange, targetPoint_.y * half.y * m_MoveRange});
}

// Reverses SentValue's inversion, then PointTo's mapping. The value is not limited, so one longer
// than 1 gives a point beyond the rim.
engine::Vector2 MobileJoystick::ScreenPointFor(engine::Vector2 value) const {
    const engine::RectTransform* base = m_BackgroundRect.get();
    if (base == nullptr) return engine::Vector2::Zero();
    if (InvertX) value.x = -value.x;
    if (InvertY) value.y = -value.y;
    const engine::RectGeometry geometry = base->geometry();
    const engine::Vector2 half = geometry.localRect.size() * 0.5f;
    return geometry.frame.origin + engine::Vector2{value.x * half.x * geometry.frame.scale.x, value.y * half.y * geometry.frame.scale.y};
}

void MobileJoystick::OnDisable() {
    // The held value would otherwise keep the character walking (or the camera turning).
    if (targetPoint_ == engine::Vector2::Zero() && !sentHeld_) return;
    // This clears only the stored value and the knob. After an ordinary release the next Update
    // sends the zero; here it is sent directly.
    OnPointerUp(engine::PointerEventData{});
    receiver_.Send(IsCameraJoystick ? Controller::InputMessages::kLook : Controller::InputMessages::kMove,
                   engine::Vector2::Zero());
    sentHeld_ = false;
}

void MobileJoystick::OnPointerUp(const engine::PointerEventData& /*event*/) {
    targetPoint_ = engine::Vector2::Zero();
    if (engine::RectTransform* knob = m_HandleStickRect.get()) knob->SetAnchoredPosition(engine::Vector2::Zero());
}

}  // namespace Vellotrix::Mobile
