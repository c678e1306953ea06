/*
 * Stands in for the advert facade so that a test decides when an advert ends and how a video is
 * answered. Calls go into one list in the order they arrive, while continuations wait in two
 * queues that are emptied oldest first. The medium rectangle, the banner tap and the resume
 * interstitial's readiness are plain fields a test may set before the game asks about them.
 */
#pragma once
// An advert facade for the template's tests that records every call by name and holds each
// interstitial continuation and rewarded action until the test answers it.
//
//   auto& ads = engine.CreateGameObject("Ads").AddComponent<RecordingAds>();
//   ads.Publish();
//   ... ads.AnswerReward(RewardedState::Completed);

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/ad_service_interface.h"

namespace template_test {

class RecordingAds final : public engine::Component, public MainGame::Services::AdsService::IAdService {
public:
    explicit RecordingAds(engine::GameObject& owner) : engine::Component(owner) {}

    // Replaces the facade the game reaches through AdService::instance, so it must run before the
    // code under test makes its first advert call.
    void Publish() { MainGame::Services::AdsService::AdService::instance = engine::MakeHandle(*this).As<IAdService>(); }

    void InitAdService() override { calls.emplace_back("InitAdService"); }
    void LoadInters() override { calls.emplace_back("LoadInters"); }
    void LoadReward() override { calls.emplace_back("LoadReward"); }
    // The position is not kept; of the two arguments only the color can be checked later.
    void LoadBanner(PositionADS, AdsColor color) override {
        calls.emplace_back("LoadBanner");
        bannerColor = color;
    }
    void LoadMrec() override { calls.emplace_back("LoadMrec"); }
    void LoadCollapsible() override { calls.emplace_back("LoadCollapsible"); }
    void DisplayBanner() override { calls.emplace_back("DisplayBanner"); }
    void HideBanner() override { calls.emplace_back("HideBanner"); }
    void DisplayCollapsible() override { calls.emplace_back("DisplayCollapsible"); }
    void HideCollapsible() override { calls.emplace_back("HideCollapsible"); }
    bool IsMrecShowing() override { return mrecShowing; }
    PositionADS GetCurrentMRecPosition() override { return mrecPosition; }
    void DisplayMRec(PositionADS position) override {
        calls.emplace_back("DisplayMRec");
        // The flag and position follow display and hide, so game code that asks what is showing
        // gets an answer that fits its own earlier calls.
        mrecShowing = true;
        mrecPosition = position;
    }
    void HideMRec() override {
        calls.emplace_back("HideMRec");
        mrecShowing = false;
    }
    float BottomBannerHeight() override { return 0.0f; }
    bool IsBannerClicked() override { return bannerClicked; }
    void ResetBannerClicked() override { bannerClicked = false; }
    void ShowInter(std::string source, std::function<void()> then) override {
        calls.push_back("ShowInter:" + source);
        // Shares its queue with ShowResumeAds, so EndInter ends whichever of the two was asked for
        // first.
        inters.push_back(std::move(then));
    }
    bool IsAvailableInter() override { return true; }
    bool IsAvailableInterResume() override { return interResumeReady; }
    void DontShowResumeAds() override { calls.emplace_back("DontShowResumeAds"); }
    void ShowResumeAds(std::function<void()> then) override {
        calls.emplace_back("ShowResumeAds");
        inters.push_back(std::move(then));
    }
    bool IsAvailableRewarded() override { return true; }
    void ShowReward(std::string type, std::function<void(RewardedState)> action) override {
        calls.push_back("ShowReward:" + type);
        rewards.push_back(std::move(action));
    }

    // Runs the oldest held interstitial continuation.
    void EndInter() {
        // A failed ASSERT leaves only this method; the calling test records the failure and
        // carries on.
        ASSERT_FALSE(inters.empty()) << "no interstitial is held";
        // Taken out of the queue before it runs, because the continuation may ask for another
        // advert. That would append to the same vector and could move its elements while one of
        // them is executing.
        auto then = std::move(inters.front());
        inters.erase(inters.begin());
        // An interstitial may be asked for without a continuation, and calling an empty
        // std::function throws.
        if (then) then();
    }
    // Answers the oldest held rewarded request.
    void AnswerReward(RewardedState state) {
        ASSERT_FALSE(rewards.empty()) << "no rewarded request is held";
        auto action = std::move(rewards.front());
        rewards.erase(rewards.begin());
        action(state);
    }
    // Compares whole entries, so an interstitial or video is found only with its source:
    // "ShowInter:GameWin" counts, a bare "ShowInter" gives 0.
    std::size_t Count(const std::string& call) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c == call ? 1U : 0U;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<std::function<void()>> inters;
    std::vector<std::function<void(RewardedState)>> rewards;
    // Starts different from the transparent black the game manager passes, so a test can tell that
    // the color was really handed over.
    AdsColor bannerColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool mrecShowing = false;
    PositionADS mrecPosition = PositionADS::CenterLeft;
    bool bannerClicked = false;
    bool interResumeReady = true;
};

}  // namespace template_test
