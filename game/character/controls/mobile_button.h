#pragma once
// An on-screen button bound to one input message of the player character. A press sends the
// message with true; a release sends it again: pulse buttons send `wasPressed` (true from a press
// until the button's next frame, so a tap within one frame sends true twice), held buttons
// (crouch, zoom) send `pressing`. The pause button sends "MobilePause" on the press only, so one
// tap toggles the pause once. While pressed the target graphic takes PressedColor. A button
// hidden or disabled while held lets go as a release would, so a held crouch cannot stick.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "game/character/controls/player_receiver.h"

namespace Vellotrix::Mobile {

class MobileButton final : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    enum class InputButton : std::uint8_t { Jump, Roll, Crouch, Crawl, Zoom, Interact, Drop, Pause, Attack };

    // What a button kind sends, and with which of the two flags.
    struct Binding {
        std::string_view message;
        bool held;               // sends `pressing` rather than `wasPressed`
        bool sendsOnRelease;     // the release sends too
    };
    static Binding BindingOf(InputButton button);

    explicit MobileButton(engine::GameObject& owner, InputButton button = InputButton::Jump)
        : engine::Component(owner), Button(button) {}

    InputButton Button;
    // Receiver of the messages; when left empty, the player.
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::Graphic> m_TargetGraphic;
    engine::Color NormalColor = engine::Color::White();
    engine::Color PressedColor = engine::Color::White();

    bool wasPressed() const { return wasPressed_; }
    bool pressing() const { return pressing_; }
    // The receiver in use: `player`, or the player followed.
    engine::GameObject* receiver() const { return receiver_.get(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

private:
    void SendInput(bool release);

    PlayerReceiver receiver_;
    bool wasPressed_ = false;
    bool pressing_ = false;
};

}  // namespace Vellotrix::Mobile
