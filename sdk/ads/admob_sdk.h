#pragma once
// What the game asks of the second advert SDK: the app-open advert (load with a completion,
// can-show, show, destroy; paid, closed and failed events), banner views (load with request
// extras, show, hide, destroy; loaded, failed, clicked and paid events) and the consent
// information with its form. Answers arrive later on the main loop, never inside the call.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/ads/mediation_sdk.h"

namespace sdk {

struct AdmobError {
    int code = 0;
    std::string message;
};

// A paid impression: the value in millionths of the currency.
struct AdmobAdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

// The network adapter that served an advert.
struct AdapterResponseInfo {
    std::string adSourceName;
    std::string adSourceId;
};

struct AdmobResponseInfo {
    std::string responseId;
    std::optional<AdapterResponseInfo> loadedAdapter;
};

struct AdmobRequest {
    std::map<std::string, std::string, std::less<>> extras;
};

class AppOpenAd {
public:
    struct Events {
        std::function<void(const AdmobAdValue&)> onPaid;
        std::function<void()> onClosed;
        std::function<void(const AdmobError&)> onFailedToShow;
    };

    virtual ~AppOpenAd() = default;
    virtual bool CanShowAd() const = 0;
    // Replaces the events given before.
    virtual void SetEvents(Events events) = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    // Absent when the network gave none.
    virtual std::optional<AdmobResponseInfo> GetResponseInfo() const = 0;
};

enum class BannerViewSize : std::uint8_t { AnchoredAdaptiveFullWidth, MediumRectangle };

class BannerView {
public:
    struct Events {
        std::function<void()> onLoaded;
        std::function<void(const AdmobError&)> onLoadFailed;
        std::function<void()> onClicked;
        std::function<void(const AdmobAdValue&)> onPaid;
    };

    virtual ~BannerView() = default;
    virtual void SetEvents(Events events) = 0;
    // A loaded view shows itself.
    virtual void LoadAd(const AdmobRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual std::optional<AdmobResponseInfo> GetResponseInfo() const = 0;
};

enum class ConsentStatus : std::uint8_t { Unknown, NotRequired, Required, Obtained };

inline constexpr EnumNames<ConsentStatus, 4> kConsentStatusNames{{
    {ConsentStatus::Unknown, "Unknown"},
    {ConsentStatus::NotRequired, "NotRequired"},
    {ConsentStatus::Required, "Required"},
    {ConsentStatus::Obtained, "Obtained"},
}};

// What the person answered in the consent form (or the defaults where no form was needed).
struct ConsentAnswer {
    bool personalisedAds = true;
    bool doNotSell = false;
};

class AdmobSdk {
public:
    using AppOpenCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdmobError> error)>;
    using ConsentCallback = std::function<void(std::optional<AdmobError> error)>;

    virtual ~AdmobSdk() = default;

    // Either an advert or an error, or (a fault of the SDK) neither.
    virtual void LoadAppOpenAd(std::string_view unit, const AdmobRequest& request, AppOpenCompletion done) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(std::string_view unit, BannerViewSize size,
                                                         AdViewPosition position) = 0;

    virtual void RequestConsentInfoUpdate(ConsentCallback done) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    // Shows the form when the status is Required; `done` runs when it is dismissed (or at once,
    // on the main loop, when no form was needed).
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback done) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentAnswer GetConsentAnswer() const = 0;
};

}  // namespace sdk
