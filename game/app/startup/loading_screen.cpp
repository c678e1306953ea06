/*
 * Takes the game from launch to its menu scene in two stages: a consent step driven by SDK
 * callbacks, then one coroutine that loads the scene. Initial opens the consent step; an answer,
 * an error, a time-out or the lack of a consent service leads to UmpSuccess, which starts LoadSync
 * the first time only. consentRound_ ties callbacks and time-outs to the step that asked. LoadSync
 * writes the bar's target to _value, and Update moves the slider toward it frame by frame.
 */
#include "game/app/startup/loading_screen.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline.h"
#include "game/app/tracking/game_tracking.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_managers.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/open_ads_manager.h"
#include "game/services/analytics/firebase_service.h"

namespace MainGame::UI {

namespace {
using Services::AdsService::AdService;
using Services::AdsService::Manager::AdManagers;
using Services::AdsService::Manager::OpenAdsManager;
using Services::AdsService::Manager::OpenAdsState;
using Services::AdsService::Manager::PositionADS;
}  // namespace

LoadingScreen::LoadingScreen(engine::GameObject& owner, std::string menuScene,
                             engine::Handle<engine::GameObject> screen, engine::Handle<engine::Slider> loadingSlider)
    : Singleton(owner), menuScene_(std::move(menuScene)), screen_(std::move(screen)),
      loadingSlider_(std::move(loadingSlider)) {}

void LoadingScreen::Initial() { InitUmp(); }

void LoadingScreen::Start() {
    Note("loading_start");
    Game01::Scripts::Manager::GameTracking::Global().LoadingStart();
}

void LoadingScreen::Note(std::string_view step) const {
    nlohmann::json fields;
    fields["event"] = step;
    engine().timeline().Record("startup", std::move(fields));
}

void LoadingScreen::Update() {
    engine::Slider* slider = loadingSlider_.get();
    if (slider == nullptr) return;
    // Covers a share of the remaining gap: a 0.02 s frame gives 0.02 x 5 = 0.1, so a bar at 0 with
    // target 0.9 moves to 0.09. The clamp makes a frame of 0.2 s or longer land on the target
    // instead of passing it.
    const float step = std::clamp(engine().time().deltaTime() * kBarSpeed, 0.0f, 1.0f);
    slider->SetValueWithoutNotify(slider->value() + (_value - slider->value()) * step);
}

float LoadingScreen::sliderValue() const {
    const engine::Slider* slider = loadingSlider_.get();
    return slider != nullptr ? slider->value() : 0.0f;
}

bool LoadingScreen::IsHidden() const {
    const engine::GameObject* screen = screen_.get();
    return screen == nullptr || !screen->activeSelf();
}

void LoadingScreen::CheckInitUmp() { InitUmp(); }

sdk::AdmobSdk* LoadingScreen::consentService() const { return AdManagers::Current().sdks().admob; }

// ---------------------------------------------------------------- consent

void LoadingScreen::InitUmp() {
    if (consentRound_ != 0) return;
    sdk::AdmobSdk* service = consentService();
    if (service == nullptr) {
        UmpSuccess();
        return;
    }
    // Rounds count up from 1, which leaves 0 to mean that no step is going. If round 1 times out
    // and a later ask opens round 2, a late answer to round 1 matches nothing and is dropped.
    const std::uint64_t round = ++roundsStarted_;
    consentRound_ = round;
    Note("consent_asked");
    // Round and timer are set before the request, so even an answer given inside the call finds
    // its round open and a timer to stop.
    AwaitConsentAnswer(round, kConsentTimeoutSeconds);
    std::weak_ptr<LoadingScreen*> weak = self_;
    service->RequestConsentInfoUpdate([weak, round](std::optional<sdk::AdmobError> error) {
        if (const auto self = weak.lock()) (*self)->OnConsentInfoUpdated(round, error);
    });
}

void LoadingScreen::AwaitConsentAnswer(std::uint64_t round, double seconds) {
    StopRoutine(consentTimeout_);
    // The lambda captures nothing: parameters live in the coroutine's frame, while captures would
    // be gone with the temporary lambda once this statement ends.
    consentTimeout_ = StartRoutine([](LoadingScreen& screen, std::uint64_t waited, double limit) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime{limit};
        if (screen.consentRound_ != waited) co_return;
        screen.Note("consent_timed_out");
        engine::log::Error("Consent: no answer from the consent service in " + std::to_string(static_cast<int>(limit)) +
                           " s; start-up goes on without it");
        screen.OnConsentFormDismissed(waited);
    }(*this, round, seconds));
}

void LoadingScreen::OnConsentInfoUpdated(std::uint64_t round, const std::optional<sdk::AdmobError>& error) {
    if (round != consentRound_) return;
    sdk::AdmobSdk* service = consentService();
    if (error || service == nullptr) {
        OnConsentFormDismissed(round);
        return;
    }
    // Swaps the 10 s timer for one of 120 s under the same round, so the first limit cannot cut
    // the form short.
    AwaitConsentAnswer(round, kConsentFormTimeoutSeconds);
    std::weak_ptr<LoadingScreen*> weak = self_;
    service->LoadAndShowConsentFormIfRequired([weak, round](std::optional<sdk::AdmobError>) {
        if (const auto self = weak.lock()) (*self)->OnConsentFormDismissed(round);
    });
}

void LoadingScreen::OnConsentFormDismissed(std::uint64_t round) {
    if (round != consentRound_) return;
    // Clearing the round first makes a second ending of the same step, such as a late dismissal
    // after the time-out, stop at the check above.
    consentRound_ = 0;
    Note("consent_done");
    StopRoutine(consentTimeout_);
    consentTimeout_ = {};
    UmpSuccess();
}

// ---------------------------------------------------------------- the sequence

void LoadingScreen::UmpSuccess() {
    // A consent step asked for again later updates the consent only; start-up runs once.
    if (sequenceStarted_) return;
    sequenceStarted_ = true;
    Note("adverts_started");
    if (AdService::instance) AdService::instance->InitAdService();
    StartRoutine(LoadSync());
}

bool LoadingScreen::AnalyticsAvailable() {
    const auto& analytics = Services::FirebaseService::FirebaseService::instance;
    return analytics && analytics->IsAvailable();
}

engine::Routine LoadingScreen::LoadSync() {
    ShowScreen(true);
    // Taken before the analytics wait, so that wait (up to 10 x 200 ms = 2 s) counts toward the
    // advert limit.
    const std::int64_t t0 = Services::Utils::ToolUtils::GetCurrentUnixTimestampSeconds();
    for (int count = 0; !AnalyticsAvailable() && count < kAnalyticsWaits; ++count) co_await engine::DelayMs{kWaitMillis};

    Note("app_open_requested");
    OpenAdsManager& openAds = OpenAdsManager::Instance();
    openAds.LoadAndShowIfAvailable(false, {});

    _value = 0.0f;
    load_ = engine().LoadSceneAsync(menuScene_);
    load_->SetAllowSceneActivation(false);
    for (;;) {
        co_await engine::DelayMs{kWaitMillis};
        // Activation is still held back, so a load that reports done here has failed. The break
        // leads into the same closing steps as a good load, so the screen still goes away.
        if (load_->isDone()) {
            engine::log::Error("Start-up: the scene '" + menuScene_ + "' cannot be loaded; the loading screen closes");
            break;
        }
        _value = load_->progress();
        // Whole seconds compared with >: with t0 = 100 the limit passes when the clock reads 111,
        // between 10 and 11 s later in real time. The load must have reached 0.9 as well, so a
        // slow scene can hold the screen longer.
        const bool waitedEnough =
            Services::Utils::ToolUtils::GetCurrentUnixTimestampSeconds() - t0 > kAdvertLimitSeconds;
        if (_value >= kActivationProgress && (waitedEnough || openAds.openAdsState != OpenAdsState::Loading)) break;
    }

    _value = 1.0f;
    openAds.DontShowOpenAds = true;
    load_->SetAllowSceneActivation(true);
    Note("activate");

    co_await engine::DelayMs{kAfterActivationMillis};
    ShowScreen(false);
    LoadAds();
    Note("loading_end");
    Game01::Scripts::Manager::GameTracking::Global().LoadingEnd();
}

void LoadingScreen::LoadAds() {
    if (!AdService::instance) return;
    AdService::instance->LoadBanner(PositionADS::BottomCenter, {1.0f, 1.0f, 1.0f, 1.0f});
    AdService::instance->LoadInters();
    AdService::instance->LoadReward();
}

void LoadingScreen::ShowScreen(bool shown) {
    if (engine::GameObject* screen = screen_.get()) screen->SetActive(shown);
}

}  // namespace MainGame::UI
