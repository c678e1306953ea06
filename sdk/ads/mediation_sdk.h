#pragma once
// What the game asks of the advert mediation SDK: the consent flags, initialisation, interstitial
// and rewarded adverts by unit (ready, load, show), and the banner and medium-rectangle views
// (create, load, show, hide, position, background colour). Every answer arrives later on the main
// loop through the listener of its format, never inside the call.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/common/enum_names.h"

namespace sdk {

// The SDK's error codes, sent by name.
enum class MediationErrorCode : std::uint8_t {
    NoFill,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    AdLoadFailed,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    AdDisplayFailed,
    Unspecified,
};

inline constexpr EnumNames<MediationErrorCode, 9> kMediationErrorNames{{
    {MediationErrorCode::NoFill, "NoFill"},
    {MediationErrorCode::NetworkError, "NetworkError"},
    {MediationErrorCode::NetworkTimeout, "NetworkTimeout"},
    {MediationErrorCode::NoNetwork, "NoNetwork"},
    {MediationErrorCode::AdLoadFailed, "AdLoadFailed"},
    {MediationErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {MediationErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
    {MediationErrorCode::AdDisplayFailed, "AdDisplayFailed"},
    {MediationErrorCode::Unspecified, "Unspecified"},
}};
constexpr std::string_view MediationErrorName(MediationErrorCode code) { return NameIn(kMediationErrorNames, code); }

// Anchor of a banner or medium rectangle; the game's own positions have the same values.
enum class AdViewPosition : std::uint8_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

inline constexpr EnumNames<AdViewPosition, 9> kAdViewPositionNames{{
    {AdViewPosition::TopLeft, "TopLeft"},
    {AdViewPosition::TopCenter, "TopCenter"},
    {AdViewPosition::TopRight, "TopRight"},
    {AdViewPosition::Centered, "Centered"},
    {AdViewPosition::CenterLeft, "CenterLeft"},
    {AdViewPosition::CenterRight, "CenterRight"},
    {AdViewPosition::BottomLeft, "BottomLeft"},
    {AdViewPosition::BottomCenter, "BottomCenter"},
    {AdViewPosition::BottomRight, "BottomRight"},
}};

// Red, green, blue, alpha in 0..1.
struct AdColor {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 0.0F;
    bool operator==(const AdColor&) const = default;
};

// What the SDK tells about one advert.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    // The SDK's format text: "INTER", "REWARDED", "BANNER" or "MREC".
    std::string adFormat;
    // Revenue of the impression in US dollars.
    double revenue = 0.0;
    // Which show call this advert answers: the SDK numbers its full-screen show calls from 1; 0
    // for a load or a view.
    std::uint64_t showNumber = 0;
};

struct MediationErrorInfo {
    MediationErrorCode code = MediationErrorCode::Unspecified;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

// One listener per full-screen format; a callback left empty is not wanted.
struct FullScreenAdListener {
    std::function<void(const std::string& unit, const MediationAdInfo&)> onLoaded;
    std::function<void(const std::string& unit, const MediationErrorInfo&)> onLoadFailed;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onDisplayed;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onClicked;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onHidden;
    std::function<void(const std::string& unit, const MediationErrorInfo&, const MediationAdInfo&)> onDisplayFailed;
    // May come with no information.
    std::function<void(const std::string& unit, const std::optional<MediationAdInfo>&)> onRevenuePaid;
    // Rewarded adverts only; before or after onHidden, as the network decides.
    std::function<void(const std::string& unit, const MediationReward&, const MediationAdInfo&)> onRewardReceived;
};

struct AdViewListener {
    std::function<void(const std::string& unit, const MediationAdInfo&)> onLoaded;
    std::function<void(const std::string& unit, const MediationErrorInfo&)> onLoadFailed;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onClicked;
    std::function<void(const std::string& unit, const std::optional<MediationAdInfo>&)> onRevenuePaid;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onExpanded;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onCollapsed;
};

enum class FullScreenFormat : std::uint8_t { Interstitial, Rewarded };
enum class AdViewFormat : std::uint8_t { Banner, MRec };

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // `onInitialised` runs on the main loop once the SDK has started (or never).
    virtual void InitializeSdk(std::function<void()> onInitialised) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void SetListener(FullScreenFormat format, FullScreenAdListener listener) = 0;
    virtual bool IsReady(FullScreenFormat format, std::string_view unit) const = 0;
    virtual void Load(FullScreenFormat format, std::string_view unit) = 0;
    // The number of this show call (from 1), which the advert's callbacks carry.
    virtual std::uint64_t Show(FullScreenFormat format, std::string_view unit) = 0;

    virtual void SetListener(AdViewFormat format, AdViewListener listener) = 0;
    // Creating a view again replaces the unit's old one.
    virtual void CreateAdView(AdViewFormat format, std::string_view unit, AdViewPosition position) = 0;
    virtual void SetAdViewExtraParameter(AdViewFormat format, std::string_view unit, std::string_view key,
                                         std::string_view value) = 0;
    virtual void SetAdViewBackgroundColor(AdViewFormat format, std::string_view unit, const AdColor& color) = 0;
    virtual void LoadAdView(AdViewFormat format, std::string_view unit) = 0;
    virtual void ShowAdView(AdViewFormat format, std::string_view unit) = 0;
    virtual void HideAdView(AdViewFormat format, std::string_view unit) = 0;
    virtual void UpdateAdViewPosition(AdViewFormat format, std::string_view unit, AdViewPosition position) = 0;
};

}  // namespace sdk
