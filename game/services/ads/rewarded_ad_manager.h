#pragma once
// Rewarded adverts: the same waterfall as the interstitial from the remote list
// "list_rewarded_id", and exactly one RewardedState for every request: NotAvailable at once when
// nothing can be shown (switched off, offline, no unit ready, or another rewarded request still
// under way, which it leaves alone), NotAvailable when the advert fails to display, and after the
// close Completed when the reward was granted, Skip when it was not. The grant and the close come
// in either order, so after the close the grant is looked for every 0.1 s, up to 20 times.
//
// Each request keeps its own action, type and grant; the SDK's callbacks are matched to the
// request by the number of its show call, so a late callback of an old advert never answers a
// newer request. IsShowingAds() is set from the show until the state has been delivered (still
// set while the caller's action runs).
//
// Used by the shop and the offers through the facade's ShowReward, and by the resume adverts
// (IsShowingAds()).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/ads/ad_manager.h"
#include "game/services/ads/ad_waterfall.h"
#include "game/services/ads/ads_enums.h"

namespace MainGame::Services::AdsService::Manager {

class RewardedAdManager final : public AdManager {
public:
    using RewardedAction = std::function<void(RewardedState)>;

    static RewardedAdManager& Instance();
    explicit RewardedAdManager(AdManagers& owner);
    ~RewardedAdManager() override;

    std::string_view GetKeyRemoteEnable() const override { return "rewarded_enabled"; }

    void LoadRewardedAd(int index);
    std::optional<std::string> ReadyAdUnitId() const;
    // Returns at once; `rewardedAction` (may be empty) gets exactly one state, now or later.
    void ShowRewarded(RewardedAction rewardedAction, std::string type);

    bool IsShowingAds() const { return isShowingAds_; }
    const std::vector<std::string>& AdUnitIds() const { return waterfall_.units(); }
    int retryAttempt() const { return waterfall_.retryAttempt(); }

private:
    struct Request {
        std::uint64_t id = 0;
        RewardedAction action;
        std::string type;
        bool granted = false;
        std::uint64_t showNumber = 0;
        bool closed = false;
    };

    void Deliver(RewardedState state);
    void RewardedAdSkipped();
    void CheckReward(std::uint64_t request, int count);
    Request* CurrentFor(const sdk::MediationAdInfo& info);
    sdk::MediationSdk* sdk() const;

    AdWaterfall waterfall_;
    std::unique_ptr<Request> current_;
    std::uint64_t requestCount_ = 0;
    bool isShowingAds_ = false;
};

}  // namespace MainGame::Services::AdsService::Manager
