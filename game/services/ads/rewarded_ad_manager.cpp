/*
 * Plays one rewarded advert at a time and turns the SDK's separate callbacks into one state for
 * the caller. ShowRewarded puts the request in current_ and starts the show; the grant and close
 * callbacks find it through CurrentFor and mark it; after the close CheckReward polls for the
 * grant. An accepted request ends in Deliver, which empties current_ before it runs the action, so
 * the action may ask for the next advert straight away.
 */
#include "game/services/ads/rewarded_ad_manager.h"

#include <utility>

#include "game/core/game_logger.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_managers.h"
#include "game/services/analytics/config_constants.h"

namespace MainGame::Services::AdsService::Manager {

using Constants::ConfigConstants;
using Utils::GameLogger;
using Utils::ToolUtils;

namespace {
constexpr double kRewardCheckSeconds = 0.1;
constexpr int kRewardChecks = 20;
}  // namespace

RewardedAdManager& RewardedAdManager::Instance() { return AdManagers::Current().Rewarded(); }

RewardedAdManager::RewardedAdManager(AdManagers& owner)
    : AdManager(owner),
      waterfall_(
          sdk::FullScreenFormat::Rewarded, ReadUnitList(ConfigConstants::KeyListRewardedId, "Rewarded"), "Rewarded",
          [this](std::function<void()> action, double seconds) { return Delay(std::move(action), seconds); },
          [this](engine::RoutineHandle& handle) { StopDelay(handle); }) {
    sdk::MediationSdk* mediation = sdk();
    if (mediation == nullptr) return;
    sdk::FullScreenAdListener listener;
    listener.onLoaded = [this](const std::string& unit, const sdk::MediationAdInfo& info) {
        GameLogger::Log("Rewarded ad " + unit + " available");
        waterfall_.OnLoaded();
        eventTrackingService.RewardReady(info.networkName);
    };
    listener.onLoadFailed = [this](const std::string& unit, const sdk::MediationErrorInfo& error) {
        const std::string code(sdk::MediationErrorName(error.code));
        GameLogger::Log("Rewarded ad " + unit + " load failed with code " + code + " and message " + error.message);
        waterfall_.OnLoadFailed(sdk(), unit, [&] { eventTrackingService.RewardedLoadFailed(code, error.message); });
    };
    listener.onDisplayed = [this](const std::string& unit, const sdk::MediationAdInfo& info) {
        GameLogger::Log("Rewarded ad " + unit + " video opened");
        // The log line is written for any advert, the event only for the one the current request
        // has shown.
        if (Request* request = CurrentFor(info)) eventTrackingService.RewardShow(request->type, info.networkName);
    };
    listener.onClicked = [this](const std::string& unit, const sdk::MediationAdInfo& info) {
        GameLogger::Log("Rewarded ad " + unit + " clicked");
        if (Request* request = CurrentFor(info)) eventTrackingService.RewardClick(request->type, info.networkName);
    };
    listener.onRewardReceived = [this](const std::string& unit, const sdk::MediationReward&,
                                       const sdk::MediationAdInfo& info) {
        GameLogger::Log("Rewarded ad " + unit + " rewarded");
        Request* request = CurrentFor(info);
        if (request == nullptr) return;
        // The grant alone answers nobody: Completed is delivered by CheckReward, which starts at
        // the close.
        request->granted = true;
        eventTrackingService.RewardComplete(request->type, info.networkName);
    };
    listener.onHidden = [this](const std::string& unit, const sdk::MediationAdInfo& info) {
        GameLogger::Log("Rewarded ad " + unit + " closed");
        Request* request = CurrentFor(info);
        // The request stays in current_ while the grant is polled for, so a repeated close would
        // still match it; closed stops a second load and a second chain of checks.
        if (request == nullptr || request->closed) return;
        request->closed = true;
        LoadRewardedAd(0);
        CheckReward(request->id, 0);
    };
    listener.onDisplayFailed = [this](const std::string& unit, const sdk::MediationErrorInfo& error,
                                      const sdk::MediationAdInfo& info) {
        const std::string code(sdk::MediationErrorName(error.code));
        GameLogger::Log("Rewarded ad " + unit + " show failed with error " + code + " and message " + error.message);
        Request* request = CurrentFor(info);
        // After a close the answer belongs to CheckReward, so a failure reported then is ignored.
        if (request == nullptr || request->closed) return;
        // Sent before Deliver, which destroys the request this pointer refers to.
        eventTrackingService.RewardShowFail(request->type, code, info.networkName);
        Deliver(RewardedState::NotAvailable);
        LoadRewardedAd(0);
    };
    listener.onRevenuePaid = [this](const std::string&, const std::optional<sdk::MediationAdInfo>& info) {
        eventTrackingService.AdRevenuePaidEvent(info);
    };
    mediation->SetListener(sdk::FullScreenFormat::Rewarded, std::move(listener));
}

RewardedAdManager::~RewardedAdManager() {
    // The listener's lambdas hold this, so they must be gone from the SDK before the manager is.
    if (sdk::MediationSdk* mediation = sdk()) mediation->SetListener(sdk::FullScreenFormat::Rewarded, {});
}

sdk::MediationSdk* RewardedAdManager::sdk() const { return owner_.sdks().mediation; }

void RewardedAdManager::LoadRewardedAd(int index) {
    // With the switch off nothing is loaded, including the reloads after a close or a failed
    // display.
    if (!IsEnableRewardAds()) return;
    waterfall_.Load(sdk(), index);
}

std::optional<std::string> RewardedAdManager::ReadyAdUnitId() const { return waterfall_.ReadyAdUnitId(sdk()); }

// A show number of 0 marks a request that has not been shown, so no callback can match it. The
// pointer belongs to current_ and must not be used after Deliver.
RewardedAdManager::Request* RewardedAdManager::CurrentFor(const sdk::MediationAdInfo& info) {
    if (!current_ || current_->showNumber == 0 || current_->showNumber != info.showNumber) return nullptr;
    return current_.get();
}

void RewardedAdManager::ShowRewarded(RewardedAction rewardedAction, std::string type) {
    if (current_) {
        // Another request is under way: this one cannot show, and that one is left alone.
        GameLogger::Log("Rewarded request '" + type + "' while '" + current_->type + "' is under way: not available");
        // The refused action runs from the argument and is not stored, so the request under way
        // keeps its own.
        if (rewardedAction) rewardedAction(RewardedState::NotAvailable);
        return;
    }
    auto request = std::make_unique<Request>();
    request->id = ++requestCount_;
    request->action = std::move(rewardedAction);
    request->type = std::move(type);
    current_ = std::move(request);
    const std::string rewardedType = current_->type;
    // With the switch off there is no event and no load; the request goes straight to Deliver.
    if (IsEnableRewardAds()) {
        eventTrackingService.RewardClickToShow(rewardedType);
        // Read once, so that the decision and the reported reason agree. A ready unit is not
        // enough: offline, the request is still refused, with NoInternet as the reason.
        const bool online = ToolUtils::IsInternetAvailable();
        const std::optional<std::string> unit = ReadyAdUnitId();
        if (online && unit) {
            // Raised before the show call and lowered in Deliver, so the interstitial's gates stay
            // shut until the caller has its answer.
            isShowingAds_ = true;
            current_->showNumber = sdk()->Show(sdk::FullScreenFormat::Rewarded, *unit);
            return;
        }
        LoadRewardedAd(0);
        eventTrackingService.RewardNotReady(rewardedType, online ? AdsFailReason::NoFills : AdsFailReason::NoInternet);
    }
    Deliver(RewardedState::NotAvailable);
}

// Each check schedules the next, with count as the number of checks already made. The first comes
// 0.1 s after the close, even if the grant is already there.
void RewardedAdManager::CheckReward(std::uint64_t request, int count) {
    Delay(
        [this, request, count] {
            // The request has been answered meanwhile, or a newer one has taken its place; the
            // chain ends without touching it.
            if (!current_ || current_->id != request) return;
            if (current_->granted) {
                Deliver(RewardedState::Completed);
                return;
            }
            // The grant is tested first, so one that arrives just before the last check still
            // counts. With 20 checks, count 18 schedules another and count 19 gives up, about 2 s
            // after the close.
            if (count + 1 >= kRewardChecks) {
                RewardedAdSkipped();
                return;
            }
            CheckReward(request, count + 1);
        },
        kRewardCheckSeconds);
}

void RewardedAdManager::RewardedAdSkipped() {
    // Copied first: Deliver destroys the request, and its action may already have put another one
    // in current_.
    const std::string type = current_ ? current_->type : std::string();
    Deliver(RewardedState::Skip);
    eventTrackingService.RewardSkip(type);
}

void RewardedAdManager::Deliver(RewardedState state) {
    // Held in a local so that the action stays alive while it runs, even if it starts a new
    // request that fills current_. With no request there is nothing to deliver.
    std::unique_ptr<Request> request = std::move(current_);
    current_.reset();
    if (!request) return;
    if (request->action) request->action(state);
    // The action may have started the next request, which keeps the flag.
    if (!current_) isShowingAds_ = false;
}

}  // namespace MainGame::Services::AdsService::Manager
