/*
 * Pays out the win and leads to the next game. OnShow draws a reward, adds it to the money and
 * raises the level; after that the player either goes on or watches a video to be paid the same
 * reward again. Both ways share `wayOut` and reload the scene after a delay.
 */
#include "game/template/game_flow/game_win_screen.h"

#include <string>

#include "engine/kernel/engine.h"
#include "game/core/game_preference.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_service.h"
#include "game/template/game_flow/game_manager.h"
#include "game/template/game_flow/template_screen_parts.h"

namespace MainGame::UI {

namespace {
using Services::AdsService::AdService;
using Services::AdsService::IAdService;
using Services::Utils::ToolUtils;

// The current money, or 0 when no game manager is published.
std::int32_t Money() {
    const auto* game = Controllers::GameManager::Instance.get();
    return game != nullptr ? game->GetCash() : 0;
}
}  // namespace

void GameWinScreen::OnShow() {
    // The total is shown before the reward is added: with 200 in hand and a reward of 50 the
    // screen reads 200 and 50. ShowTotal runs again when a way out is taken and then reads 250, or
    // 300 after the video.
    ShowTotal();
    currentReward = engine().random().Range(kMinReward, kMaxReward + 1);
    if (engine::Text* bonus = cashBonus.get()) bonus->SetText(std::to_string(currentReward));
    if (auto* game = Controllers::GameManager::Instance.get()) game->AddCash(currentReward);
    auto preference = Scripts::GameService::Preference::GamePreference::Instance();
    // The level goes up on showing, not on leaving, so neither button has to raise it.
    preference.SetLevel(preference.GetLevel() + 1);
    if (IAdService* ads = AdService::instance.get()) {
        ads->HideBanner();
        ads->DisplayMRec(IAdService::PositionADS::BottomCenter);
    }
}

void GameWinScreen::ShowTotal() {
    if (engine::Text* total = cashTotal.get()) total->SetText(std::to_string(Money()));
}

void GameWinScreen::NextGame(engine::GameObject& button) {
    // Only a press that starts the reload gets past this line; the delay then leaves the new total
    // on screen for a while.
    if (!wayOut.StartReload()) return;
    ShowTotal();
    button.SetActive(false);
    engine::Handle<GameWinScreen> self = engine::MakeHandle(*this);
    ToolUtils::DelayFunction(
        *this,
        [self] {
            // The advert service is looked up when the delay ends, not at the press; without one
            // the scene reloads directly.
            IAdService* ads = AdService::instance.get();
            if (ads == nullptr) {
                ReloadTemplateScene();
                return;
            }
            ads->ShowInter("GameWin", [self] {
                if (self) self->ReloadScene();
            });
        },
        kReloadDelaySeconds);
}

void GameWinScreen::DoubleRewarded(engine::GameObject& button) {
    wayOut.AskVideo(*this, "CashBonus", button, [this] {
        // OnShow already paid currentReward once, so adding it again makes the double. It is paid
        // before the delay and does not depend on the reload.
        if (auto* game = Controllers::GameManager::Instance.get()) game->AddCash(currentReward);
        ShowTotal();
        engine::Handle<GameWinScreen> self = engine::MakeHandle(*this);
        ToolUtils::DelayFunction(
            *this,
            [self] {
                if (self) self->ReloadScene();
            },
            kReloadDelaySeconds);
    });
}

void GameWinScreen::ReloadScene() { ReloadTemplateScene(); }

}  // namespace MainGame::UI
