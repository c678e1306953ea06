#pragma once
// What the win and lose screens share: their two ways out, each ending in a reload of the scene.
// One way out at a time: once a reload is on its way, or while a rewarded video is asked for,
// both of the screen's buttons stop answering and both operations do nothing; a video that is
// skipped or not available shows its toast and gives both buttons back.

#include <functional>
#include <string>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"

namespace MainGame::UI {

// Hides the medium rectangle, shows the banner and reloads the scene through the game manager.
void ReloadTemplateScene();

class ScreenWayOut {
public:
    // The screen's two buttons.
    engine::Handle<engine::GameObject> first;
    engine::Handle<engine::GameObject> second;

    bool busy() const { return reloadStarted_ || videoAsked_; }
    bool reloadStarted() const { return reloadStarted_; }

    // Marks the reload as on its way and stops both buttons; false (nothing done) when a way out
    // already runs.
    bool StartReload();
    // Asks for the rewarded video `placement`; a watched one hides `pressed`, marks the reload as
    // on its way and runs `watched`. False when a way out already runs or there is no advert
    // facade. `screen` is the component that holds this way out: nothing runs once it is gone.
    bool AskVideo(engine::Component& screen, std::string placement, engine::GameObject& pressed, std::function<void()> watched);

private:
    void SetButtonsInteractable(bool interactable) const;

    bool reloadStarted_ = false;
    bool videoAsked_ = false;
};

}  // namespace MainGame::UI
