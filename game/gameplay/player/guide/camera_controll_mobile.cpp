/*
 * Turns the movement of one tracked finger into a look message for the player. LateUpdate does the
 * work in two stages: it first brings the finger state up to date from this frame's touches, then
 * sends the result. The player handle is filled separately by the observer callback, so finger
 * tracking runs even while there is nobody to send to.
 */
#include "game/gameplay/player/guide/camera_controll_mobile.h"

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "game/character/core/input_message_names.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/ui/master_ui.h"

using Game01::Scripts::Manager::GameControl;

CameraControllMobile::CameraControllMobile(engine::GameObject& owner)
    : engine::Component(owner), halfWidth(static_cast<int>(engine::ScreenSizeOf(engine()).x) / 2) {}

void CameraControllMobile::Start() {
    playerInitHandler_ = Observer::CallBackObserver::Bind(*this, &CameraControllMobile::OnPlayerInit);
    Observer::Instance().AddObserver(GameControl::kPlayerInitTopic, playerInitHandler_);
}

void CameraControllMobile::OnDestroy() {
    // The handler is empty if the component is destroyed before its start.
    if (playerInitHandler_) Observer::Instance().RemoveObserver(GameControl::kPlayerInitTopic, playerInitHandler_);
}

void CameraControllMobile::OnPlayerInit(const std::any& /*payload*/) {
    const GameControl* control = GameControl::Global.get();
    if (control == nullptr) {
        engine::log::Warning("CameraControllMobile: \"PlayerInit\" came without a game control; no player to turn");
        return;
    }
    player = engine::MakeHandle(control->player());
}

bool CameraControllMobile::OverUI(engine::Vector2 screenPoint) const {
    const engine::UiModule* ui = engine().GetModule<engine::UiModule>();
    // A disabled pointer system or an absent UI module counts as no UI, so the touch is free to
    // turn the camera.
    return ui != nullptr && ui->pointerEventsEnabled() && ui->Raycast(screenPoint).has_value();
}

void CameraControllMobile::LateUpdate() {
    // Cleared every frame because only a Moved touch writes them; otherwise a resting finger would
    // keep turning the camera.
    deltaSwipeX = 0.0f;
    deltaSwipeY = 0.0f;
    if (const engine::InputModule* input = engine().GetModule<engine::InputModule>()) {
        for (const engine::Touch& touch : input->touches()) {
            const engine::Vector2 at = touch.position;
            switch (touch.phase) {
                case engine::TouchPhase::Ended:
                case engine::TouchPhase::Canceled:
                    // Other fingers lifting do not matter. After the release a finger already down
                    // cannot take over, since tracking begins only with a Began touch.
                    if (touch.fingerId == fingerRotateCamId) fingerRotateCamId = -1;
                    break;
                case engine::TouchPhase::Moved:
                    if (touch.fingerId == fingerRotateCamId) {
                        // With the factor 0.1, a move from x = 1000 to x = 1030 gives 3. The
                        // stored position then advances, so the next delta covers only the new
                        // movement.
                        deltaSwipeX = (at.x - touchPrevPos.x) * smoothRotateFactor;
                        deltaSwipeY = (at.y - touchPrevPos.y) * smoothRotateFactor;
                        touchPrevPos = {at.x, at.y, 0.0f};
                    }
                    break;
                case engine::TouchPhase::Began:
                    // The UI is tested only at touch down, so a drag that later slides over a
                    // button keeps turning. The comparison is strict: on a screen 1125 wide the
                    // half is 562, and a touch at exactly 562 is not taken.
                    if (fingerRotateCamId == -1 && at.x > static_cast<float>(halfWidth) && !OverUI(at)) {
                        fingerRotateCamId = touch.fingerId;
                        touchPrevPos = {at.x, at.y, 0.0f};
                    }
                    break;
                case engine::TouchPhase::Stationary:
                    break;
            }
        }
    }

    const engine::GameObject* receiver = player.get();
    if (receiver == nullptr) return;
    const Game01::Scripts::UI::MasterUI* registry = Game01::Scripts::UI::MasterUI::Global.get();
    const bool dialogOpen = registry != nullptr && registry->IsShowDialog();
    // Only the outgoing value is zeroed. The finger was still followed above, so closing the
    // dialog in mid-drag causes no jump.
    const engine::Vector2 look = dialogOpen ? engine::Vector2::Zero() : engine::Vector2{deltaSwipeX, -deltaSwipeY};
    receiver->SendMessage(Vellotrix::Controller::InputMessages::kLook, look);
}
