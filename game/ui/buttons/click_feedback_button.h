#pragma once
// What the game's buttons share: a left click raises OnClick 0.1 s of game time later (and
// plays the click sound at once), every release pops the button, and a disabled button goes back
// to its normal size. How the pop and the sound are given is up to the button kind.
//
// Every click starts its own delayed raise, so two clicks within 0.1 s raise the event twice;
// a button deactivated before the delay ends never raises that click (the delay is a routine of
// the button and stops with it).

#include "engine/kernel/component.h"
#include "engine/kernel/routine.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace Game01::Scripts::Tool {

class ClickFeedbackButton : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerClickHandler {
public:
    // Always this long; it does not follow `duration`.
    static constexpr double kClickDelaySeconds = 0.1;

    explicit ClickFeedbackButton(engine::GameObject& owner) : engine::Component(owner) {}

    // First scale of the release pop.
    float maxSize = 1.05f;
    // Second scale of the release pop.
    float minSize = 0.95f;
    // Seconds of each step of the pop.
    float duration = 0.1f;
    // Clicks are ignored while false.
    bool interactable = true;
    // Pop once when the button first starts.
    bool isPopupAtStart = false;
    // Play the click sound on a click.
    bool hasSound = true;

    // Raised 0.1 s after a click.
    engine::UiEvent<>& OnClick() { return onClick_; }
    void SetOnClick(engine::UiEvent<> onClick) { onClick_ = std::move(onClick); }

    // The release feedback.
    virtual void Popup() = 0;
    // The press feedback.
    virtual void PressDown() {}

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    // Any pointer button, interactable or not.
    void OnPointerUp(const engine::PointerEventData& event) override;
    // The primary button only, while interactable.
    void OnPointerClick(const engine::PointerEventData& event) override;
    void OnDisable() override;

protected:
    virtual void PlayClickSound() = 0;

private:
    engine::Routine RaiseAfterDelay();

    engine::UiEvent<> onClick_;
};

}  // namespace Game01::Scripts::Tool
