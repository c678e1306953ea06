/*
 * Runs Resources against real files in a temporary root made anew for each test. The tests cover
 * loading and caching, the error line for each kind of failure, the names that are refused and the
 * choice of the default root. Those that expect a failure create a CapturingLogSink before the
 * call and then search the error texts it holds.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/kernel/log.h"

namespace engine {
namespace {

// A fresh assets root under the system's temporary folder, removed with everything in it.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable string
        // rather than a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "snorf-resources-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~ResourcesTest() override {
        std::error_code code;
        // The overload with an error code keeps a failed clean-up from throwing out of the
        // destructor.
        std::filesystem::remove_all(root_, code);
    }

    // Creates missing folders and replaces an existing file, so a test can write the same asset
    // twice.
    void WriteAsset(const std::filesystem::path& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the asset is loaded.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path root_;
};

// Covers both an object and an array at the root, and a name with a folder in it.
TEST_F(ResourcesTest, LoadsAnAssetByName) {
    WriteAsset("SDKConfigSetting.json", R"({"appId": "snorf", "retries": 3})");
    WriteAsset("UI/Screens.json", R"(["Title", "Shop"])");
    Resources resources(root_);
    EXPECT_EQ(resources.root(), root_);

    const nlohmann::json* config = resources.LoadJson("SDKConfigSetting");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->at("appId"), "snorf");
    EXPECT_EQ(config->at("retries"), 3);
    const nlohmann::json* screens = resources.LoadJson("UI/Screens");
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(*screens, nlohmann::json::parse(R"(["Title", "Shop"])"));
}

// Compares addresses as well as contents, because callers may hold the pointer while other assets
// are loaded.
TEST_F(ResourcesTest, LoadsOnceAndKeepsTheDocument) {
    WriteAsset("Tuning.json", R"({"speed": 1})");
    Resources resources(root_);
    const nlohmann::json* first = resources.LoadJson("Tuning");
    ASSERT_NE(first, nullptr);
    // Neither a changed nor a removed file affects the loaded document, nor do later loads.
    WriteAsset("Tuning.json", R"({"speed": 2})");
    // Fifty further insertions would expose a container that moves its elements when it grows.
    for (int i = 0; i < 50; ++i) WriteAsset("Other" + std::to_string(i) + ".json", "{}");
    for (int i = 0; i < 50; ++i) ASSERT_NE(resources.LoadJson("Other" + std::to_string(i)), nullptr);
    std::filesystem::remove(root_ / "Tuning.json");
    EXPECT_EQ(resources.LoadJson("Tuning"), first);
    // The file said 2 before it was removed, so 1 can only come from the first load.
    EXPECT_EQ(first->at("speed"), 1);
    EXPECT_TRUE(resources.Exists("Tuning"));
}

// The message must carry the full path under the root, not just the asset's name.
TEST_F(ResourcesTest, ReportsAMissingFileByItsPath) {
    Resources resources(root_);
    CapturingLogSink log;
    EXPECT_EQ(resources.LoadJson("UI/Missing"), nullptr);
    const auto errors = log.TextsAt(LogLevel::Error);
    // Stops the test here when no line was logged, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((root_ / "UI/Missing.json").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no such file"), std::string::npos) << errors[0];
    EXPECT_FALSE(resources.Exists("UI/Missing"));

    // A failure is not remembered: the file may appear later.
    WriteAsset("UI/Missing.json", "{}");
    EXPECT_TRUE(resources.Exists("UI/Missing"));
    EXPECT_NE(resources.LoadJson("UI/Missing"), nullptr);
}

// The path exists but is no regular file, so the message must differ from the one for a missing
// file.
TEST_F(ResourcesTest, ReportsADirectoryInPlaceOfTheFile) {
    std::filesystem::create_directories(root_ / "Folder.json");
    Resources resources(root_);
    CapturingLogSink log;
    EXPECT_EQ(resources.LoadJson("Folder"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a regular file"));
    EXPECT_FALSE(resources.Exists("Folder"));
}

TEST_F(ResourcesTest, ReportsMalformedJsonWithFileLineAndColumn) {
    WriteAsset("Catalogue.json", "{\n  \"items\": [1, 2,,]\n}\n");
    Resources resources(root_);
    CapturingLogSink log;
    EXPECT_EQ(resources.LoadJson("Catalogue"), nullptr);
    const auto errors = log.TextsAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((root_ / "Catalogue.json").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("line 2, column 18"), std::string::npos) << errors[0];
    // The JSON library's own exception prefix must not leak into the message.
    EXPECT_EQ(errors[0].find("[json.exception"), std::string::npos) << errors[0];
    EXPECT_TRUE(resources.Exists("Catalogue"));  // the file is there, it just does not parse
}

// Empty text is a parse error at the very start, not an empty document. A repeated key is refused
// even in a nested object.
TEST_F(ResourcesTest, ReportsEmptyTextAndRepeatedKeys) {
    WriteAsset("Empty.json", "");
    WriteAsset("Twice.json", R"({"a": {"b": 1, "b": 2}})");
    WriteAsset("Apart.json", R"({"a": {"b": 1}, "c": {"b": 2}})");
    Resources resources(root_);
    CapturingLogSink log;
    EXPECT_EQ(resources.LoadJson("Empty"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Empty.json': parse error at line 1, column 1"));
    EXPECT_EQ(resources.LoadJson("Twice"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Twice.json': the key 'b' appears twice in one object"));
    EXPECT_NE(resources.LoadJson("Apart"), nullptr);  // the same key in different objects is fine
}

TEST_F(ResourcesTest, RefusesNamesThatCouldLeaveTheRoot) {
    // Files that a refused name could otherwise reach.
    WriteAsset("inside/secret.json", "{}");
    WriteAsset("a..b.json", "{}");
    Resources resources(root_ / "inside");
    // The lengths are given for the names with a NUL; without them the view would end at the NUL,
    // leaving the acceptable name "Screens" and an empty one.
    const std::string_view refused[] = {
        "", "/etc/passwd", "../secret", "UI/../../x", "..", "a..b", "UI\\Screens", "..\\x",
        std::string_view("Screens\0.txt", 12), std::string_view("\0", 1),
    };
    for (const std::string_view name : refused) {
        CapturingLogSink log;
        EXPECT_EQ(resources.LoadJson(name), nullptr) << name;
        EXPECT_FALSE(resources.Exists(name)) << name;
        const auto errors = log.TextsAt(LogLevel::Error);
        // One line comes from LoadJson and one from Exists, as each reports the refusal itself.
        ASSERT_EQ(errors.size(), 2u) << name;
        EXPECT_NE(errors[0].find("refused asset name"), std::string::npos) << errors[0];
        EXPECT_FALSE(Resources::IsSafeName(name)) << name;
    }
    // IsSafeName judges the text alone, so these names need no files behind them.
    for (const std::string_view name : {"secret", "UI/Screens", "a.b", "x_y-z 1"})
        EXPECT_TRUE(Resources::IsSafeName(name)) << name;
}

TEST(ResourcesDefaultRoot, ComesFromTheEnvironmentOrTheBuild) {
    const char* old = std::getenv("SNORF_ASSETS_DIR");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;

    ::setenv("SNORF_ASSETS_DIR", "/somewhere/assets", 1);
    EXPECT_EQ(Resources::DefaultRoot(), "/somewhere/assets");
    ::setenv("SNORF_ASSETS_DIR", "", 1);
    // An empty variable must give the same result as an unset one, which is compared below.
    const std::filesystem::path built = Resources::DefaultRoot();
    ::unsetenv("SNORF_ASSETS_DIR");
    EXPECT_EQ(Resources::DefaultRoot(), built);
    EXPECT_TRUE(built.is_absolute()) << built;
    EXPECT_EQ(built.filename(), "assets") << built;

    // When the variable was not set before, the unsetenv above has already restored that state.
    if (saved) ::setenv("SNORF_ASSETS_DIR", saved->c_str(), 1);
}

}  // namespace
}  // namespace engine
