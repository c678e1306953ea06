/*
 * Runs a screen's entry effects when it is shown and, when it hides itself, switches the object
 * off before asking the registry to update, so that the update no longer finds the screen open.
 */
#include "game/ui/screen_ui.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/tween/tween_module.h"
#include "game/ui/master_ui.h"

namespace Game01::Scripts::UI {

void ScreenUI::OnShow() {
    // The explicit start time 0 rewinds "Open" even while it is playing, so showing an open screen
    // replays it.
    if (engine::Animator* animator = popupAnimator.get()) animator->Play("Open", -1, 0.0f);
    if (engine::CanvasGroup* group = bg.get()) {
        // A show during a running fade starts it over rather than racing it.
        bgFade_.Kill();
        // FadeTo is given only the end value, so the start value has to be put in place first.
        group->SetAlpha(0.0f);
        bgFade_ = engine::TweenModule::Of(engine()).FadeTo(*group, 1.0f, kBackgroundFadeSeconds);
    }
}

void ScreenUI::HideScreen() {
    gameObject().SetActive(false);
    RecordScreenEvent(*this, "hidden");
    OnHide();
    if (MasterUI* controller = Controller.get()) controller->UpdateScreenStatus();
}

void ScreenUI::ShowScreenByName(std::string_view scr) {
    // A missing registry costs one error line; no screen is shown.
    MasterUI* registry = MasterUI::Global.get();
    if (registry == nullptr) {
        engine::log::Error("ShowScreenByName('" + std::string(scr) + "'): there is no screen registry");
        return;
    }
    registry->Show(scr);
}

void RecordScreenEvent(const ScreenUI& screen, std::string_view what) {
    screen.engine().timeline().Record("screen", {{"event", what},
                                                 {"name", screen.gameObject().name()},
                                                 {"class", screen.screenClass().name},
                                                 {"modal", screen.IsModal}});
}

}  // namespace Game01::Scripts::UI
