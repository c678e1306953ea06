/*
 * Key presses, both messages and teardown all end in SetPause, the one place that changes the time
 * scale, the menu and the cursor together. Start has to run before the first pause, since resuming
 * restores the cursor state recorded there.
 */
#include "game/character/controls/pause_component.h"

#include <string>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"

namespace Vellotrix::Components {

const engine::MessageTable* PauseComponent::messages() const {
    // Built on the first call and shared by all instances; the handlers are bound as members, not
    // to one object.
    static const engine::MessageTable table = engine::MessageTable()
                                                  .On<&PauseComponent::MobilePause>(std::string(kMobilePauseMessage))
                                                  .On<&PauseComponent::OnPause>(std::string(kPauseMessage));
    return &table;
}

void PauseComponent::Start() {
    if (const engine::InputModule* input = engine().GetModule<engine::InputModule>()) {
        cursorVisibleAtStart_ = input->cursorVisible();
        cursorLockedAtStart_ = input->cursorLocked();
    }
}

void PauseComponent::Update() {
    // Update runs at time scale 0 too, so the same key resumes.
    const engine::InputModule* input = engine().GetModule<engine::InputModule>();
    // The binding is looked up first, so a project without this button never queries its state.
    if (input != nullptr && input->bindings().FindButton(kPauseButton) != nullptr && input->GetButtonDown(kPauseButton))
        TogglePause();
}

void PauseComponent::OnDestroy() {
    if (isPaused_) SetPause(false);
}

void PauseComponent::MobilePause(bool pressed) {
    if (pressed) TogglePause();
}

void PauseComponent::SetPause(bool paused) {
    // The state is set, not toggled, and the cursor is restored from what Start saved. Pausing
    // twice in a row therefore cannot record the paused cursor as the one to restore.
    isPaused_ = paused;
    engine().time().SetTimeScale(paused ? 0.0f : 1.0f);
    if (engine::GameObject* menu = pauseMenu.get()) menu->SetActive(paused);
    if (engine::InputModule* input = engine().GetModule<engine::InputModule>()) {
        input->SetCursorVisible(paused ? true : cursorVisibleAtStart_);
        input->SetCursorLocked(paused ? false : cursorLockedAtStart_);
    }
}

}  // namespace Vellotrix::Components
