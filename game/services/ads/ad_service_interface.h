#pragma once
// The one entry to adverts for the rest of the game.
//
// Start-up (the loader): ask for consent through the second SDK, then InitAdService(); loads
// asked for before the mediation SDK has started wait for it (LoadBanner(BottomCenter, opaque
// white), LoadInters(), LoadReward()). Shows asked for before it has started answer at once.
// Results: ShowInter's continuation runs exactly once, when play may go on; ShowReward's action
// gets exactly one RewardedState.

#include <functional>
#include <string>

#include "game/services/ads/ads_enums.h"

namespace MainGame::Services::AdsService {

class IAdService {
public:
    using PositionADS = Manager::PositionADS;
    using RewardedState = Manager::RewardedState;
    using AdsColor = Manager::AdsColor;

    virtual ~IAdService() = default;

    // Starts the mediation SDK with the consent the person gave. Once, after the consent step.
    virtual void InitAdService() = 0;
    virtual void LoadInters() = 0;
    virtual void LoadReward() = 0;
    virtual void LoadBanner(PositionADS bannerAdPos, AdsColor color) = 0;
    virtual void LoadMrec() = 0;
    virtual void LoadCollapsible() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DisplayCollapsible() = 0;
    virtual void HideCollapsible() = 0;
    virtual bool IsMrecShowing() = 0;
    virtual PositionADS GetCurrentMRecPosition() = 0;
    virtual void DisplayMRec(PositionADS position) = 0;
    virtual void HideMRec() = 0;
    // The height in screen pixels that the banners on screen take at the bottom edge; 0 while
    // none is shown there. The HUD keeps its controls above it.
    virtual float BottomBannerHeight() = 0;
    virtual bool IsBannerClicked() = 0;
    virtual void ResetBannerClicked() = 0;
    virtual void ShowInter(std::string intersSource, std::function<void()> completeAction) = 0;
    virtual bool IsAvailableInter() = 0;
    virtual bool IsAvailableInterResume() = 0;
    virtual void DontShowResumeAds() = 0;
    virtual void ShowResumeAds(std::function<void()> callBack) = 0;
    virtual bool IsAvailableRewarded() = 0;
    virtual void ShowReward(std::string rewardedType, std::function<void(RewardedState)> rewardedAction) = 0;

protected:
    IAdService() = default;
    IAdService(const IAdService&) = default;
    IAdService& operator=(const IAdService&) = default;
};

}  // namespace MainGame::Services::AdsService
