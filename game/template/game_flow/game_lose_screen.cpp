/*
 * Runs the lose screen: it sets up the adverts when shown and offers two ways to a reloaded scene.
 * Both buttons go through the shared `wayOut`, and both end in ReloadScene. The callbacks that run
 * later hold a handle to the screen and do nothing if it is gone.
 */
#include "game/template/game_flow/game_lose_screen.h"

#include "game/core/game_preference.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_service.h"
#include "game/template/game_flow/template_screen_parts.h"

namespace MainGame::UI {

namespace {
using Services::AdsService::AdService;
using Services::AdsService::IAdService;
}  // namespace

void GameLoseScreen::OnShow() {
    if (IAdService* ads = AdService::instance.get()) {
        ads->HideBanner();
        ads->DisplayMRec(IAdService::PositionADS::BottomCenter);
    }
}

void GameLoseScreen::RetryGame() {
    // StartReload comes first, so a second press cannot ask for another interstitial while a
    // reload is on its way.
    if (!wayOut.StartReload()) return;
    IAdService* ads = AdService::instance.get();
    // Without an advert service the reload happens at once, so retry still works.
    if (ads == nullptr) {
        ReloadScene();
        return;
    }
    engine::Handle<GameLoseScreen> self = engine::MakeHandle(*this);
    ads->ShowInter("GameLose", [self] {
        if (self) self->ReloadScene();
    });
}

void GameLoseScreen::SkipGame(engine::GameObject& button) {
    wayOut.AskVideo(*this, "SkipGame", button, [this] {
        auto preference = Scripts::GameService::Preference::GamePreference::Instance();
        // The level is stored before the delay starts, so it stays raised even if the screen goes
        // away before the reload.
        preference.SetLevel(preference.GetLevel() + 1);
        engine::Handle<GameLoseScreen> self = engine::MakeHandle(*this);
        Services::Utils::ToolUtils::DelayFunction(
            *this,
            [self] {
                if (self) self->ReloadScene();
            },
            kSkipReloadDelaySeconds);
    });
}

void GameLoseScreen::ReloadScene() { ReloadTemplateScene(); }

}  // namespace MainGame::UI
