/*
 * Gates adverts on remote-config switches, runs delayed advert steps and reads advert unit lists.
 * Delays run as routines on the component that the owner's host() returns, so starting and
 * stopping one both go through that host. Switches and lists are looked up again on each call; no
 * result is kept here.
 */
#include "game/services/ads/ad_manager.h"

#include <utility>

#include "engine/kernel/log.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_managers.h"
#include "game/services/ads/ad_tracking_service.h"
#include "game/services/analytics/config_constants.h"
#include "game/services/analytics/remote_config_values.h"

namespace MainGame::Services::AdsService::Manager {

using FirebaseService::RemoteConfigValues;

AdManager::AdManager(AdManagers& owner)
    : owner_(owner),
      preferenceService(PreferenceService::Instance()),
      eventTrackingService(Tracking::AdTrackingService::Instance()),
      sdkConfigSetting(Constants::SDKConfigSetting::Load()) {}

bool AdManager::IsEnableAds() const { return RemoteConfigValues::GetBool(GetKeyRemoteEnable()); }
bool AdManager::IsEnableRewardAds() const { return RemoteConfigValues::GetBool(GetKeyRemoteEnable()); }
// Reads its own key, so resume adverts switch independently of GetKeyRemoteEnable().
bool AdManager::IsEnableResumeAds() const {
    return RemoteConfigValues::GetBool(Constants::ConfigConstants::KeyResumeAdsEnabled);
}

// Without a host the action is dropped, not run at once, and the returned handle is empty.
engine::RoutineHandle AdManager::Delay(std::function<void()> action, double seconds) {
    engine::Component* host = owner_.host();
    if (host == nullptr) {
        engine::log::Warning("adverts: no advert service to wait on; a delayed advert step is dropped");
        return {};
    }
    return Utils::ToolUtils::DelayFunction(*host, std::move(action), seconds);
}

// The handle is emptied even when the host is gone, so a second call stops nothing.
void AdManager::StopDelay(engine::RoutineHandle& handle) {
    if (handle && owner_.host() != nullptr) owner_.host()->StopRoutine(handle);
    handle = {};
}

// An empty list is logged as an error but still returned, so callers must handle having no units.
std::vector<std::string> AdManager::ReadUnitList(std::string_view key, std::string_view formatName) {
    std::vector<std::string> units = RemoteConfigValues::GetStringList(key);
    if (units.empty()) {
        engine::log::Error(std::string(formatName) + ": the remote list '" + std::string(key) +
                           "' names no advert unit; no " + std::string(formatName) + " will load");
    }
    return units;
}

}  // namespace MainGame::Services::AdsService::Manager
