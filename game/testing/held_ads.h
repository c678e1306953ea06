#pragma once
// An advert facade for tests that holds every rewarded request until the test answers it, so a
// reward can arrive after the world has moved on. Interstitials are only recorded; a test can
// put a banner at the bottom of the screen.
//
//   auto& ads = engine.CreateGameObject("Ads").AddComponent<HeldAds>();
//   AdService::instance = engine::MakeHandle(ads).As<IAdService>();
//   ... ads.Answer(RewardedState::Completed);

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/component.h"
#include "game/services/ads/ad_service_interface.h"

namespace game_testing {

// Keeps rewarded requests pending; everything else does nothing.
class HeldAds final : public engine::Component, public MainGame::Services::AdsService::IAdService {
public:
    explicit HeldAds(engine::GameObject& owner) : engine::Component(owner) {}
    void InitAdService() override {}
    void LoadInters() override {}
    void LoadReward() override {}
    void LoadBanner(PositionADS, AdsColor) override {}
    void LoadMrec() override {}
    void LoadCollapsible() override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void DisplayCollapsible() override {}
    void HideCollapsible() override {}
    bool IsMrecShowing() override { return false; }
    PositionADS GetCurrentMRecPosition() override { return {}; }
    void DisplayMRec(PositionADS) override {}
    void HideMRec() override {}
    float BottomBannerHeight() override { return bottomBannerHeight; }
    bool IsBannerClicked() override { return false; }
    void ResetBannerClicked() override {}
    void ShowInter(std::string source, std::function<void()>) override { inters.push_back(std::move(source)); }
    bool IsAvailableInter() override { return interAvailable; }
    bool IsAvailableInterResume() override { return false; }
    void DontShowResumeAds() override {}
    void ShowResumeAds(std::function<void()>) override {}
    bool IsAvailableRewarded() override { return true; }
    void ShowReward(std::string placement, std::function<void(RewardedState)> action) override {
        placements.push_back(std::move(placement));
        pending.push_back(std::move(action));
    }

    // Answers the oldest pending request.
    void Answer(RewardedState state) {
        ASSERT_FALSE(pending.empty()) << "no rewarded request is pending";
        auto action = std::move(pending.front());
        pending.erase(pending.begin());
        action(state);
    }

    std::vector<std::string> placements;
    std::vector<std::string> inters;
    bool interAvailable = true;
    // What BottomBannerHeight answers: a banner of that height on screen.
    float bottomBannerHeight = 0.0F;
    std::vector<std::function<void(RewardedState)>> pending;
};

}  // namespace game_testing
