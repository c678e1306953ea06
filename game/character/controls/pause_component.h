#pragma once
// Pauses the game: the time scale goes to 0, the pause menu (when there is one) shows, and the
// cursor is freed and shown; resuming puts the time scale back to 1, hides the menu and gives the
// cursor back the visibility and lock it had when this component started.
//
// Inputs: "MobilePause" (bool) toggles on true, the pause button's press; "OnPause" (bool) sets
// the pause to its value; the desktop button "Pause" toggles on its press. A pause component that
// goes away while paused (its scene unloads) resumes first, so the next scene does not start frozen.

#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/messages.h"

namespace Vellotrix::Components {

class PauseComponent final : public engine::Component {
public:
    static constexpr std::string_view kMobilePauseMessage = "MobilePause";
    static constexpr std::string_view kPauseMessage = "OnPause";
    static constexpr std::string_view kPauseButton = "Pause";

    explicit PauseComponent(engine::GameObject& owner) : engine::Component(owner) {}

    // Shown exactly while paused; optional.
    engine::Handle<engine::GameObject> pauseMenu;

    bool isPaused() const { return isPaused_; }
    void SetPause(bool paused);
    void TogglePause() { SetPause(!isPaused_); }

    void MobilePause(bool pressed);
    void OnPause(bool paused) { SetPause(paused); }

    const engine::MessageTable* messages() const override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool isPaused_ = false;
    bool cursorVisibleAtStart_ = true;
    bool cursorLockedAtStart_ = false;
};

}  // namespace Vellotrix::Components
