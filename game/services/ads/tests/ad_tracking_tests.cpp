/*
 * Checks what the tracking service sends to the analytics and attribution SDKs when adverts load,
 * show, fail, are clicked or earn money. A table row holds one call on the service and the records
 * expected from it; the parameterised test notes how many records the scripted SDKs already hold,
 * makes the call, then looks only at what was added. Start must therefore come before the counts,
 * and the counts before the call, or records from the world's startup would be taken for the row's
 * own. A last test maps mediation format texts to the attribution service's formats and needs no
 * world.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/ads/ad_tracking_service.h"
#include "game/services/ads/tests/ads_test_world.h"

namespace ads_test {
namespace {

using MainGame::Services::AdsService::Manager::AdsFailReason;
using MainGame::Services::AdsService::Tracking::AdTrackingService;
using MainGame::Services::AdsService::Tracking::IAdTrackingService;
using sdk::EventParameter;

using Params = std::vector<EventParameter>;
EventParameter T(const char* name, const char* value) { return EventParameter::Text(name, value); }

// One row of the table: a call and all that it may send. Both SDKs are checked for every row, so
// an empty string is itself an expectation that nothing goes to that SDK.
struct EventCase {
    const char* name;
    // Takes the interface, so the generic lambdas in the table are instantiated with
    // IAdTrackingService and can use only what it declares.
    std::function<void(IAdTrackingService&)> call;
    const char* event;  // "" for none
    // Order counts, because the test compares whole vectors element by element.
    Params params;
    const char* attribution;  // "" for none
};

class AdvertEvents : public AdsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AdvertEvents, EachStepSendsItsEventWithItsParametersInOrder) {
    const EventCase& c = GetParam();
    // The mediation SDK is not started here; the tracking calls are made directly on the service,
    // so no advert has to load or show.
    World& w = Start({.startAds = false});
    const std::size_t events = w.EventCount();
    // Attribution has its own baseline because the two SDKs do not receive the same number of
    // records: InterShow adds one to both, InterClose only to analytics, CountInterShow only to
    // attribution.
    const std::size_t attributions = w.sdks.attribution.sentEvents().size();
    c.call(AdTrackingService::Instance());
    const auto& sent = w.sdks.analytics.sentEvents();
    if (std::string(c.event).empty()) {
        EXPECT_EQ(sent.size(), events);
    } else {
        // An assertion rather than an expectation, since the lines below read back(), which is
        // undefined on an empty list. The exact count also catches an event sent twice.
        ASSERT_EQ(sent.size(), events + 1);
        EXPECT_EQ(sent.back().name, c.event);
        // The parameters are optional in the sent record; an absent list is compared as an empty
        // one, so a missing list fails against a row that names parameters instead of throwing.
        EXPECT_EQ(sent.back().parameters.value_or(Params{}), c.params);
    }
    // Turned into a list of no names or one, so a single comparison covers a missing event, a
    // wrong name, a surplus event and the rows that expect none.
    const std::vector<std::string> expected =
        std::string(c.attribution).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.attribution};
    EXPECT_EQ(w.AttributionNames(attributions), expected);
}

// InterShow("Lobby", "net"), for example, must add "inters_show" with source before ads_network,
// and "af_inters_displayed" on the attribution side. CountInterShow(7) puts its number into the
// attribution name, giving "af_inters_displayed_7_times", and adds no analytics event. Rows named
// LeavesOut pass an argument that must not turn up among the parameters. CaseName makes the row's
// name part of the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, AdvertEvents,
    ::testing::Values(
        EventCase{"BannerShow", [](auto& s) { s.BannerShow("net"); }, "banner_show", {T("ads_network", "net")}, ""},
        EventCase{"BannerClick", [](auto& s) { s.BannerClick("net"); }, "banner_click", {T("ads_network", "net")}, ""},
        EventCase{"BannerLoadFail", [](auto& s) { s.BannerLoadFail("NoFill"); }, "banner_show_fail",
                  {T("error", "NoFill")}, ""},
        EventCase{"InterReady", [](auto& s) { s.InterReady("net"); }, "inters_ready", {T("ads_network", "net")},
                  "af_inters_api_called"},
        EventCase{"InterCanShow", [](auto& s) { s.InterCanShow("Lobby"); }, "inters_can_show", {T("source", "Lobby")},
                  "af_inters_ad_eligible"},
        EventCase{"InterNotReady", [](auto& s) { s.InterNotReady("Lobby", AdsFailReason::LowFPS); }, "inters_not_ready",
                  {T("source", "Lobby"), T("reason", "LowFPS")}, ""},
        EventCase{"InterLoadFailed", [](auto& s) { s.InterLoadFailed("NoFill", "none"); }, "inters_load_fail",
                  {T("error_code", "NoFill"), T("message", "none")}, ""},
        EventCase{"InterShowFail", [](auto& s) { s.InterShowFail("Lobby", "net", "AdDisplayFailed"); },
                  "inters_show_fail", {T("source", "Lobby"), T("ads_network", "net"), T("error", "AdDisplayFailed")}, ""},
        EventCase{"InterShow", [](auto& s) { s.InterShow("Lobby", "net"); }, "inters_show",
                  {T("source", "Lobby"), T("ads_network", "net")}, "af_inters_displayed"},
        EventCase{"InterClose", [](auto& s) { s.InterClose("Lobby", "net"); }, "inters_close",
                  {T("source", "Lobby"), T("ads_network", "net")}, ""},
        EventCase{"InterClick", [](auto& s) { s.InterClick("ShowInter", "net"); }, "inters_click",
                  {T("source", "ShowInter"), T("ads_network", "net")}, ""},
        EventCase{"CountInterShow", [](auto& s) { s.CountInterShow(7); }, "", {}, "af_inters_displayed_7_times"},
        EventCase{"RewardReady", [](auto& s) { s.RewardReady("net"); }, "rewarded_ready", {T("ads_network", "net")},
                  "af_rewarded_api_called"},
        EventCase{"RewardedLoadFailed", [](auto& s) { s.RewardedLoadFailed("NoFill", "m"); }, "rewarded_load_fail",
                  {T("error_code", "NoFill"), T("message", "m")}, ""},
        EventCase{"RewardClickToShow", [](auto& s) { s.RewardClickToShow("BuyItem"); }, "rewarded_click_to_show",
                  {T("type", "BuyItem")}, "af_rewarded_ad_eligible"},
        EventCase{"RewardNotReady", [](auto& s) { s.RewardNotReady("BuyItem", AdsFailReason::NoInternet); },
                  "rewarded_not_ready", {T("type", "BuyItem"), T("reason", "NoInternet")}, ""},
        EventCase{"RewardShow", [](auto& s) { s.RewardShow("BuyItem", "net"); }, "rewarded_show",
                  {T("type", "BuyItem"), T("ads_network", "net")}, "af_rewarded_ad_displayed"},
        EventCase{"RewardShowFailLeavesOutTheType", [](auto& s) { s.RewardShowFail("BuyItem", "NoFill", "net"); },
                  "rewarded_show_fail", {T("error", "NoFill"), T("ads_network", "net")}, ""},
        EventCase{"RewardClickLeavesOutTheNetwork", [](auto& s) { s.RewardClick("BuyItem", "net"); },
                  "rewarded_click", {T("type", "BuyItem")}, ""},
        EventCase{"RewardCompleteLeavesOutTheNetwork", [](auto& s) { s.RewardComplete("BuyItem", "net"); },
                  "rewarded_complete", {T("type", "BuyItem")}, ""},
        EventCase{"RewardSkip", [](auto& s) { s.RewardSkip("BuyItem"); }, "rewarded_skip", {T("type", "BuyItem")}, ""},
        EventCase{"MRecShow", [](auto& s) { s.MRecShow("net"); }, "mrec_show", {T("ads_network", "net")}, ""},
        EventCase{"MRecClick", [](auto& s) { s.MRecClick("net"); }, "mrec_click", {T("ads_network", "net")}, ""},
        EventCase{"MRecLoadFail", [](auto& s) { s.MRecLoadFail("3"); }, "mrec_show_fail", {T("error", "3")}, ""}),
    CaseName{});

// ---------------------------------------------------------------- paid impressions

struct RevenueCase {
    const char* name;
    // Exactly one paid callback is made per row, so at most one impression and one revenue record
    // are expected.
    std::function<void(IAdTrackingService&)> call;
    Params params;  // of "ad_impression"; empty when nothing is sent
    // Compared with the attribution record only, and it can differ from ad_source: the Admob rows
    // expect "Admob" here while analytics gets the adapter's "AdMob Network".
    const char* network;
    sdk::MediationNetwork mediation;
    double revenue;
};

// Only the format varies. The expected row shows where the rest goes: "unit-1" to ad_unit_name,
// "AppLovin" to ad_source and 0.25 to value.
sdk::MediationAdInfo MaxInfo(const char* format) { return {"unit-1", "AppLovin", format, 0.25, 1}; }
// A response with its adapter filled in: "AdMob Network" is expected as ad_source and "src-1" as
// ad_unit_name, while "r" appears in no expected parameter.
sdk::AdmobResponseInfo Adapter() { return {"r", sdk::AdapterResponseInfo{"AdMob Network", "src-1"}}; }

class PaidImpressions : public AdsTest, public ::testing::WithParamInterface<RevenueCase> {};

// Analytics and attribution must agree on whether an impression is reported at all, so both counts
// are checked on either path.
TEST_P(PaidImpressions, AreReportedToAnalyticsAndAttributionAlike) {
    const RevenueCase& c = GetParam();
    World& w = Start({.startAds = false});
    const std::size_t events = w.EventCount();
    const std::size_t revenue = w.sdks.attribution.sentRevenue().size();
    c.call(AdTrackingService::Instance());
    const auto& sent = w.sdks.analytics.sentEvents();
    // Empty parameters mark a row that must send nothing. The row's network, mediation and revenue
    // are not read in that case, which is why such rows can leave them blank.
    if (c.params.empty()) {
        EXPECT_EQ(sent.size(), events);
        EXPECT_EQ(w.sdks.attribution.sentRevenue().size(), revenue);
        return;
    }
    ASSERT_EQ(sent.size(), events + 1);
    EXPECT_EQ(sent.back().name, "ad_impression");
    EXPECT_EQ(sent.back().parameters.value_or(Params{}), c.params);
    // Guards the back() below in the same way as the analytics count above.
    ASSERT_EQ(w.sdks.attribution.sentRevenue().size(), revenue + 1);
    const sdk::AdRevenueRecord& record = w.sdks.attribution.sentRevenue().back().record;
    EXPECT_EQ(record.monetizationNetwork, c.network);
    EXPECT_EQ(record.mediationNetwork, c.mediation);
    // Compared with a tolerance of a few units in the last place, since the Admob amounts come out
    // of a conversion from micros.
    EXPECT_DOUBLE_EQ(record.revenue, c.revenue);
    EXPECT_EQ(record.currency, "USD");
}

using Format = MainGame::Services::Interfaces::IMMPService::AdsFormat;
// Admob values arrive in micros and are expected in units: 1500 becomes 0.0015 and 2'000'000
// becomes 2.0. A missing value or missing Max information suppresses the report, whereas a missing
// response does not; it only drops ad_source and ad_unit_name, and the remaining parameters keep
// their order.
INSTANTIATE_TEST_SUITE_P(
    Reports, PaidImpressions,
    ::testing::Values(
        RevenueCase{"MaxRewardedInUpperCase", [](auto& s) { s.AdRevenuePaidEvent(MaxInfo("REWARDED")); },
                    {T("ad_platform", "MAX"), T("ad_source", "AppLovin"), T("ad_unit_name", "unit-1"),
                     T("ad_format", "REWARDED"), T("currency", "USD"), EventParameter::Double("value", 0.25)},
                    "AppLovin", sdk::MediationNetwork::ApplovinMax, 0.25},
        RevenueCase{"MaxWithoutInformationSendsNothing",
                    [](auto& s) { s.AdRevenuePaidEvent(std::nullopt); }, {}, "", {}, 0.0},
        RevenueCase{"AdmobMicrosBecomeUnits",
                    [](auto& s) { s.OpenAdPaidEvent(sdk::AdmobAdValue{1500, "EUR"}, Adapter()); },
                    {T("ad_platform", "Admob"), T("ad_source", "AdMob Network"), T("ad_unit_name", "src-1"),
                     T("ad_format", "Open Ads"), T("currency", "USD"), EventParameter::Double("value", 0.0015)},
                    "Admob", sdk::MediationNetwork::GoogleAdMob, 0.0015},
        RevenueCase{"AppOpenWithoutResponseIsStillReported",
                    [](auto& s) { s.OpenAdPaidEvent(sdk::AdmobAdValue{2'000'000, "USD"}, std::nullopt); },
                    {T("ad_platform", "Admob"), T("ad_format", "Open Ads"), T("currency", "USD"),
                     EventParameter::Double("value", 2.0)},
                    "Admob", sdk::MediationNetwork::GoogleAdMob, 2.0},
        RevenueCase{"AdapterMissingLeavesSourceAndUnitOut",
                    [](auto& s) {
                        // The response is present but its adapter is not, a different path from
                        // the row above, where the whole response is absent; both must leave out
                        // the same two parameters.
                        s.MRecAdPaidEvent(sdk::AdmobAdValue{500, "USD"}, sdk::AdmobResponseInfo{"r", std::nullopt});
                    },
                    {T("ad_platform", "Admob"), T("ad_format", "MRec"), T("currency", "USD"),
                     EventParameter::Double("value", 0.0005)},
                    "Admob", sdk::MediationNetwork::GoogleAdMob, 0.0005},
        RevenueCase{"AdmobWithoutValueSendsNothing",
                    [](auto& s) { s.CollapsibleBannerAdPaidEvent(std::nullopt, Adapter()); }, {}, "", {}, 0.0}),
    CaseName{});

// Mixed case input such as "Inter" must match too. "REWARDED_INTER" contains both words and has to
// come out as Interstitial, so a check for "rewarded" alone must not win. "MREC" and the empty
// text both give Banner.
TEST(AdvertFormats, TheMediationFormatTextIsMatchedInLowerCase) {
    const std::vector<std::pair<const char*, Format>> cases{
        {"BANNER", Format::Banner}, {"Inter", Format::Interstitial}, {"REWARDED", Format::Rewarded},
        {"REWARDED_INTER", Format::Interstitial}, {"MREC", Format::Banner}, {"", Format::Banner}};
    for (const auto& [text, format] : cases) EXPECT_EQ(AdTrackingService::FormatOfText(text), format) << text;
}

}  // namespace
}  // namespace ads_test
