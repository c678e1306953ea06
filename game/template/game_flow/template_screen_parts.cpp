/*
 * Holds what the win and lose screens share on their way out: the reload of the scene and the lock
 * on their two buttons. StartReload locks them for good, AskVideo until its video ends without a
 * reward. Both refuse while busy(), and return true only when they have taken the lock.
 */
#include "game/template/game_flow/template_screen_parts.h"

#include <utility>

#include "engine/ui/button.h"
#include "game/services/ads/ad_service.h"
#include "game/template/game_flow/game_manager.h"
#include "game/template/game_flow/template_texts.h"

namespace MainGame::UI {

void ReloadTemplateScene() {
    if (auto* ads = Services::AdsService::AdService::instance.get()) {
        ads->HideMRec();
        ads->DisplayBanner();
    }
    if (auto* game = Controllers::GameManager::Instance.get()) game->ReloadScene();
}

void ScreenWayOut::SetButtonsInteractable(bool interactable) const {
    for (const auto& button : {first, second}) {
        engine::GameObject* object = button.get();
        if (object == nullptr) continue;
        if (auto* clicks = object->GetComponent<engine::Button>()) clicks->SetInteractable(interactable);
    }
}

bool ScreenWayOut::StartReload() {
    if (busy()) return false;
    reloadStarted_ = true;
    SetButtonsInteractable(false);
    return true;
}

// `screen` must be the one that owns this object, because the callback checks only that handle
// before it uses the raw `self`. On false nothing was asked and `watched` will not run.
bool ScreenWayOut::AskVideo(engine::Component& screen, std::string placement, engine::GameObject& pressed,
                            std::function<void()> watched) {
    using Services::AdsService::Manager::RewardedState;
    if (busy()) return false;
    Services::AdsService::IAdService* ads = Services::AdsService::AdService::instance.get();
    if (ads == nullptr) return false;
    // Set before ShowReward, so that the work of a callback run inside that call is not
    // overwritten.
    videoAsked_ = true;
    SetButtonsInteractable(false);
    ads->ShowReward(std::move(placement), [owner = engine::MakeHandle(screen), self = this, button = engine::MakeHandle(pressed),
                                           watched = std::move(watched)](RewardedState state) {
        if (!owner) return;  // the screen, and this way out with it, is gone
        self->videoAsked_ = false;
        if (state != RewardedState::Completed) {
            ToastRewardNotGiven(state);
            self->SetButtonsInteractable(true);
            return;
        }
        // From here the buttons stay locked, so `watched` has to lead on to the reload.
        self->reloadStarted_ = true;
        if (engine::GameObject* live = button.get()) live->SetActive(false);
        if (watched) watched();
    });
    return true;
}

}  // namespace MainGame::UI
