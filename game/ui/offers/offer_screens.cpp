/*
 * Runs the advert offers and the rebirth screen. The figure, lock and money offers ask for a
 * rewarded advert through RequestReward and act in its callback; any state but Completed ends in a
 * toast without a reward. A completed advert stamps the interstitial time before the reward is
 * handled. The callbacks hold screens by handle, since a screen may be gone when the advert ends.
 * Rebirth needs no advert: it finds its step by the profile's rebirth count, pays with gold and
 * reloads the scene.
 */
#include "game/ui/offers/offer_screens.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <utility>

#include "engine/kernel/log.h"
#include "game/app/tracking/game_tracking.h"
#include "game/core/number_formatter.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/preference_service.h"
#include "game/core/tool_utils.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/figures/figure_picture.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/services/ads/ad_service.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/master_ui.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::UI::Offer {

namespace {

using Manager::SaveDataManager;
using MainGame::Services::AdsService::AdService;
using QuenzoLibs::ToastUI::ToastUIScript;

// Asks the facade for a rewarded advert; without one the answer is NotAvailable at once.
void RequestReward(std::string_view placement, std::function<void(RewardedState)> onResult) {
    if (auto* ads = AdService::instance.get()) {
        // The callback is moved away only on this path, which returns at once; below, it is still
        // whole and can be called.
        ads->ShowReward(std::string(placement), std::move(onResult));
        return;
    }
    engine::log::Warning("Offer: there is no advert service for '" + std::string(placement) + "'");
    // Runs before RequestReward returns, so a caller's callback may already have finished while
    // its ClaimOffer is still on the stack.
    onResult(RewardedState::NotAvailable);
}

}  // namespace

// Completed gives an empty text, so callers test for it before showing a toast. The return after
// the switch covers a value outside the listed states.
std::string_view ToastForFailedReward(RewardedState state) {
    switch (state) {
        case RewardedState::Completed: return {};
        case RewardedState::Skip: return kSkippedToast;
        case RewardedState::NotAvailable: return kNotAvailableToast;
    }
    return kNotAvailableToast;
}

// Records the present moment, in Unix seconds, as the last interstitial, so a watched rewarded
// advert counts as one for whatever reads that time.
void StampInterstitial() {
    MainGame::Services::PreferenceService::Instance().SetLastTimeShowInters(
        MainGame::Services::Utils::ToolUtils::GetCurrentUnixTimestampSeconds());
}

// ---------------------------------------------------------------- figure offer

void FigureOfferUI::SetupFig(Scriptable::FigureRef fig, std::function<void()> onComplete) {
    // Stores the figure and callback for a later ClaimOffer. A null figure leaves the icon
    // untouched, and claiming then only logs an error.
    figureSO = std::move(fig);
    onClaimSuccess = std::move(onComplete);
    if (engine::Image* icon = iconFig.get(); icon != nullptr && figureSO != nullptr) {
        icon->SetSpriteId(figureSO->sprite);
        Figure::DrawFigurePicture(*icon, *figureSO);
    }
}

void FigureOfferUI::ClaimOffer() {
    SaveDataManager* profile = SaveDataManager::Global.get();
    // Checked before the advert, so the player does not watch one for a figure that has no room.
    // Without a profile the check is skipped, and ClaimFigure decides after the advert.
    if (profile != nullptr && profile->GetWarehouseData().IsFull()) {
        ToastUIScript::ShowToast(kBaseFullToast);
        return;
    }
    if (figureSO == nullptr) {
        engine::log::Error("FigureOfferUI: no figure is on offer");
        return;
    }
    // The figure and callback are copied into the request. If SetupFig changes the offer while the
    // advert plays, the player still gets the figure the advert was started for.
    RequestReward(kPlacement, [self = engine::MakeHandle(*this), figure = figureSO,
                               onClaimed = onClaimSuccess](RewardedState state) {
        if (FigureOfferUI* screen = self.get()) screen->OnReward(state, figure, onClaimed);
    });
}

void FigureOfferUI::OnReward(RewardedState state, const Scriptable::FigureRef& figure,
                             const std::function<void()>& onClaimed) {
    if (state != RewardedState::Completed) {
        ToastUIScript::ShowToast(ToastForFailedReward(state));
        return;
    }
    // Stamped before the base is checked: the advert has been watched even if the figure cannot be
    // placed.
    StampInterstitial();
    // The base may have filled up or gone (a scene reload) while the advert played: the pickup
    // then stays where it is, to be claimed later.
    Warehouse::WarehouseControl* home = nullptr;
    if (Manager::GameControl* control = Manager::GameControl::Global.get()) home = control->GetPlayerBase();
    // No base and a refused figure are treated alike: the callback does not run and the screen
    // stays open.
    if (home == nullptr || !home->ClaimFigure(figure)) {
        engine::log::Warning("FigureOfferUI: the reward for '" + figure->name +
                             "' arrived with no room in the player's base; the offer is kept");
        ToastUIScript::ShowToast(kBaseFullToast);
        return;
    }
    ToastUIScript::ShowToast(std::string(kClaimedToast) + figure->figureName);
    if (onClaimed) onClaimed();
    HideScreen();
}

// ---------------------------------------------------------------- lock offer

void LockOfferUI::OnShow() {
    ScreenUI::OnShow();
    // Reset at each show, because HideScreen uses it to tell a claimed offer from one that was
    // closed.
    isClaim = false;
}

void LockOfferUI::ClaimOffer() {
    Manager::GameTracking::Global().ClaimRewardLock();
    RequestReward(kPlacement, [self = engine::MakeHandle(*this)](RewardedState state) {
        LockOfferUI* screen = self.get();
        if (state != RewardedState::Completed) {
            ToastUIScript::ShowToast(ToastForFailedReward(state));
            return;
        }
        StampInterstitial();
        // Set before the notification: should a listener hide the screen, HideScreen must already
        // see the claim or it would track a close as well. The notification itself goes out even
        // if the screen is gone.
        if (screen != nullptr) screen->isClaim = true;
        Observer::Instance().Notify(Tool::ObserverKey::LockOffer);
    });
}

void LockOfferUI::HideScreen() {
    ScreenUI::HideScreen();
    if (!isClaim) Manager::GameTracking::Global().CloseRewardLock();
}

// ---------------------------------------------------------------- money offer

void MoneyOfferUI::ClaimOffer() {
    RequestReward(kPlacement, [self = engine::MakeHandle(*this)](RewardedState state) {
        if (state != RewardedState::Completed) {
            ToastUIScript::ShowToast(ToastForFailedReward(state));
            return;
        }
        StampInterstitial();
        ToastUIScript::ShowToast(kClaimedToast);
        // The gold goes to the profile and does not need the screen, which is hidden only if it
        // still exists.
        if (SaveDataManager* profile = SaveDataManager::Global.get()) profile->AddGold(kReward);
        if (MoneyOfferUI* screen = self.get()) screen->HideScreen();
    });
}

void MoneyOfferUI::ShowInter() {
    if (auto* ads = AdService::instance.get()) ads->ShowInter("ShowInter", {});
}

// ---------------------------------------------------------------- rebirth

std::string FormatMultiplier(float multiplier) {
    std::ostringstream text;
    // Up to seven significant digits without trailing zeros: 1.5 gives "x1.5" and 2 gives "x2".
    text << 'x' << std::setprecision(7) << multiplier;
    return text.str();
}

float RebirthFill(std::int64_t gold, std::int64_t required) {
    // A step that costs nothing shows a full bar, which also avoids a division by zero.
    if (required <= 0) return 1.0f;
    // Divides as doubles, because large gold amounts lose digits as floats. 250 of 1000 gives
    // 0.25, and 3000 of 1000 is held at 1.
    return std::clamp(static_cast<float>(static_cast<double>(gold) / static_cast<double>(required)), 0.0f, 1.0f);
}

// A table set on the screen wins over the catalogue's. The result may point into the profile's
// catalogue, so callers must not keep or free it.
const Scriptable::RebirthSO* RebirthOfferUI::Table() const {
    if (rebirthSO != nullptr) return rebirthSO;
    const SaveDataManager* profile = SaveDataManager::Global.get();
    return profile == nullptr ? nullptr : &profile->catalogue().rebirth;
}

// Null means either that data is missing or that every step is taken. A step that is not null
// proves the profile exists, which is why OnShow and Rebirth use SaveDataManager::Global without
// another check.
const Scriptable::RebitrhData* RebirthOfferUI::CurrentStep() const {
    const Scriptable::RebirthSO* table = Table();
    const SaveDataManager* profile = SaveDataManager::Global.get();
    if (table == nullptr || profile == nullptr || !table->HasStep(profile->GetRebirth())) return nullptr;
    return table->StepAt(profile->GetRebirth());
}

void RebirthOfferUI::OnShow() {
    ScreenUI::OnShow();
    const Scriptable::RebitrhData* step = CurrentStep();
    if (step == nullptr) {
        // Every step is taken: nothing to offer, whoever opened the screen.
        ToastUIScript::ShowToast(kNoMoreRebirthToast);
        HideScreen();
        return;
    }
    const std::int64_t gold = SaveDataManager::Global->GetGold();
    if (engine::Text* text = incomeMultiplyTxt.get()) text->SetText(FormatMultiplier(step->MoneyMultiplier));
    if (engine::Text* text = moneyRewardTxt.get()) text->SetText(std::string("$").append(std::to_string(step->MoneyReward)));
    if (engine::Text* text = timeLockTxt.get())
        text->SetText(std::string("+").append(std::to_string(step->TimeLockBonus)).append(" Sec"));
    if (engine::Text* text = priceTxt.get())
        text->SetText(Manager::NumberFormatter::FormatShort(gold) + " / $" +
                      Manager::NumberFormatter::FormatShort(step->MoneyRequired));
    if (engine::Image* bar = progress.get()) bar->SetFillAmount(RebirthFill(gold, step->MoneyRequired));
}

void RebirthOfferUI::Rebirth() {
    const Scriptable::RebitrhData* step = CurrentStep();
    if (step == nullptr) {
        ToastUIScript::ShowToast(kNoMoreRebirthToast);
        HideScreen();
        return;
    }
    // A copy: the rebirth changes the count the step was found by.
    const Scriptable::RebitrhData taken = *step;
    // A refusal leaves the screen open with a toast; nothing below runs, so the scene is not
    // reloaded.
    if (!SaveDataManager::Global->Rebirth(taken.MoneyRequired, taken)) {
        ToastUIScript::ShowToast(kNotEnoughToast);
        return;
    }
    ToastUIScript::ShowToast(kSuccessToast);
    HideScreen();
    // Prefers the registry this screen belongs to and falls back to the global one.
    MasterUI* registry = Controller.get();
    if (registry == nullptr) registry = MasterUI::Global.get();
    if (registry != nullptr) {
        // The HUD's own reload is used when there is a HUD, and the return keeps the scene from
        // being loaded twice. The direct load below is for a game without a registry or HUD.
        if (InGame::InGameUI* hud = registry->Get<InGame::InGameUI>()) {
            hud->ReloadCurrentScene();
            return;
        }
    }
    engine().LoadScene(engine().activeScene().name());
}

}  // namespace Game01::Scripts::UI::Offer
