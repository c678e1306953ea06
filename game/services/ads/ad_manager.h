#pragma once
// Base of the advert format managers: the remote switches, the preferences, the advert tracking
// and the configuration asset, read when the manager is created, and the SDKs and delays of the
// set the manager belongs to (ad_managers.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/routine.h"
#include "game/core/preference_service.h"
#include "game/core/sdk_config_setting.h"
#include "game/services/ads/ad_tracking_service_interface.h"

namespace MainGame::Services::AdsService::Manager {

class AdManagers;

class AdManager {
public:
    virtual ~AdManager() = default;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The manager's remote switch.
    virtual std::string_view GetKeyRemoteEnable() const = 0;
    // Each reads the remote value at the moment of the call.
    bool IsEnableAds() const;
    bool IsEnableRewardAds() const;
    bool IsEnableResumeAds() const;

protected:
    explicit AdManager(AdManagers& owner);

    // Runs `action` after `seconds` of game time on the facade's object; nothing (with a warning)
    // when the set has no facade to host it. The handle stops it.
    engine::RoutineHandle Delay(std::function<void()> action, double seconds);
    void StopDelay(engine::RoutineHandle& handle);
    // The remote unit list under `key`; an empty or malformed one is an error line and no units.
    static std::vector<std::string> ReadUnitList(std::string_view key, std::string_view formatName);

    AdManagers& owner_;
    PreferenceService preferenceService;
    Tracking::IAdTrackingService& eventTrackingService;
    Constants::SDKConfigSetting sdkConfigSetting;
};

}  // namespace MainGame::Services::AdsService::Manager
