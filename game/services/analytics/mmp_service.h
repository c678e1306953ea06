#pragma once
// The gateway to the attribution SDK. When it wins its holder it publishes itself into `instance`,
// reads the developer key and the other platform's app id from SDKConfigSetting, initialises the
// SDK with them and starts it. The key is a credential and is never logged: a key that is empty or
// not 22 letters and digits leaves the SDK uninitialised (one error line giving its length), and
// events and revenue are then dropped. So they are when the app gave no SDK.

#include "engine/kernel/handle.h"
#include "game/core/singleton.h"
#include "game/services/analytics/mmp_service_interface.h"
#include "sdk/attribution/attribution_sdk.h"

namespace MainGame::Services::Manager {

class MMPService : public Utils::Singleton<MMPService>, public Interfaces::IMMPService {
public:
    using AdsMediation = Interfaces::IMMPService::AdsMediation;
    using AdsFormat = Interfaces::IMMPService::AdsFormat;

    // The published service; reads as empty before it exists and after it is gone.
    static inline engine::Handle<Interfaces::IMMPService> instance;

    MMPService(engine::GameObject& owner, sdk::AttributionSdk* attribution);

    void Initial() override;
    void LogEvent(std::string_view eventName, const EventParams& eventParams) override;
    void LogAdRevenue(std::string_view monetizationNetwork, AdsMediation mediationNetwork, double eventRevenue,
                      std::string_view revenueCurrency, AdsFormat adsFormat, std::string_view adUnitName,
                      const TextMap& additionalParameters) override;

    // The SDK's own numbering: ApplovinMax and IronSource as such, anything else GoogleAdMob.
    static sdk::MediationNetwork ToMediationNetwork(AdsMediation mediation);

private:
    bool IsInitialised() const { return attribution_ != nullptr && attribution_->IsInitialised(); }

    sdk::AttributionSdk* attribution_;
};

}  // namespace MainGame::Services::Manager
