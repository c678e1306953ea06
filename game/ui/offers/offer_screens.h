#pragma once
// The screens that trade a rewarded advert or gold for something in the game: the figure offer
// (one figure straight into the player's base), the lock offer (locks the player's base), the
// money offer ($1M) and the rebirth screen, plus OfferUI, a screen without behaviour.
//
// Every completed advert here stamps "last_time_inters", so the next interstitial waits a full
// interval after the rewarded one. Skipped and unavailable adverts change nothing and say so in
// a toast; the screen stays open.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/kernel/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/figure_so.h"
#include "game/data/rebirth_so.h"
#include "game/services/ads/ads_enums.h"
#include "game/ui/screen_ui.h"

namespace Game01::Scripts::UI::Offer {

using RewardedState = MainGame::Services::AdsService::Manager::RewardedState;

inline constexpr std::string_view kSkippedToast = "Ads are skipped!";
inline constexpr std::string_view kNotAvailableToast = "Ads are not available!";

// The toast for a skipped or unavailable advert; empty for Completed.
std::string_view ToastForFailedReward(RewardedState state);
// Moves "last_time_inters" to now.
void StampInterstitial();

class OfferUI final : public ScreenUIOf<OfferUI, "OfferUI"> {
public:
    using ScreenUIOf::ScreenUIOf;
};

class FigureOfferUI final : public ScreenUIOf<FigureOfferUI, "FigureOfferUI"> {
public:
    static constexpr std::string_view kPlacement = "FigureOffer";
    static constexpr std::string_view kBaseFullToast = "Your base is full of Snorflet!";
    static constexpr std::string_view kClaimedToast = "You have been claimed ";

    using ScreenUIOf::ScreenUIOf;

    engine::Handle<engine::Image> iconFig;
    Scriptable::FigureRef figureSO;
    // Run once the figure is seated in the base (the pickup removes itself).
    std::function<void()> onClaimSuccess;

    void SetupFig(Scriptable::FigureRef fig, std::function<void()> onComplete);
    void ClaimOffer();

private:
    // The figure is the one the advert was asked for, even if SetupFig ran again meanwhile.
    void OnReward(RewardedState state, const Scriptable::FigureRef& figure, const std::function<void()>& onClaimed);
};

class LockOfferUI final : public ScreenUIOf<LockOfferUI, "LockOfferUI"> {
public:
    static constexpr std::string_view kPlacement = "LockOffer";

    using ScreenUIOf::ScreenUIOf;

    // A lock was granted since the screen was last shown.
    bool isClaim = false;

    void OnShow() override;
    void ClaimOffer();
    void HideScreen() override;
};

class MoneyOfferUI final : public ScreenUIOf<MoneyOfferUI, "MoneyOfferUI"> {
public:
    static constexpr std::string_view kPlacement = "MoneyOffer";
    static constexpr std::string_view kClaimedToast = "You have been claimed $1M";
    static constexpr std::int64_t kReward = 1'000'000;

    using ScreenUIOf::ScreenUIOf;

    void ClaimOffer();
    void ShowInter();
};

class RebirthOfferUI final : public ScreenUIOf<RebirthOfferUI, "RebirthOfferUI"> {
public:
    static constexpr std::string_view kNotEnoughToast = "Not enough money!";
    static constexpr std::string_view kSuccessToast = "Rebirth Success!";
    static constexpr std::string_view kNoMoreRebirthToast = "You cant't no longer rebirth!";

    using ScreenUIOf::ScreenUIOf;

    // The rebirth table; when none is given, the profile's catalogue.
    const Scriptable::RebirthSO* rebirthSO = nullptr;
    engine::Handle<engine::Text> incomeMultiplyTxt;
    engine::Handle<engine::Text> moneyRewardTxt;
    engine::Handle<engine::Text> timeLockTxt;
    engine::Handle<engine::Text> priceTxt;
    engine::Handle<engine::Image> progress;

    void OnShow() override;
    void Rebirth();

    // The step on offer to the profile, or null when every step is taken (or there is no profile).
    const Scriptable::RebitrhData* CurrentStep() const;

private:
    const Scriptable::RebirthSO* Table() const;
};

// "x1.5", "x2": the multiplier without trailing zeros.
std::string FormatMultiplier(float multiplier);
// gold / required for the progress bar; a requirement of zero or less reads as reached.
float RebirthFill(std::int64_t gold, std::int64_t required);

}  // namespace Game01::Scripts::UI::Offer
