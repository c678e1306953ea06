/*
 * Forwards events and ad revenue to the attribution SDK once it has been initialised with a
 * well-formed key. Initial decides this once: with no SDK or a malformed key it returns before
 * initialising, and the object stays published but sends nothing. LogEvent and LogAdRevenue both
 * ask IsInitialised on every call, so callers need not know how the start went.
 */
#include "game/services/analytics/mmp_service.h"

#include <string>

#include "engine/kernel/log.h"
#include "game/core/game_logger.h"
#include "game/core/sdk_config_setting.h"

namespace MainGame::Services::Manager {

using Constants::SDKConfigSetting;
using Utils::GameLogger;

MMPService::MMPService(engine::GameObject& owner, sdk::AttributionSdk* attribution)
    : Utils::Singleton<MMPService>(owner), attribution_(attribution) {}

void MMPService::Initial() {
    // Published before the checks below, so callers reach a service that drops their events
    // instead of finding none.
    instance = InstancePrivate.As<Interfaces::IMMPService>();
    if (attribution_ == nullptr) {
        GameLogger::LogError("MMPService: no attribution SDK was given; attribution events are dropped");
        return;
    }
    const SDKConfigSetting config = SDKConfigSetting::Load(engine());
    // The form is checked before the SDK is touched, so a malformed key never reaches it.
    if (!SDKConfigSetting::IsAttributionKeyForm(config.AppsflyerKey)) {
        // Its length and where it came from, never the key itself.
        GameLogger::LogError("MMPService: the attribution key (" + std::to_string(config.AppsflyerKey.size()) +
                             " characters, from the " + config.appsflyerKeySource +
                             ") is not 22 letters and digits; attribution is not initialised and its events are "
                             "dropped");
        return;
    }
    // Initialising comes first because it hands over the key and the application id that the start
    // relies on. A fault in the start is only logged; it is not retried here.
    attribution_->Initialise(config.AppsflyerKey, config.IOSAppId);
    attribution_->Start([](const sdk::TaskResult<>& result) {
        if (result.faulted()) engine::log::Error("MMPService: starting attribution failed (" + result.fault() + ")");
    });
}

void MMPService::LogEvent(std::string_view eventName, const EventParams& eventParams) {
    GameLogger::Log("Tracking event appsflyer " + std::string(eventName));
    // Converted before the initialisation check, so unusable or repeated keys are reported even in
    // a run where nothing is sent.
    const sdk::TextMap values = ToAttributionValues(eventName, eventParams);
    if (!IsInitialised()) {
        GameLogger::LogWarning("Appsflyer is not initialized");
        return;
    }
    attribution_->SendEvent(eventName, values);
}

sdk::MediationNetwork MMPService::ToMediationNetwork(AdsMediation mediation) {
    // Admob leaves the switch and shares the final return with any value that has no case. A newly
    // added mediation would therefore be reported as AdMob until it gets a case of its own.
    switch (mediation) {
        case AdsMediation::ApplovinMax:
            return sdk::MediationNetwork::ApplovinMax;
        case AdsMediation::IronSource:
            return sdk::MediationNetwork::IronSource;
        case AdsMediation::Admob:
            break;
    }
    return sdk::MediationNetwork::GoogleAdMob;
}

// The ad format and the unit name do not enter the record; they reach the SDK only if the caller
// also puts them into `additionalParameters`.
void MMPService::LogAdRevenue(std::string_view monetizationNetwork, AdsMediation mediationNetwork, double eventRevenue,
                              std::string_view revenueCurrency, AdsFormat /*adsFormat*/,
                              std::string_view /*adUnitName*/, const TextMap& additionalParameters) {
    // Returns without a log line, unlike LogEvent, which warns.
    if (!IsInitialised()) return;
    const sdk::AdRevenueRecord record{std::string(monetizationNetwork), ToMediationNetwork(mediationNetwork),
                                      std::string(revenueCurrency), eventRevenue};
    attribution_->LogAdRevenue(record, additionalParameters);
}

}  // namespace MainGame::Services::Manager
