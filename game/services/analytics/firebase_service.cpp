/*
 * Runs the start-up as a chain of asynchronous SDK calls, each begun from the callback of the one
 * before once that succeeded. Two flags record how far the chain got: tracking is switched on
 * first, availability last. LogEvent looks only at the tracking flag, so it may be called at any
 * moment, before, during or after the chain.
 */
#include "game/services/analytics/firebase_service.h"

#include <string>

#include "engine/kernel/log.h"
#include "game/core/game_logger.h"
#include "game/services/analytics/remote_config_setting.h"

namespace MainGame::Services::FirebaseService {

namespace {

using Utils::GameLogger;

// A faulted platform task ends the start-up; the fault goes to the platform's error log.
void ReportFault(std::string_view step, const std::string& fault) {
    engine::log::Error("FirebaseService: " + std::string(step) + " failed (" + fault + "); the start-up stops here");
}

}  // namespace

// Both SDK pointers are borrowed and may be null; when set, they must outlive the service, which
// keeps using them after start-up.
FirebaseService::FirebaseService(engine::GameObject& owner, sdk::AnalyticsSdk* analytics,
                                 sdk::RemoteConfigSdk* remoteConfig)
    : Utils::Singleton<FirebaseService>(owner), analytics_(analytics), remoteConfig_(remoteConfig) {}

void FirebaseService::Initial() {
    instance = InstancePrivate.As<Interfaces::IFirebaseService>();
    InitializeFirebaseAndStart();
}

// Loads the asset anew on each call, so the result can differ from shippedDefaults_, the copy
// taken at start-up.
RemoteConfigDefaultMap FirebaseService::RemoteConfigDefaults() const {
    return BuildRemoteConfigDefaults(Constants::RemoteConfigSetting::Load(engine()));
}

void FirebaseService::InitializeFirebaseAndStart() {
    if (analytics_ == nullptr || remoteConfig_ == nullptr) {
        GameLogger::LogError("Could not resolve all Firebase dependencies: no analytics or remote-configuration SDK");
        return;
    }
    // Filled before the install is requested, so ShippedDefault can already answer while the store
    // is still working.
    shippedDefaults_ = ToSdkDefaults(RemoteConfigDefaults());
    // Results may arrive after this object is gone; the handle tells.
    remoteConfig_->SetDefaults(shippedDefaults_,
                               [self = engine::MakeHandle(*this)](const sdk::TaskResult<>& result) {
                                   FirebaseService* service = self.get();
                                   if (service == nullptr) return;
                                   if (result.faulted()) return ReportFault("installing the remote defaults", result.fault());
                                   service->CheckDependencies();
                               });
}

// The pointer leads into shippedDefaults_ and dangles once that list is refilled or the service is
// destroyed.
const sdk::ConfigDefault* FirebaseService::ShippedDefault(std::string_view key) const {
    // The first of a repeated key wins, as in the store.
    for (const auto& [name, value] : shippedDefaults_)
        if (name == key) return &value;
    return nullptr;
}

void FirebaseService::CheckDependencies() {
    analytics_->CheckAndFixDependencies(
        [self = engine::MakeHandle(*this)](const sdk::TaskResult<sdk::DependencyStatus>& result) {
            FirebaseService* service = self.get();
            if (service == nullptr) return;
            if (result.faulted()) return ReportFault("the dependency check", result.fault());
            // The status is read only after the fault check above: a check that completed can
            // still report an unusable platform.
            if (result.value() != sdk::DependencyStatus::Available) {
                GameLogger::LogError("Could not resolve all Firebase dependencies: " +
                                     std::string(sdk::DependencyStatusName(result.value())));
                return;
            }
            GameLogger::Log("Resolve all firebase dependencies");
            service->analytics_->SetCollectionEnabled(true);
            // Stays true if the fetch then faults: events keep flowing while IsAvailable remains
            // false.
            service->isTrackingAvailable = true;
            service->FetchAndActivate();
        });
}

void FirebaseService::FetchAndActivate() {
    remoteConfig_->FetchAndActivate([self = engine::MakeHandle(*this)](const sdk::TaskResult<bool>& result) {
        FirebaseService* service = self.get();
        if (service == nullptr) return;
        if (result.faulted()) return ReportFault("fetching the remote values", result.fault());
        // Whether anything new was activated does not matter: the values are as fresh as they get.
        service->isAvailable = true;
    });
}

void FirebaseService::LogEvent(std::string_view nameEvent, const EventParams& eventParams) {
    GameLogger::Log("Tracking event " + std::string(nameEvent));
    // Also guards against a null analytics_, since the flag is set only after the start-up's null
    // check has passed.
    if (!isTrackingAvailable) {
        GameLogger::LogWarning("Cannot post tracking event " + std::string(nameEvent));
        return;
    }
    // Tests the caller's list, not the converted one: {"source"} has size 1, gives 1 / 2 = 0
    // pairs, and still takes the call with a parameter list below.
    if (eventParams.empty()) {
        analytics_->LogEvent(nameEvent);
        return;
    }
    // Sent even when every pair was dropped: an empty list is not the name-only form.
    analytics_->LogEvent(nameEvent, ToAnalyticsParameters(nameEvent, eventParams));
}

}  // namespace MainGame::Services::FirebaseService
