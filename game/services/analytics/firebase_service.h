#pragma once
// The gateway to analytics and the owner of the remote configuration's start-up. When it wins its
// holder it publishes itself into `instance` and starts, without anyone waiting:
//  1. build the defaults map from the asset "RemoteConfigSetting" and install it;
//  2. check the platform's dependencies: any status but available logs
//     "Could not resolve all Firebase dependencies: <status>" and ends the start-up, analytics off
//     for the run; available switches collection on and events are sent from then on;
//  3. fetch and activate the remote values; whatever the fetch answers, the service is available.
// A step whose task faults ends the start-up where it stands, with an error line; nothing reaches
// the callers. Remote values are not kept here: readers ask RemoteConfigValues at the moment of
// use. Events logged while tracking is off are dropped (no queue, no retry).
//
// The SDKs are handed in by the app (service_templates.h); a missing one counts as a platform
// whose dependencies cannot be resolved.

#include "engine/kernel/handle.h"
#include "game/core/singleton.h"
#include "game/services/analytics/firebase_service_interface.h"
#include "game/services/analytics/remote_config_defaults.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/remote_config_sdk.h"

namespace MainGame::Services::FirebaseService {

class FirebaseService : public Utils::Singleton<FirebaseService>, public Interfaces::IFirebaseService {
public:
    // The published service; reads as empty before it exists and after it is gone.
    static inline engine::Handle<Interfaces::IFirebaseService> instance;

    FirebaseService(engine::GameObject& owner, sdk::AnalyticsSdk* analytics, sdk::RemoteConfigSdk* remoteConfig);

    void Initial() override;
    void LogEvent(std::string_view nameEvent, const EventParams& eventParams) override;
    bool IsAvailable() const override { return isAvailable; }

    void InitializeFirebaseAndStart();
    // The defaults map of the asset as it is now.
    RemoteConfigDefaultMap RemoteConfigDefaults() const;

    bool IsTrackingAvailable() const { return isTrackingAvailable; }
    // Where the remote values are read; null when the app gave none.
    sdk::RemoteConfigSdk* remoteConfig() const { return remoteConfig_; }
    // The shipped default handed to the store for the key, or null. The store only knows its
    // defaults once their install completes; until then readers fall back on these.
    const sdk::ConfigDefault* ShippedDefault(std::string_view key) const;

private:
    void CheckDependencies();
    void FetchAndActivate();

    sdk::AnalyticsSdk* analytics_;
    sdk::RemoteConfigSdk* remoteConfig_;
    sdk::ConfigDefaults shippedDefaults_;
    bool isAvailable = false;
    bool isTrackingAvailable = false;
};

}  // namespace MainGame::Services::FirebaseService
