#pragma once
// The advert facade: a persistent service that publishes itself into `instance`, starts the
// mediation SDK when the start-up loader asks (after consent), remembers when it has started,
// and routes every request to the manager of its format (ad_managers.h owns them, for as long as
// this service lives). Loads asked for before the SDK has started each wait, frame by frame, and
// run once it has; shows answer at once until then. A display or hide of a banner or rectangle
// asked for before the start waits the same way, and only the last one asked for each view runs:
// a scene that loads its banner and hides it at once gets a hidden banner, whenever the SDK starts.
//
// The consent the person gave in the second SDK's form is what the mediation SDK is told.

#include <array>
#include <cstddef>
#include <memory>

#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "game/core/sdk_config_setting.h"
#include "game/core/singleton.h"
#include "game/services/ads/ad_managers.h"
#include "game/services/ads/ad_service_interface.h"
#include "game/services/ads/ads_sdk_provider.h"

namespace MainGame::Services::AdsService {

class AdService : public Utils::Singleton<AdService>, public IAdService {
public:
    // The published facade; reads as empty before it exists and after it is gone.
    static inline engine::Handle<IAdService> instance;
    // Set by a click on any banner or medium rectangle; suppresses the next return-to-application
    // advert. Cleared by ResetBannerClicked and by the resume paths that consume it.
    static inline bool isBannerClick = false;

    AdService(engine::GameObject& owner, AdsSdkProvider sdks);
    ~AdService() override;

    void Initial() override;

    void InitAdService() override;
    void LoadInters() override;
    void LoadReward() override;
    void LoadBanner(PositionADS bannerAdPos, AdsColor color) override;
    void LoadMrec() override;
    void LoadCollapsible() override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DisplayCollapsible() override;
    void HideCollapsible() override;
    bool IsMrecShowing() override;
    PositionADS GetCurrentMRecPosition() override;
    void DisplayMRec(PositionADS position) override;
    void HideMRec() override;
    float BottomBannerHeight() override;
    bool IsBannerClicked() override { return isBannerClick; }
    void ResetBannerClicked() override { isBannerClick = false; }
    void ShowInter(std::string intersSource, std::function<void()> completeAction) override;
    bool IsAvailableInter() override;
    bool IsAvailableInterResume() override;
    void DontShowResumeAds() override;
    void ShowResumeAds(std::function<void()> callBack) override;
    bool IsAvailableRewarded() override;
    void ShowReward(std::string rewardedType, std::function<void(RewardedState)> rewardedAction) override;

    bool IsFinishInitialized() const { return _isFinishInitialized; }
    // The consent information and form, which the start-up loader asks before InitAdService:
    //   consent->RequestConsentInfoUpdate(then consent->LoadAndShowConsentFormIfRequired(...)).
    // Null on a platform without it (consent then counts as given).
    sdk::AdmobSdk* consent() const { return sdks_.admob; }
    Manager::AdManagers& managers() { return *managers_; }

private:
    // The views that display and hide.
    enum class AdView : std::size_t { Banner, Collapsible, MRec };

    // Runs `callbackLoaded` now when the SDK has started, else on the first frame after it has.
    void IECheckFinishInitialized(std::function<void()> callbackLoaded);
    // Runs a display or hide of `view` now when the SDK has started; before, it waits like a load
    // (after the loads asked for before it) in place of the one of this view still waiting.
    void RequestView(AdView view, std::function<void()> request);

    AdsSdkProvider sdks_;
    std::unique_ptr<Manager::AdManagers> managers_;
    Constants::SDKConfigSetting sdkConfigSetting;
    bool _isFinishInitialized = false;
    bool initStarted_ = false;
    // Per view, the display or hide waiting for the SDK's start, if any.
    std::array<engine::RoutineHandle, 3> waitingViewRequest_{};
    // Expires with the service, so an SDK that starts after it is gone reaches nothing.
    std::shared_ptr<AdService*> self_ = std::make_shared<AdService*>(this);
};

}  // namespace MainGame::Services::AdsService
