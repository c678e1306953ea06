/*
 * Checks which of three environment variables decides the player's data folder, and how an
 * unusable application name is replaced. Each case builds an Environment before calling
 * UserDataDirectory, so the result does not depend on the machine's own settings.
 */
#include "engine/storage/user_data_directory.h"

#include <gtest/gtest.h>

#include "engine/kernel/log.h"
#include "engine/storage/tests/test_support.h"

namespace engine {
namespace {

using engine::testing::ScopedEnvironment;

// Each case states every variable the function reads.
struct Environment {
    ScopedEnvironment data;
    ScopedEnvironment xdg;
    ScopedEnvironment home;
    Environment(const char* dataDir, const char* xdgDataHome, const char* homeDir)
        : data("SNORF_DATA_DIR", dataDir), xdg("XDG_DATA_HOME", xdgDataHome), home("HOME", homeDir) {}
};

TEST(UserDataDirectory, PrefersSnorfDataDir) {
    const Environment environment("/data/snorf", "/xdg", "/home/player");
    EXPECT_EQ(UserDataDirectory("Snorflets"), "/data/snorf");
}

TEST(UserDataDirectory, UsesXdgDataHomeWhenSnorfDataDirIsUnsetOrEmpty) {
    {
        // The inner blocks end one Environment before the next is built, so two never overlap.
        const Environment environment(nullptr, "/xdg", "/home/player");
        EXPECT_EQ(UserDataDirectory("Snorflets"), "/xdg/Snorflets");
    }
    {
        const Environment environment("", "/xdg", "/home/player");
        EXPECT_EQ(UserDataDirectory("Snorflets"), "/xdg/Snorflets");
    }
}

TEST(UserDataDirectory, UsesHomeWhenXdgDataHomeIsUnsetEmptyOrRelative) {
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/xdg"}) {
        const Environment environment(nullptr, xdg, "/home/player");
        EXPECT_EQ(UserDataDirectory("Snorflets"), "/home/player/.local/share/Snorflets")
            << (xdg ? xdg : "(unset)");
    }
}

TEST(UserDataDirectory, UsesTheCurrentDirectoryWithoutAnyVariable) {
    // The expected path is worked out at run time, because the current directory depends on where
    // the tests are started.
    const Environment environment(nullptr, nullptr, "");
    EXPECT_EQ(UserDataDirectory("Snorflets"), std::filesystem::current_path() / "Snorflets-data");
}

TEST(UserDataDirectory, ReplacesAnUnsafeApplicationNameWithGame) {
    const Environment environment(nullptr, "/xdg", nullptr);
    // The last name needs its explicit length of 3: built from the plain literal, the view would
    // stop at the NUL and become "a", which is a valid name.
    const std::string_view unsafe[] = {"", ".", "..", "../up", "a/b", "/abs", "a\\b", "a..b",
                                       std::string_view("a\0b", 3)};
    for (const std::string_view name : unsafe) {
        // A new sink for each name lets the count of exactly one error apply to a single call.
        CapturingLogSink log;
        EXPECT_EQ(UserDataDirectory(name), "/xdg/game") << name;
        EXPECT_EQ(log.TextsAt(LogLevel::Error).size(), 1u) << name;
    }
    CapturingLogSink log;
    EXPECT_EQ(UserDataDirectory("My Game.v2"), "/xdg/My Game.v2");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
