/*
 * Sends advert steps and payments out through three small helpers: Firebase() for named events
 * with parameters, Attribution() for events that are a name alone, and Revenue() for money.
 * Parameters form one flat list of alternating keys and values, so order and pairing matter.
 * Pairs() builds that list when all values are text; the payment paths write it by hand because
 * the amount goes in as a double. Admob payments pass through AdmobReport(), which converts the
 * amount first, while mediation payments are sent directly by AdRevenuePaidEvent().
 */
#include "game/services/ads/ad_tracking_service.h"

#include <any>
#include <cctype>
#include <string>

#include "game/services/analytics/firebase_service.h"
#include "game/services/analytics/mmp_service.h"

namespace MainGame::Services::AdsService::Tracking {

namespace {

using Interfaces::IMMPService;

// Copies the text into a std::string, so the parameter does not depend on the caller's buffer. The
// exact type matters too: AdmobReport() looks for a std::string inside the std::any and would not
// find a string_view.
std::any Text(std::string_view text) { return std::string(text); }
// A value left out: its pair is dropped.
std::any Absent() { return {}; }

void Firebase(std::string_view name, const EventParams& params) {
    if (auto* analytics = FirebaseService::FirebaseService::instance.get()) analytics->LogEvent(name, params);
}

void Attribution(std::string_view name) {
    if (auto* attribution = Services::Manager::MMPService::instance.get()) attribution->LogEvent(name, {});
}

// The value is in whole units of the currency, which is fixed to "USD" below, so micro amounts
// must be converted before the call.
void Revenue(std::string_view network, IMMPService::AdsMediation mediation, double value, IMMPService::AdsFormat format,
             std::string_view unit) {
    if (auto* attribution = Services::Manager::MMPService::instance.get())
        attribution->LogAdRevenue(network, mediation, value, "USD", format, unit, {});
}

}  // namespace

IMMPService::AdsFormat AdTrackingService::FormatOfText(std::string_view formatText) {
    std::string lower(formatText);
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first match wins, so the order of the tests matters. "Rewarded_Interstitial" contains
    // both "inter" and "reward" and comes out as Interstitial; "MREC" matches none and falls
    // through to Banner.
    if (lower.find("banner") != std::string::npos) return IMMPService::AdsFormat::Banner;
    if (lower.find("inter") != std::string::npos) return IMMPService::AdsFormat::Interstitial;
    if (lower.find("reward") != std::string::npos) return IMMPService::AdsFormat::Rewarded;
    return IMMPService::AdsFormat::Banner;
}

namespace {

void AdmobReport(const std::optional<sdk::AdmobAdValue>& adValue, std::string_view adType, std::any adSource,
                 std::any adUnit) {
    // Without a value neither the event nor the revenue record is sent.
    if (!adValue) return;
    // The SDK counts in millionths: 2500 micros become 0.0025.
    const double value = static_cast<double>(adValue->valueMicros) / 1'000'000.0;
    // adSource and adUnit are copied into the list rather than moved, because adUnit is read again
    // below. An empty std::any here marks a pair to leave out.
    Firebase("ad_impression", {std::string("ad_platform"), Text("Admob"), std::string("ad_source"), adSource,
                               std::string("ad_unit_name"), adUnit, std::string("ad_format"), Text(adType),
                               std::string("currency"), Text("USD"), std::string("value"), value});
    // The pointer form of any_cast returns null instead of throwing when the unit is absent; the
    // revenue record then gets an empty unit. The view passed on points into adUnit, which lives
    // until this function returns.
    const std::string* unit = std::any_cast<std::string>(&adUnit);
    Revenue("Admob", IMMPService::AdsMediation::Admob, value, IMMPService::AdsFormat::Banner,
            unit != nullptr ? std::string_view(*unit) : std::string_view());
}

// The loaded adapter's source name and identifier; left out when the SDK gave none.
void AdmobReport(const std::optional<sdk::AdmobAdValue>& adValue, std::string_view adType,
                 const std::optional<sdk::AdmobResponseInfo>& responseInfo) {
    // Both the response and its adapter may be missing, and either case gives null. The pointer
    // refers into the caller's responseInfo and is used only during this call.
    const sdk::AdapterResponseInfo* adapter =
        responseInfo && responseInfo->loadedAdapter ? &*responseInfo->loadedAdapter : nullptr;
    // With four arguments this picks the overload above, so it does not call itself.
    AdmobReport(adValue, adType, adapter != nullptr ? Text(adapter->adSourceName) : Absent(),
                adapter != nullptr ? Text(adapter->adSourceId) : Absent());
}

// Flattens the pairs into the alternating list: {"source", "Resume"}, {"reason", "x"} becomes the
// four entries "source", "Resume", "reason", "x". Keys and values are copied, so views of
// temporaries may be passed.
EventParams Pairs(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    EventParams params;
    for (const auto& [key, value] : pairs) {
        params.emplace_back(std::string(key));
        params.emplace_back(std::string(value));
    }
    return params;
}

}  // namespace

IAdTrackingService& AdTrackingService::Instance() {
    // Built on the first call and then shared by all callers.
    static AdTrackingService instance;
    return instance;
}

void AdTrackingService::BannerShow(std::string_view adNetwork) { Firebase("banner_show", Pairs({{"ads_network", adNetwork}})); }
void AdTrackingService::BannerClick(std::string_view adNetwork) { Firebase("banner_click", Pairs({{"ads_network", adNetwork}})); }
// A failed load goes out as "banner_show_fail", and the medium rectangle's as "mrec_show_fail";
// interstitial and rewarded load failures have their own "_load_fail" names.
void AdTrackingService::BannerLoadFail(std::string_view error) { Firebase("banner_show_fail", Pairs({{"error", error}})); }

// Of the interstitial steps, ready, can show, show and the show count reach attribution; failures,
// clicks and closing go to analytics alone. The attribution event carries no network or source.
void AdTrackingService::InterReady(std::string_view adNetwork) {
    Firebase("inters_ready", Pairs({{"ads_network", adNetwork}}));
    Attribution("af_inters_api_called");
}
void AdTrackingService::InterCanShow(std::string_view intersSource) {
    Firebase("inters_can_show", Pairs({{"source", intersSource}}));
    Attribution("af_inters_ad_eligible");
}
void AdTrackingService::InterNotReady(std::string_view intersSource, AdsFailReason reason) {
    // NameOf() turns the reason into text, since Pairs() takes nothing else.
    Firebase("inters_not_ready", Pairs({{"source", intersSource}, {"reason", Manager::NameOf(reason)}}));
}
void AdTrackingService::InterLoadFailed(std::string_view errorCode, std::string_view message) {
    Firebase("inters_load_fail", Pairs({{"error_code", errorCode}, {"message", message}}));
}
void AdTrackingService::InterShowFail(std::string_view intersSource, std::string_view adNetwork, std::string_view error) {
    Firebase("inters_show_fail", Pairs({{"source", intersSource}, {"ads_network", adNetwork}, {"error", error}}));
}
void AdTrackingService::InterShow(std::string_view intersSource, std::string_view adNetwork) {
    Firebase("inters_show", Pairs({{"source", intersSource}, {"ads_network", adNetwork}}));
    Attribution("af_inters_displayed");
}
void AdTrackingService::InterClose(std::string_view intersSource, std::string_view adNetwork) {
    Firebase("inters_close", Pairs({{"source", intersSource}, {"ads_network", adNetwork}}));
}
void AdTrackingService::InterClick(std::string_view intersSource, std::string_view adNetwork) {
    Firebase("inters_click", Pairs({{"source", intersSource}, {"ads_network", adNetwork}}));
}
void AdTrackingService::CountInterShow(int count) {
    // The count is part of the event name because Attribution() sends no parameters: 3 gives
    // "af_inters_displayed_3_times", a separate event from the one for 2. Analytics gets nothing
    // here.
    Attribution("af_inters_displayed_" + std::to_string(count) + "_times");
}

// The rewarded steps follow the interstitial pattern, with attribution for ready, click to show
// and show. Where interstitial events name a "source", these name a "type".
void AdTrackingService::RewardReady(std::string_view adsNetwork) {
    Firebase("rewarded_ready", Pairs({{"ads_network", adsNetwork}}));
    Attribution("af_rewarded_api_called");
}
void AdTrackingService::RewardedLoadFailed(std::string_view errorCode, std::string_view message) {
    Firebase("rewarded_load_fail", Pairs({{"error_code", errorCode}, {"message", message}}));
}
void AdTrackingService::RewardClickToShow(std::string_view rewardedType) {
    Firebase("rewarded_click_to_show", Pairs({{"type", rewardedType}}));
    Attribution("af_rewarded_ad_eligible");
}
void AdTrackingService::RewardNotReady(std::string_view rewardedType, AdsFailReason reason) {
    Firebase("rewarded_not_ready", Pairs({{"type", rewardedType}, {"reason", Manager::NameOf(reason)}}));
}
void AdTrackingService::RewardShow(std::string_view rewardedType, std::string_view adsNetwork) {
    Firebase("rewarded_show", Pairs({{"type", rewardedType}, {"ads_network", adsNetwork}}));
    Attribution("af_rewarded_ad_displayed");
}
// An unnamed parameter is one the interface passes but the event omits: here the type, and in
// RewardClick() and RewardComplete() the network.
void AdTrackingService::RewardShowFail(std::string_view /*rewardedType*/, std::string_view error,
                                       std::string_view adsNetwork) {
    Firebase("rewarded_show_fail", Pairs({{"error", error}, {"ads_network", adsNetwork}}));
}
void AdTrackingService::RewardClick(std::string_view rewardedType, std::string_view /*adsNetwork*/) {
    Firebase("rewarded_click", Pairs({{"type", rewardedType}}));
}
void AdTrackingService::RewardComplete(std::string_view rewardedType, std::string_view /*adsNetwork*/) {
    Firebase("rewarded_complete", Pairs({{"type", rewardedType}}));
}
void AdTrackingService::RewardSkip(std::string_view rewardedType) { Firebase("rewarded_skip", Pairs({{"type", rewardedType}})); }

void AdTrackingService::MRecShow(std::string_view adNetwork) { Firebase("mrec_show", Pairs({{"ads_network", adNetwork}})); }
void AdTrackingService::MRecClick(std::string_view adNetwork) { Firebase("mrec_click", Pairs({{"ads_network", adNetwork}})); }
void AdTrackingService::MRecLoadFail(std::string_view error) { Firebase("mrec_show_fail", Pairs({{"error", error}})); }

void AdTrackingService::MRecAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue,
                                        const std::optional<sdk::AdmobResponseInfo>& responseInfo) {
    // The three payments that come with a response differ only in this label, which analytics
    // receives as "ad_format".
    AdmobReport(adValue, "MRec", responseInfo);
}
void AdTrackingService::OpenAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue,
                                        const std::optional<sdk::AdmobResponseInfo>& responseInfo) {
    AdmobReport(adValue, "Open Ads", responseInfo);
}
void AdTrackingService::CollapsibleBannerAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue,
                                                     const std::optional<sdk::AdmobResponseInfo>& responseInfo) {
    AdmobReport(adValue, "Collapsible Banner", responseInfo);
}
void AdTrackingService::ImmersiveAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue, std::string_view adSource,
                                             std::string_view adUnit) {
    // The caller names the source and unit itself, so there is no adapter to look up and both
    // pairs are always present.
    AdmobReport(adValue, "Immersive Ads", Text(adSource), Text(adUnit));
}

void AdTrackingService::AdRevenuePaidEvent(const std::optional<sdk::MediationAdInfo>& adInfo) {
    if (!adInfo) return;
    // The revenue goes out unchanged, without the division AdmobReport() applies, so it must
    // already be in whole dollars.
    Firebase("ad_impression", {std::string("ad_platform"), Text("MAX"), std::string("ad_source"), Text(adInfo->networkName),
                               std::string("ad_unit_name"), Text(adInfo->adUnitIdentifier), std::string("ad_format"),
                               Text(adInfo->adFormat), std::string("currency"), Text("USD"), std::string("value"),
                               adInfo->revenue});
    // Analytics keeps the SDK's own format text while attribution gets the mapped value: "MREC" is
    // logged as "MREC" above and recorded as Banner here. The network is the one that filled the
    // advert, with ApplovinMax named separately as the mediation.
    Revenue(adInfo->networkName, IMMPService::AdsMediation::ApplovinMax, adInfo->revenue, FormatOfText(adInfo->adFormat),
            adInfo->adUnitIdentifier);
}

}  // namespace MainGame::Services::AdsService::Tracking
