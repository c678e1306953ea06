/*
 * Checks how the remote configuration record is read from JSON and turned into the ordered list of
 * defaults that the SDK receives. Parsing tests feed small assets to the record's FromJson and
 * capture the log, since bad input is reported there while the record falls back to its defaults.
 * Records are compared through the defaults built from them, so that step is exercised by nearly
 * every case. The fixed keys come first and the asset's own GameConfig entries follow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/testing/case_printer.h"
#include "game/services/analytics/config_constants.h"
#include "game/services/analytics/remote_config_defaults.h"
#include "game/services/analytics/remote_config_setting.h"
#include "game/services/analytics/tests/services_test_support.h"

namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using MainGame::Constants::ConfigConstants;
using MainGame::Constants::Field;
using MainGame::Constants::RemoteConfigSetting;
using MainGame::Services::FirebaseService::BuildRemoteConfigDefaults;
using MainGame::Services::FirebaseService::RemoteConfigDefault;
using MainGame::Services::FirebaseService::RemoteConfigDefaultMap;
using MainGame::Services::FirebaseService::ToSdkDefaults;
using Json = nlohmann::json;

// Collects into a vector, not a set, so that both the order and any repetition of the keys stay
// visible to the caller.
std::vector<std::string> KeysOf(const RemoteConfigDefaultMap& defaults) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults) keys.push_back(key);
    return keys;
}

TEST(RemoteConfigDefaults, FollowTheFixedOrderWithTheirBoxedTypes) {
    RemoteConfigSetting setting;
    // Only these four fields differ from a fresh record; every other value expected below is the
    // record's own default.
    setting.AdsInterval = 45;
    setting.LevelShowAds = 7;
    setting.InterstitialAdIds = {"inter-a", "inter-b"};
    // The keys are deliberately not in alphabetical order, so a sorted result would fail, and the
    // empty value shows that such an entry is still passed on.
    setting.GameConfig = {{"zeta", "1"}, {"alpha", ""}};

    const RemoteConfigDefaultMap defaults = BuildRemoteConfigDefaults(setting);

    // The integer types are spelled out because the width is part of what is expected:
    // level_show_Ads is a 32-bit value while the other numbers have 64 bits. The id lists travel
    // as JSON text, so an empty list is the string "[]", not an empty string.
    const RemoteConfigDefaultMap expected = {
        {"banner_enabled", true},
        {"show_collap_ad", false},
        {"show_mrec_max", false},
        {"inters_enabled", true},
        {"rewarded_enabled", true},
        {"resume_ads", true},
        {"ads_interval", std::int64_t{45}},
        {"collapsible_reload_time", std::int64_t{30}},
        {"min_fps_inters", std::int64_t{0}},
        {"rating_popup", true},
        {"show_open_ads", true},
        {"show_open_ads_first_open", false},
        {"remind_notification", true},
        {"level_show_Ads", std::int32_t{7}},
        {"show_open_ads_resume", true},
        {"list_interstitial_id", std::string(R"(["inter-a","inter-b"])")},
        {"list_rewarded_id", std::string("[]")},
        {"zeta", std::string("1")},
        {"alpha", std::string("")},
    };
    EXPECT_EQ(defaults, expected);
    // The constants name the same keys in the same order.
    const std::vector<std::string> keys = KeysOf(defaults);
    // The first 17 entries are the fixed ones; the two GameConfig keys after them are not among
    // the constants. Adding a fixed key means changing this 17 and the counts in the tests below,
    // as well as the positions used as indexes.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 17),
              std::vector<std::string>(ConfigConstants::FixedKeys.begin(), ConfigConstants::FixedKeys.end()));
}

TEST(RemoteConfigDefaults, ReachTheSdkWithTheirThirtyTwoBitIntegerWidened) {
    RemoteConfigSetting setting;
    // A negative number shows that widening from 32 to 64 bits keeps the sign.
    setting.LevelShowAds = -3;
    const sdk::ConfigDefaults converted = ToSdkDefaults(BuildRemoteConfigDefaults(setting));
    // Stops the test on a wrong size, because the checks below index into the list. With no
    // GameConfig entries just the 17 fixed keys remain, and position 13 is level_show_Ads.
    ASSERT_EQ(converted.size(), 17u);
    EXPECT_EQ(converted[13].first, "level_show_Ads");
    EXPECT_EQ(converted[13].second, sdk::ConfigDefault(std::int64_t{-3}));
    EXPECT_EQ(converted[0].second, sdk::ConfigDefault(true));
    EXPECT_EQ(converted[15].second, sdk::ConfigDefault(std::string("[]")));
}

// Absent fields are not errors: an empty object gives the same defaults as a record that was never
// parsed, and nothing at all is logged. The comparison sees only the fields that reach the
// defaults.
TEST(RemoteConfigSetting, AFreshRecordHasTheRecordDefaults) {
    engine::CapturingLogSink log;
    const RemoteConfigSetting fromEmpty = RemoteConfigSetting::FromJson(Json::object());
    const RemoteConfigSetting fresh;
    EXPECT_EQ(BuildRemoteConfigDefaults(fromEmpty), BuildRemoteConfigDefaults(fresh));
    EXPECT_TRUE(log.lines().empty());
}

TEST(RemoteConfigSetting, TheShippedAssetLoadsWithoutComplaint) {
    // The sink is created before the engine so that it also hears what is logged while the engine
    // starts.
    engine::CapturingLogSink log;
    engine::Engine engine;
    const RemoteConfigSetting setting = RemoteConfigSetting::Load(engine);
    EXPECT_TRUE(log.TextsAt(LogLevel::Error).empty());
    EXPECT_TRUE(log.TextsAt(LogLevel::Warning).empty());
    // The sum holds only if each GameConfig entry of the asset contributes a key of its own, so it
    // goes on holding when entries are added to the asset.
    EXPECT_EQ(BuildRemoteConfigDefaults(setting).size(), 17u + setting.GameConfig.size());
}

// The asset holds a single bad field, and the fragment is the part of the error line that
// identifies it.
struct BadFieldCase {
    const char* name;
    Json asset;
    const char* lineFragment;
};

class RemoteConfigSettingBadField : public ::testing::TestWithParam<BadFieldCase> {};

// Each bad field costs only itself: it keeps its default and the rest of the asset is read.
TEST_P(RemoteConfigSettingBadField, KeepsItsDefaultWithAnErrorLine) {
    engine::CapturingLogSink log;
    Json asset = GetParam().asset;
    // A good field is added next to the bad one to show that reading goes on. A new case must not
    // use AdsInterval itself, since this line would overwrite it.
    asset["AdsInterval"] = 99;
    const RemoteConfigSetting setting = RemoteConfigSetting::FromJson(asset);

    // The expected record is a fresh one with only the good field set, so equality means that the
    // bad field kept its default and nothing else was disturbed.
    RemoteConfigSetting expected;
    expected.AdsInterval = 99;
    EXPECT_EQ(BuildRemoteConfigDefaults(setting), BuildRemoteConfigDefaults(expected));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().lineFragment)) << testing::PrintToString(log.TextsAt(LogLevel::Error));
}

// In nlohmann's braces a list of pairs that each start with a string becomes an object, so
// {{"BannerEnabled", "false"}} is an object with one member. Json::array({1}) asks for a list
// explicitly. The number 3000000000 is whole but above 2147483647, the 32-bit limit. A bad list
// entry is dropped, which leaves that list empty, as it is by default.
INSTANTIATE_TEST_SUITE_P(
    Fields, RemoteConfigSettingBadField,
    ::testing::Values(BadFieldCase{"BoolAsText", {{"BannerEnabled", "false"}}, "BannerEnabled is not true or false"},
                      BadFieldCase{"IntegerAsFloat", {{"MinFPSInters", 20.5}}, "MinFPSInters is not a whole number"},
                      BadFieldCase{"Int32Overflow", {{"LevelShowAds", 3000000000LL}}, "LevelShowAds is not a whole number that fits 32 bits"},
                      BadFieldCase{"ListNotAList", {{"RewardedAdIds", "unit"}}, "RewardedAdIds is not a list"},
                      BadFieldCase{"ListEntryNotText", {{"InterstitialAdIds", Json::array({1})}}, "InterstitialAdIds entry 0 is not text"},
                      BadFieldCase{"GameConfigNotAList", {{"GameConfig", Json::object()}}, "GameConfig is not a list"},
                      BadFieldCase{"GameConfigValueNotText", {{"GameConfig", Json::parse(R"([{"key":"k","value":5}])")}}, "GameConfig entry 0 is not"},
                      BadFieldCase{"GameConfigEmptyKey", {{"GameConfig", Json::parse(R"([{"key":"","value":"v"}])")}}, "GameConfig entry 0 has an empty key"}),
    services_test::CaseName());

// The kept entries are listed in the order in which they must survive, and the fragment belongs to
// the one error line expected.
struct RepeatedKeyCase {
    const char* name;
    const char* gameConfig;
    std::vector<Field> kept;
    const char* lineFragment;
};

class RemoteConfigSettingRepeatedKey : public ::testing::TestWithParam<RepeatedKeyCase> {};

TEST_P(RemoteConfigSettingRepeatedKey, IsReportedByNameAndTheFirstValueKept) {
    engine::CapturingLogSink log;
    const RemoteConfigSetting setting =
        RemoteConfigSetting::FromJson(Json{{"GameConfig", Json::parse(GetParam().gameConfig)}});
    EXPECT_EQ(setting.GameConfig, GetParam().kept);
    // Exactly one line for one repetition; the assertion also guards the index used below.
    ASSERT_EQ(log.TextsAt(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.TextsAt(LogLevel::Error)[0].find(GetParam().lineFragment), std::string::npos)
        << log.TextsAt(LogLevel::Error)[0];
    // So the map builds, every key once.
    const std::vector<std::string> keys = KeysOf(BuildRemoteConfigDefaults(setting));
    // A set drops repeats, so its size equals the vector's only when no key occurs twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

// Each case has one entry too many. In the first, speed=1 and other=x stay and speed=2 is dropped.
// In the other two, the entry collides with a fixed key and is dropped whole, even though it is
// the first of its name in GameConfig; the list keys count as fixed as well.
INSTANTIATE_TEST_SUITE_P(
    Keys, RemoteConfigSettingRepeatedKey,
    ::testing::Values(
        RepeatedKeyCase{"WithinGameConfig",
                        R"([{"key":"speed","value":"1"},{"key":"other","value":"x"},{"key":"speed","value":"2"}])",
                        {{"speed", "1"}, {"other", "x"}},
                        "the key 'speed' is repeated; the first value '1' is kept"},
        RepeatedKeyCase{"AFixedKey", R"([{"key":"ads_interval","value":"5"},{"key":"free","value":"y"}])",
                        {{"free", "y"}},
                        "the key 'ads_interval' is a fixed key; the fixed value is kept"},
        RepeatedKeyCase{"AListKey", R"([{"key":"list_rewarded_id","value":"[\"u\"]"}])", {},
                        "the key 'list_rewarded_id' is a fixed key"}),
    services_test::CaseName());

}  // namespace
