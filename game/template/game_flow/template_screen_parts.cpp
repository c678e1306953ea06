#include "game/template/game_flow/template_screen_parts.h"

#include "engine/ui/button.h"
#include "game/services/ads/ad_service.h"
#include "game/template/game_flow/game_manager.h"

namespace MainGame::UI {

void ReloadTemplateScene() {
    if (auto* ads = Services::AdsService::AdService::instance.get()) {
        ads->HideMRec();
        ads->DisplayBanner();
    }
    if (auto* game = Controllers::GameManager::Instance.get()) game->ReloadScene();
}

void SetButtonInteractable(const engine::Handle<engine::GameObject>& button, bool interactable) {
    engine::GameObject* object = button.get();
    if (object == nullptr) return;
    if (auto* clicks = object->GetComponent<engine::Button>()) clicks->SetInteractable(interactable);
}

}  // namespace MainGame::UI
