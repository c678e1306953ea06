/*
 * Polls the input on each update until a finger is down or the left button is pressed, then hides
 * its own object and marks the tutorial complete in the profile, if there is one.
 */
#include "game/ui/hud/tutorial_ui.h"

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "game/data/save_data_manager.h"

namespace Game01::Scripts::UI::InGame {

void TutorialUI::Update() {
    if (hasTouched_) return;
    // Without platform input (a bare headless run) nothing can touch the screen.
    const engine::InputModule* input = engine().GetModule<engine::InputModule>();
    if (input == nullptr) return;
    if (input->touchCount() == 0 && !input->GetMouseButtonDown(engine::MouseButton::Left)) return;

    // Nothing here clears it again.
    hasTouched_ = true;
    gameObject().SetActive(false);
    if (Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get())
        profile->saveData.completeTutorial = true;
}

}  // namespace Game01::Scripts::UI::InGame
