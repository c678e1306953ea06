/*
 * Flattens the shipped settings into an ordered list of keys and default values, then converts
 * that list to the SDK's own type. BuildRemoteConfigDefaults reads an already checked setting and
 * tests nothing itself; ToSdkDefaults keeps the order and the number of entries.
 */
#include "game/services/analytics/remote_config_defaults.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/services/analytics/config_constants.h"
#include "game/services/analytics/remote_config_setting.h"

namespace MainGame::Services::FirebaseService {

using Constants::ConfigConstants;

// RemoteConfigValues::GetStringList parses this same form back into a list.
std::string CompactJsonList(const std::vector<std::string>& texts) { return nlohmann::json(texts).dump(); }

RemoteConfigDefaultMap BuildRemoteConfigDefaults(const Constants::RemoteConfigSetting& setting) {
    // The type of each setting's field picks the variant's alternative: AdsInterval goes in as 64
    // bits, LevelShowAds as 32. Changing a field's type in the setting therefore changes what is
    // boxed here.
    RemoteConfigDefaultMap defaults = {
        {std::string(ConfigConstants::KeyBannerEnabled), setting.BannerEnabled},
        {std::string(ConfigConstants::KeyCollapsibleBannerEnabled), setting.CollapsibleBannerEnabled},
        {std::string(ConfigConstants::KeyMRecEnabled), setting.MRecEnabled},
        {std::string(ConfigConstants::KeyIntersEnabled), setting.IntersEnabled},
        {std::string(ConfigConstants::KeyRewardedEnabled), setting.RewardedEnabled},
        {std::string(ConfigConstants::KeyResumeAdsEnabled), setting.ResumeAdsEnabled},
        {std::string(ConfigConstants::KeyAdsInterval), setting.AdsInterval},
        {std::string(ConfigConstants::KeyCollapsibleBannerReloadTime), setting.CollapsibleBannerReloadTime},
        {std::string(ConfigConstants::KeyMinFPSInters), setting.MinFPSInters},
        {std::string(ConfigConstants::KeyRatingPopup), setting.RatingPopup},
        {std::string(ConfigConstants::KeyShowOpenAdsAdmob), setting.ShowOpenAdsAdmob},
        {std::string(ConfigConstants::KeyShowOpenAdsAdmobFirstOpen), setting.ShowOpenAdsAdmobFirstOpen},
        {std::string(ConfigConstants::KeyRemindNotificationEnabled), setting.EnableRemindNotification},
        {std::string(ConfigConstants::KeyLevelShowAds), setting.LevelShowAds},
        {std::string(ConfigConstants::KeyShowOpenAdsResume), setting.ShowOpenAdsResume},
        {std::string(ConfigConstants::KeyListInterstitialId), CompactJsonList(setting.InterstitialAdIds)},
        {std::string(ConfigConstants::KeyListRewardedId), CompactJsonList(setting.RewardedAdIds)},
    };
    // No search for repeats is made: uniqueness rests on RemoteConfigSetting::FromJson having
    // dropped repeated and fixed keys. A setting filled by hand has to keep that rule itself.
    for (const Constants::Field& field : setting.GameConfig) defaults.emplace_back(field.key, field.value);
    return defaults;
}

sdk::ConfigDefaults ToSdkDefaults(const RemoteConfigDefaultMap& defaults) {
    sdk::ConfigDefaults converted;
    converted.reserve(defaults.size());
    for (const auto& [key, value] : defaults) {
        sdk::ConfigDefault boxed = std::visit(
            [](const auto& held) -> sdk::ConfigDefault {
                // The choice is made at compile time because the lambda is built for every
                // alternative, and the cast would not compile for text. Widening loses nothing;
                // the other types pass through unchanged.
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::int32_t>)
                    return static_cast<std::int64_t>(held);
                else
                    return held;
            },
            value);
        converted.emplace_back(key, std::move(boxed));
    }
    return converted;
}

}  // namespace MainGame::Services::FirebaseService
