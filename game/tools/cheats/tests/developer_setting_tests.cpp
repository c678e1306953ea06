// The developer configuration: where the console code comes from, what a build without it gets,
// and that the code itself never reaches the log.

#include <gtest/gtest.h>

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/testing/headless_engine.h"
#include "game/testing/temp_folder.h"
#include "game/tools/cheats/developer_setting.h"

namespace QTZModules {
namespace {

// One asset text and what loading it must give. In the pointer fields null means absent, not
// empty: no file, no code, or no log line to look for, in which case `level` is not read.
struct SettingCase {
    const char* name;
    const char* asset;  // nullptr: no asset at all
    const char* opensWith;  // a typed text the code must match, nullptr: no code
    bool showFrameRate;
    engine::LogLevel level;
    const char* logged;
};

class DeveloperSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(DeveloperSettings, GiveTheConsoleCodeOnlyWhenTheAssetHasOne) {
    const SettingCase& c = GetParam();
    game_testing::TempFolder assets("developer");
    if (c.asset != nullptr) assets.Write("DeveloperSetting.json", c.asset);
    // The sink comes before the engine, so lines written while the engine starts are searched too.
    engine::CapturingLogSink log;
    engine::Engine engine(game_testing::ConfigWithAssets(assets.path()));
    const DeveloperSetting setting = DeveloperSetting::Load(engine);

    EXPECT_EQ(setting.consoleCode.has_value(), c.opensWith != nullptr);
    // A failed EXPECT does not end the test, so the code is tested again here before it is
    // dereferenced.
    if (c.opensWith != nullptr && setting.consoleCode) {
        EXPECT_TRUE(setting.consoleCode->Matches(c.opensWith));
    }
    EXPECT_EQ(setting.showFrameRate, c.showFrameRate);
    if (c.logged != nullptr) {
        EXPECT_TRUE(log.Contains(c.level, c.logged)) << c.logged;
    }
    // A line of any level fails the row. NumberCode matters here as well: its rejected value has
    // the same digits as a real code.
    for (const engine::LogLine& line : log.lines())
        for (const char* secret : {"8416", "zq9x"}) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// The typed texts " 8416" and "zq9x " require matching to ignore outer blanks and letter case.
// BadFlag shows that a bad flag costs only the flag, which falls back to false while the code
// still works. A code given as a JSON number is refused, not converted. Row names become part of
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cheats, DeveloperSettings,
    ::testing::Values(
        SettingCase{"Shipped", R"({"ConsoleCode": "8416", "ShowFrameRate": false})", " 8416", false, engine::LogLevel::Info, nullptr},
        SettingCase{"Lettered", R"({"ConsoleCode": "ZQ9X", "ShowFrameRate": true})", "zq9x ", true, engine::LogLevel::Info, nullptr},
        SettingCase{"NoCode", R"({"ShowFrameRate": true})", nullptr, true, engine::LogLevel::Warning, "no ConsoleCode"},
        SettingCase{"BlankCode", R"({"ConsoleCode": "   "})", nullptr, false, engine::LogLevel::Error, "ConsoleCode is not"},
        SettingCase{"NumberCode", R"({"ConsoleCode": 8416})", nullptr, false, engine::LogLevel::Error, "ConsoleCode is not"},
        SettingCase{"BadFlag", R"({"ConsoleCode": "8416", "ShowFrameRate": "yes"})", "8416", false, engine::LogLevel::Error,
                    "ShowFrameRate is not"},
        SettingCase{"NotAnObject", R"(["8416"])", nullptr, false, engine::LogLevel::Warning, "no developer configuration"},
        SettingCase{"NoAsset", nullptr, nullptr, false, engine::LogLevel::Warning, "no developer configuration"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DeveloperSettings, TheShippedAssetHoldsTheConsoleCode) {
    engine::Engine engine(game_testing::ConfigWithAssets({}));
    const DeveloperSetting setting = DeveloperSetting::Load(engine);
    // ASSERT ends the test on failure, so the next line never dereferences an empty optional.
    ASSERT_TRUE(setting.consoleCode.has_value());
    EXPECT_TRUE(setting.consoleCode->Matches("8416"));
    EXPECT_FALSE(setting.showFrameRate);
}

}  // namespace
}  // namespace QTZModules
