#pragma once
// The remote-configuration keys of the game. The texts are the keys the remote side knows, typos
// included; FirebaseService installs their defaults in the order listed here.

#include <array>
#include <string_view>

namespace MainGame::Constants {

class ConfigConstants {
public:
    ConfigConstants() = delete;

    static constexpr std::string_view KeyBannerEnabled = "banner_enabled";
    static constexpr std::string_view KeyCollapsibleBannerEnabled = "show_collap_ad";
    static constexpr std::string_view KeyMRecEnabled = "show_mrec_max";
    static constexpr std::string_view KeyIntersEnabled = "inters_enabled";
    static constexpr std::string_view KeyRewardedEnabled = "rewarded_enabled";
    static constexpr std::string_view KeyResumeAdsEnabled = "resume_ads";
    static constexpr std::string_view KeyAdsInterval = "ads_interval";
    static constexpr std::string_view KeyCollapsibleBannerReloadTime = "collapsible_reload_time";
    static constexpr std::string_view KeyMinFPSInters = "min_fps_inters";
    static constexpr std::string_view KeyRatingPopup = "rating_popup";
    static constexpr std::string_view KeyShowOpenAdsAdmob = "show_open_ads";
    static constexpr std::string_view KeyShowOpenAdsAdmobFirstOpen = "show_open_ads_first_open";
    static constexpr std::string_view KeyRemindNotificationEnabled = "remind_notification";
    static constexpr std::string_view KeyLevelShowAds = "level_show_Ads";
    static constexpr std::string_view KeyShowOpenAdsResume = "show_open_ads_resume";
    static constexpr std::string_view KeyListInterstitialId = "list_interstitial_id";
    static constexpr std::string_view KeyListRewardedId = "list_rewarded_id";

    // Every fixed key, in the order of the defaults map; the asset's free keys must differ from
    // all of them.
    static constexpr std::array<std::string_view, 17> FixedKeys{
        KeyBannerEnabled,           KeyCollapsibleBannerEnabled, KeyMRecEnabled,
        KeyIntersEnabled,           KeyRewardedEnabled,          KeyResumeAdsEnabled,
        KeyAdsInterval,             KeyCollapsibleBannerReloadTime, KeyMinFPSInters,
        KeyRatingPopup,             KeyShowOpenAdsAdmob,         KeyShowOpenAdsAdmobFirstOpen,
        KeyRemindNotificationEnabled, KeyLevelShowAds,           KeyShowOpenAdsResume,
        KeyListInterstitialId,      KeyListRewardedId,
    };
};

}  // namespace MainGame::Constants
