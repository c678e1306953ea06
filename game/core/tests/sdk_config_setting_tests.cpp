/*
 * Checks how SDK settings are put together from a JSON asset, an optional local file beside the
 * assets folder and an environment variable, and what is logged on the way. Each load writes the
 * wanted files into a temporary folder, runs a short-lived engine rooted there and returns the
 * settings by value, while a sink keeps the log lines for the checks. Ad identifiers of the wrong
 * form are kept with a warning, but a key of the wrong form is left empty. Key text must not
 * appear in the log or in the description, whichever source it came from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"
#include "game/core/sdk_config_setting.h"
#include "game/core/tests/core_test_support.h"

namespace {

using MainGame::Constants::SDKConfigSetting;

constexpr const char* kKeyVariable = "SNORF_APPSFLYER_KEY";
// Has the length the form check asks for and differs from the asset's and the local file's keys,
// so a test can tell which source won.
constexpr const char* kRealLookingKey = "Zq3xR8tLm2Wv9Kp4Hs7Yd1";  // 22 letters and digits

// Sets every field to a value of its own that differs from its default, so two fields read in each
// other's place, or one not read at all, would show.
const char* const kCompleteAsset = R"({
  "AppsflyerKey": "AssetKey00000000000000",
  "IOSAppId": "id1234567890",
  "AdOpenAdmobAdUnitId": "ca-app-pub-1111111111111111/2222222222",
  "MaxBannerAdUnitId": "0123456789abcdef",
  "MaxMRecAdUnitId": "fedcba9876543210",
  "CollapsibleBannerAdUnitId": "ca-app-pub-1111111111111111/3333333333",
  "UseAdmobMRec": true,
  "MRecBannerAdmobAdUnitId": "ca-app-pub-1111111111111111/4444444444"
})";

bool AnyLineContains(const engine::CapturingLogSink& log, const std::string& text) {
    for (const engine::LogLine& line : log.lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// An assets folder of its own (and a "local" folder beside it), with the key variable unset
// unless a test sets it.
class SDKConfigSettingTest : public testing::Test {
protected:
    // Writes only the files it is given and removes none. Files from an earlier call in the same
    // test stay, so loops over cases must delete them first.
    SDKConfigSetting LoadWith(const std::optional<std::string>& asset,
                              const std::optional<std::string>& localFile = std::nullopt) {
        if (asset) directory.Write("assets/SDKConfigSetting.json", *asset);
        if (localFile) directory.Write("local/SDKConfigSetting.local.json", *localFile);
        engine::EngineConfig config;
        config.assetsRoot = directory.path() / "assets";
        // Lives only for this call. The settings are returned by value and remain usable after the
        // engine is gone.
        engine::Engine engine(config);
        return SDKConfigSetting::Load(engine);
    }

    // A key set on the machine running the tests would outrank both files and upset the
    // expectations on the asset's key.
    core_test::ScopedEnvironmentVariable noKeyVariable{kKeyVariable, std::nullopt};
    core_test::TemporaryDirectory directory{"sdk-config"};
    engine::CapturingLogSink log;
};

TEST_F(SDKConfigSettingTest, TheCommittedAssetHoldsPlaceholdersOfTheRightFormsInFieldOrder) {
    // The asset is read from the default root but loaded from the temporary folder, so a local
    // file beside the real assets cannot change the result.
    const std::filesystem::path committed = engine::Resources::DefaultRoot() / "SDKConfigSetting.json";
    std::ifstream stream(committed);
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // A file that cannot be opened gives an empty text, so this stops the test with the path
    // before the later checks fail less clearly.
    ASSERT_FALSE(text.empty()) << committed;

    const SDKConfigSetting setting = LoadWith(text);

    // GoogleTest evaluates the message only on failure, when there is at least one line; calling
    // front() on an empty list would be undefined.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_TRUE(SDKConfigSetting::IsAttributionKeyForm(setting.AppsflyerKey));
    EXPECT_TRUE(SDKConfigSetting::IsAdmobAdUnitForm(setting.AdOpenAdmobAdUnitId));
    EXPECT_TRUE(SDKConfigSetting::IsMaxAdUnitForm(setting.MaxBannerAdUnitId));
    EXPECT_TRUE(SDKConfigSetting::IsMaxAdUnitForm(setting.MaxMRecAdUnitId));
    EXPECT_TRUE(SDKConfigSetting::IsAdmobAdUnitForm(setting.CollapsibleBannerAdUnitId));
    EXPECT_FALSE(setting.UseAdmobMRec);
    EXPECT_EQ(setting.MRecBannerAdmobAdUnitId, setting.CollapsibleBannerAdUnitId);

    const char* const order[] = {"AppsflyerKey", "IOSAppId", "AdOpenAdmobAdUnitId", "MaxBannerAdUnitId",
                                 "MaxMRecAdUnitId", "CollapsibleBannerAdUnitId", "UseAdmobMRec",
                                 "MRecBannerAdmobAdUnitId"};
    std::size_t previous = 0;
    for (const char* field : order) {
        // The quotes make the search match a whole field name and not part of a longer one.
        const std::size_t at = text.find(std::string("\"") + field + "\"");
        ASSERT_NE(at, std::string::npos) << field;
        // Positions in the raw text must not go backwards. The parsed settings could not show
        // this, as they carry no field order.
        EXPECT_GE(at, previous) << field << " is out of order";
        previous = at;
    }
}

TEST_F(SDKConfigSettingTest, EveryFieldIsReadFromTheAsset) {
    const SDKConfigSetting setting = LoadWith(kCompleteAsset);
    EXPECT_EQ(setting.AppsflyerKey, "AssetKey00000000000000");
    EXPECT_EQ(setting.IOSAppId, "id1234567890");
    EXPECT_EQ(setting.AdOpenAdmobAdUnitId, "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(setting.MaxBannerAdUnitId, "0123456789abcdef");
    EXPECT_EQ(setting.MaxMRecAdUnitId, "fedcba9876543210");
    EXPECT_EQ(setting.CollapsibleBannerAdUnitId, "ca-app-pub-1111111111111111/3333333333");
    EXPECT_TRUE(setting.UseAdmobMRec);
    EXPECT_EQ(setting.MRecBannerAdmobAdUnitId, "ca-app-pub-1111111111111111/4444444444");
    // A complete asset with well-formed values gives neither warnings nor errors.
    EXPECT_TRUE(log.lines().empty());
}

// With its own field absent, the MRec identifier copies the collapsible banner's. The switch is a
// separate field and stays false.
TEST_F(SDKConfigSettingTest, WithoutItsOwnIdentifierTheAdmobMRecUsesTheCollapsibleBanners) {
    const SDKConfigSetting setting = LoadWith(R"({"CollapsibleBannerAdUnitId": "ca-app-pub-1111111111111111/3333333333"})");
    EXPECT_EQ(setting.MRecBannerAdmobAdUnitId, "ca-app-pub-1111111111111111/3333333333");
    EXPECT_FALSE(setting.UseAdmobMRec);
}

TEST_F(SDKConfigSettingTest, AMalformedAssetGivesAnErrorLineAndSafeDefaults) {
    struct Case {
        const char* name;
        std::optional<std::string> asset;
    };
    // The broken JSON has a complete key before the point where it breaks off, so the empty key
    // below shows that nothing is taken from a partly readable document.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"not JSON", R"({"AppsflyerKey": "AssetKey00000000000000", )"},
        {"not an object", R"(["AssetKey00000000000000"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink serves all the cases, so without this an error from an earlier one would
        // satisfy the check.
        log.Clear();
        // LoadWith writes nothing for a missing asset, so a file left by an earlier case would
        // otherwise be loaded in its place.
        std::filesystem::remove(directory.path() / "assets/SDKConfigSetting.json");
        const SDKConfigSetting setting = LoadWith(c.asset);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SDKConfigSetting: "));
        EXPECT_TRUE(setting.AppsflyerKey.empty());
        EXPECT_TRUE(setting.AdOpenAdmobAdUnitId.empty());
        EXPECT_TRUE(setting.MaxBannerAdUnitId.empty());
        EXPECT_TRUE(setting.CollapsibleBannerAdUnitId.empty());
        EXPECT_TRUE(setting.MRecBannerAdmobAdUnitId.empty());
        EXPECT_FALSE(setting.UseAdmobMRec);
    }
}

// One bad field does not spoil the others: the well-formed MRec identifier is still read. A null
// counts as a wrong type, after which the field takes the collapsible banner's value as if it were
// absent.
TEST_F(SDKConfigSettingTest, AFieldOfTheWrongTypeIsReportedAndKeepsItsDefault) {
    const SDKConfigSetting setting = LoadWith(R"({
      "MaxBannerAdUnitId": 12,
      "MaxMRecAdUnitId": "fedcba9876543210",
      "UseAdmobMRec": "yes",
      "CollapsibleBannerAdUnitId": "ca-app-pub-1111111111111111/3333333333",
      "MRecBannerAdmobAdUnitId": null
    })");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MaxBannerAdUnitId is not text"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UseAdmobMRec is not true or false"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MRecBannerAdmobAdUnitId is not text"));
    EXPECT_TRUE(setting.MaxBannerAdUnitId.empty());
    EXPECT_EQ(setting.MaxMRecAdUnitId, "fedcba9876543210");
    EXPECT_FALSE(setting.UseAdmobMRec);
    EXPECT_EQ(setting.MRecBannerAdmobAdUnitId, setting.CollapsibleBannerAdUnitId);
}

TEST_F(SDKConfigSettingTest, IdentifiersOfTheWrongFormAreKeptWithAWarning) {
    // The faults are a tilde where a slash belongs, a final g that is no hex digit, a publisher
    // number of 3 digits, and a field name the settings do not know.
    const SDKConfigSetting setting = LoadWith(R"({
      "AdOpenAdmobAdUnitId": "ca-app-pub-1111111111111111~2222222222",
      "MaxBannerAdUnitId": "0123456789abcdeg",
      "CollapsibleBannerAdUnitId": "ca-app-pub-111/3333333333",
      "Typo": 1
    })");
    for (const char* field : {"AdOpenAdmobAdUnitId", "MaxBannerAdUnitId", "CollapsibleBannerAdUnitId", "Typo"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, field)) << field;
    // The value is kept as written, unlike a malformed key.
    EXPECT_EQ(setting.MaxBannerAdUnitId, "0123456789abcdeg");
    EXPECT_TRUE(log.TextsAt(engine::LogLevel::Error).empty());
}

TEST_F(SDKConfigSettingTest, TheRealKeyComesFromTheEnvironmentOrTheLocalFileAndIsNeverLogged) {
    struct Case {
        const char* name;
        std::optional<std::string> environment;
        std::optional<std::string> localFile;
        const char* expectedKey;
        const char* expectedSource;
    };
    const std::string localKey = "LocalKey99999999999999";
    // The environment outranks the local file, and the local file outranks the asset. An empty
    // variable counts as unset, so the last case ends with the asset's key.
    const Case cases[] = {
        {"asset placeholder", std::nullopt, std::nullopt, "AssetKey00000000000000", "asset"},
        {"environment", kRealLookingKey, std::nullopt, kRealLookingKey, "environment"},
        {"local file", std::nullopt, R"({"AppsflyerKey": ")" + localKey + R"(", "IOSAppId": "id42"})",
         "LocalKey99999999999999", "local file"},
        {"environment over local file", kRealLookingKey, R"({"AppsflyerKey": ")" + localKey + R"("})",
         kRealLookingKey, "environment"},
        {"empty environment", "", std::nullopt, "AssetKey00000000000000", "asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Otherwise the local file of one case would supply the key for the next.
        std::filesystem::remove_all(directory.path() / "local");
        // Set anew for each case, on top of the fixture's unset variable.
        const core_test::ScopedEnvironmentVariable variable(kKeyVariable, c.environment);
        // An identifier of the wrong form, so that the load does write lines.
        std::string asset = kCompleteAsset;
        // The 16 is the length of the identifier being replaced; the new text has 14 characters
        // and dashes, so it fails the form check.
        asset.replace(asset.find("0123456789abcdef"), 16, "not-a-max-unit");
        const SDKConfigSetting setting = LoadWith(asset, c.localFile);

        EXPECT_EQ(setting.AppsflyerKey, c.expectedKey);
        EXPECT_EQ(setting.appsflyerKeySource, c.expectedSource);
        // Without any lines, the next check would pass trivially and prove nothing about the key.
        EXPECT_FALSE(log.lines().empty());
        EXPECT_FALSE(AnyLineContains(log, setting.AppsflyerKey));
        const std::string description = setting.Describe();
        EXPECT_EQ(description.find(setting.AppsflyerKey), std::string::npos) << description;
        // The description names the source in place of the key, so a maintainer can see where it
        // came from without seeing it.
        EXPECT_NE(description.find("<redacted, from the " + std::string(c.expectedSource) + ">"), std::string::npos)
            << description;
        EXPECT_NE(description.find("not-a-max-unit"), std::string::npos) << "identifiers are not secret";
    }
}

TEST_F(SDKConfigSettingTest, AKeyOfTheWrongFormIsReportedWithoutBeingShownAndLeftEmpty) {
    struct Case {
        const char* name;
        std::string badKey;
        std::optional<std::string> environment;
        std::optional<std::string> localFile;
        bool inAsset;
    };
    // The first two keys miss the required length by one on either side, and the third has the
    // right length but a character that is not allowed.
    const std::string shortKey = "Zq3xR8tLm2Wv9Kp4Hs7Yd";        // 21
    const std::string longKey = "Zq3xR8tLm2Wv9Kp4Hs7Yd1X";        // 23
    const std::string punctuatedKey = "Zq3xR8tLm2-v9Kp4Hs7Yd1";  // 22, with a dash
    // The last local file breaks off inside the key's text, so the error about it must not quote
    // what was read.
    const Case cases[] = {
        {"short, from the environment", shortKey, shortKey, std::nullopt, false},
        {"long, from the local file", longKey, std::nullopt, R"({"AppsflyerKey": ")" + longKey + R"("})", false},
        {"punctuated, in the asset", punctuatedKey, std::nullopt, std::nullopt, true},
        {"local file that is not JSON", punctuatedKey, std::nullopt, R"({"AppsflyerKey": ")" + punctuatedKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        std::filesystem::remove_all(directory.path() / "local");
        const core_test::ScopedEnvironmentVariable variable(kKeyVariable, c.environment);
        // Unless the asset itself is under test, it holds a good key. An empty result then shows
        // that a malformed key from a higher source is not replaced by the asset's.
        const std::string asset = c.inAsset ? R"({"AppsflyerKey": ")" + c.badKey + R"("})" : std::string(kCompleteAsset);
        const SDKConfigSetting setting = LoadWith(asset, c.localFile);

        EXPECT_FALSE(log.TextsAt(engine::LogLevel::Error).empty());
        EXPECT_FALSE(AnyLineContains(log, c.badKey));
        EXPECT_EQ(setting.Describe().find(c.badKey), std::string::npos);
        // This file cannot be parsed, so it offers no key at all and the asset's is used, whereas
        // a readable but malformed key leaves the field empty.
        if (std::string(c.name) == "local file that is not JSON") {
            EXPECT_EQ(setting.AppsflyerKey, "AssetKey00000000000000") << "an unreadable local file is ignored";
        } else {
            EXPECT_TRUE(setting.AppsflyerKey.empty());
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not 22 letters and digits"));
        }
    }
}

TEST(SDKConfigSettingWithoutEngineTest, LoadGivesTheDefaultsWithAnErrorLine) {
    engine::CapturingLogSink log;
    // Called without an engine argument and with none running, so there is no assets folder to
    // read and the defaults come back.
    const SDKConfigSetting setting = SDKConfigSetting::Load();
    EXPECT_TRUE(setting.AppsflyerKey.empty());
    EXPECT_FALSE(setting.UseAdmobMRec);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no engine is running"));
}

}  // namespace
