#pragma once
// The app-open advert of the second SDK, at cold start (while the start-up loader brings up the
// game scene) and on return to the application. At cold start it answers through its state,
// which the loader polls; on return it calls the caller's continuation. No advert on the very
// first start unless "show_open_ads_first_open" allows it; the loader cancels a cold-start advert
// that arrives too late with DontShowOpenAds; after every advert or failure the manager waits
// 500 ms and loads the next one in the background.
//
// Each request's continuation runs at most once: it is taken out and cleared before it is
// called, so a later failure (of a background reload, say) never calls it again.
//
// The start-up loader: LoadAndShowIfAvailable(false, {}), then poll openAdsState and set
// DontShowOpenAds once the game scene is on screen. The facade's ShowResumeAds:
// LoadAndShowIfAvailable(true, continuation).

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/kernel/routine.h"
#include "game/services/ads/ad_manager.h"
#include "game/services/ads/ads_enums.h"
#include "sdk/ads/admob_sdk.h"

namespace MainGame::Services::AdsService::Manager {

class OpenAdsManager final : public AdManager {
public:
    static OpenAdsManager& Instance();
    explicit OpenAdsManager(AdManagers& owner);
    ~OpenAdsManager() override;

    std::string_view GetKeyRemoteEnable() const override { return "show_open_ads"; }

    void LoadAndShowIfAvailable(bool isResumeAds, std::function<void()> callBack);
    // Loads an advert unless one is ready; shows it when asked and possible.
    void ReloadAOA(bool isShowIfAvaiable);

    OpenAdsState openAdsState = OpenAdsState::Loading;
    // Set by the loader once the game scene is on screen: a cold-start advert ready later is not shown.
    bool DontShowOpenAds = false;
    bool IsShowingAds() const { return isShowingAds_; }
    bool hasPendingCallBack() const { return static_cast<bool>(_callBack); }

private:
    void ShowAOA();
    void OnCloseAoa();
    void OnFailedAoa(const sdk::AdmobError& error);
    void OnPaidEvent(const sdk::AdmobAdValue& value);
    void ResetAoa();
    void CallBackOnce();

    std::shared_ptr<sdk::AppOpenAd> _ad;
    std::function<void()> _callBack;
    bool _isResumeAds = false;
    bool isShowingAds_ = false;
    bool loading_ = false;
    bool showWhenLoaded_ = false;
    engine::RoutineHandle reset_;
    // Expires with the manager: load completions still due do nothing after.
    std::shared_ptr<OpenAdsManager*> self_ = std::make_shared<OpenAdsManager*>(this);
};

}  // namespace MainGame::Services::AdsService::Manager
