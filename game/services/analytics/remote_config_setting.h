#pragma once
// The shipped remote-configuration values, from the asset "RemoteConfigSetting": one field per
// fixed key, the two advert unit lists, and GameConfig, free key and text value pairs the remote
// side may carry. JSON shape (every field may be left out; it then keeps the default below):
//
//   { "BannerEnabled": true, "AdsInterval": 30, "LevelShowAds": 0, ...,
//     "InterstitialAdIds": ["unit-a"], "RewardedAdIds": [],
//     "GameConfig": [ { "key": "config_version", "value": "1" } ] }
//
// The asset is checked when it is loaded, and a bad entry never costs more than itself: a field of
// the wrong type keeps its default, a list entry that is not text is left out, and a GameConfig key
// that is empty, repeats an earlier one or repeats a fixed key is reported by name with an error
// line and left out, so that the first value stays and the defaults map can always be built.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace MainGame::Constants {

struct Field {
    std::string key;
    std::string value;

    friend bool operator==(const Field&, const Field&) = default;
};

struct RemoteConfigSetting {
    static constexpr std::string_view AssetName = "RemoteConfigSetting";

    bool BannerEnabled = true;
    bool CollapsibleBannerEnabled = false;
    bool MRecEnabled = false;
    bool IntersEnabled = true;
    bool RewardedEnabled = true;
    bool ResumeAdsEnabled = true;
    std::int64_t AdsInterval = 30;  // seconds
    std::int64_t CollapsibleBannerReloadTime = 30;
    std::int64_t MinFPSInters = 0;  // frames per second
    bool RatingPopup = true;
    bool ShowOpenAdsAdmob = true;
    bool ShowOpenAdsAdmobFirstOpen = false;
    bool EnableRemindNotification = true;
    std::int32_t LevelShowAds = 0;
    bool ShowOpenAdsResume = true;
    std::vector<std::string> InterstitialAdIds;
    std::vector<std::string> RewardedAdIds;
    std::vector<Field> GameConfig;

    // Through `engine`'s resources. A missing or unreadable asset, or one that is not a JSON
    // object, gives an error line and a record of defaults.
    static RemoteConfigSetting Load(engine::Engine& engine);
    // The checks above on an already parsed asset.
    static RemoteConfigSetting FromJson(const nlohmann::json& asset);
};

}  // namespace MainGame::Constants
