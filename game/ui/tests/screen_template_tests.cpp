/*
 * Writes screen asset files into a test world, creates the registry from them and checks which
 * screens are built and what is logged about the rest. A bad asset costs one error line and its
 * own screen, and leaves the others alone. Faults can surface when the file is parsed, when its
 * members are checked, or when its class is built from a template, and the tests cover each stage.
 * The last test skips the test world and loads the game's own assets directly, so it depends on
 * the real data being present.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/resources/resources.h"
#include "game/ui/screen_template.h"
#include "game/ui/tests/ui_test_world.h"

namespace Game01::Scripts::UI::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct BadScreenAsset {
    const char* name;
    // The raw file content, kept as text so that a case can hold what the typed AddScreenAsset
    // helper could not write.
    const char* text;
    // A fragment of the expected error, not the whole line; the test checks the file name and the
    // outcome separately.
    const char* problem;
};

// Lets a failing case print its name. These names contain spaces, so they are used for display and
// not as test names.
void PrintTo(const BadScreenAsset& c, std::ostream* out) { *out << c.name; }

// Each object in the table has a single fault, so the reported problem has one possible cause. A
// missing member gives the same text as one of the wrong kind. The range cases would pass
// unnoticed if cut to 32 bits: 4294967296 would become 0 and -2147483649 would become 2147483647.
const BadScreenAsset kBadScreenAssets[] = {
    {"not an object", R"(["Shop"])", "must be an object"},
    {"no name", R"({"class": "ShopScreen", "modal": true, "priority": 0})", "'name' must be a non-empty text"},
    {"empty class", R"({"name": "Shop", "class": "", "modal": true, "priority": 0})", "'class' must be a non-empty text"},
    {"name with a slash", R"({"name": "Pop/Shop", "class": "ShopScreen", "modal": true, "priority": 0})",
     "'name' may not hold '/'"},
    {"modal as text", R"({"name": "Shop", "class": "ShopScreen", "modal": "yes", "priority": 0})",
     "'modal' must be true or false"},
    {"no priority", R"({"name": "Shop", "class": "ShopScreen", "modal": true})", "'priority' must be a whole number"},
    {"fractional priority", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": 1.5})",
     "'priority' must be a whole number"},
    {"priority too large", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": 4294967296})",
     "outside the 32-bit range"},
    {"priority too small", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": -2147483649})",
     "outside the 32-bit range"},
};

class BadScreenAssetTest : public UiWorld, public ::testing::WithParamInterface<BadScreenAsset> {};

TEST_P(BadScreenAssetTest, IsLeftOutWithALineNamingTheFileAndTheProblem) {
    // A valid neighbour, so the test can tell skipping one asset from giving up on the whole
    // folder.
    AddScreenAsset("HudScreen", "Hud", "HudScreen", false, 0);
    assets.Write("UI/ShopScreen.json", GetParam().text);
    MasterUI& registry = CreateRegistry();

    ASSERT_EQ(registry.screens().size(), 1u) << "the good screen is still built";
    // Has to stop the test on failure, because the checks below index the first error.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("UI/ShopScreen.json: "));
    EXPECT_THAT(Errors()[0], HasSubstr(GetParam().problem));
    EXPECT_THAT(Errors()[0], HasSubstr("the screen is left out"));
}

INSTANTIATE_TEST_SUITE_P(Assets, BadScreenAssetTest, ::testing::ValuesIn(kBadScreenAssets));

// Hostile values: every member of the wrong kind, and numbers far past any priority, one of them
// past 64 bits. Each screen is left out with one line; nothing throws and nothing wraps round.
const BadScreenAsset kHostileScreenAssets[] = {
    {"name a number", R"({"name": 5, "class": "ShopScreen", "modal": true, "priority": 0})", "'name' must be a non-empty text"},
    {"name null", R"({"name": null, "class": "ShopScreen", "modal": true, "priority": 0})", "'name' must be a non-empty text"},
    {"class a list", R"({"name": "Shop", "class": ["ShopScreen"], "modal": true, "priority": 0})",
     "'class' must be a non-empty text"},
    {"class an object", R"({"name": "Shop", "class": {"a": 1}, "modal": true, "priority": 0})",
     "'class' must be a non-empty text"},
    {"modal a number", R"({"name": "Shop", "class": "ShopScreen", "modal": 1, "priority": 0})", "'modal' must be true or false"},
    {"modal null", R"({"name": "Shop", "class": "ShopScreen", "modal": null, "priority": 0})", "'modal' must be true or false"},
    {"priority a text", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": "10"})",
     "'priority' must be a whole number"},
    {"priority true", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": true})",
     "'priority' must be a whole number"},
    {"priority huge", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": 1e300})",
     "'priority' must be a whole number"},
    {"priority the largest double", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": -1.7976931348623157e308})",
     "'priority' must be a whole number"},
    {"priority past 64 bits", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": 18446744073709551615})",
     "'priority' 18446744073709551615 is outside the 32-bit range"},
    {"priority a whole number written with a fraction", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": 3e9})",
     "is outside the 32-bit range"},
};

// Runs the same test on a second table, under a different prefix to keep the test names unique.
// The priorities show two stages of checking: 3e9 is accepted as a whole number and then fails the
// range, while 1e300 is refused as a whole number. 18446744073709551615 read as a signed 64-bit
// value would be -1, a valid priority, so the message has to show it unsigned.
INSTANTIATE_TEST_SUITE_P(Hostile, BadScreenAssetTest, ::testing::ValuesIn(kHostileScreenAssets));

// The text breaks off after a key, so there are no members to check. The single error shows that
// the failed load is not reported a second time as a bad screen.
TEST_F(UiWorld, AnAssetThatIsNotJsonIsReportedByTheLoaderAndLeftOut) {
    assets.Write("UI/ShopScreen.json", "{\"name\": ");
    MasterUI& registry = CreateRegistry();
    EXPECT_TRUE(registry.screens().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("ShopScreen.json"));
}

// An extra member does not cost the screen: it is still built and the note stays at warning level,
// so assets may carry members this code does not know.
TEST_F(UiWorld, AnUnknownMemberIsOnlyAWarning) {
    assets.Write("UI/ShopScreen.json", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": 0, "size": 3})");
    MasterUI& registry = CreateRegistry();
    EXPECT_EQ(registry.screens().size(), 1u);
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "UI/ShopScreen.json: unknown member 'size' is ignored"));
}

// The asset itself is valid, so the fault appears only when the screen is to be built. The line
// gives the object's name, the file and the class, enough to find either side of the mismatch.
TEST_F(UiWorld, AClassWithoutATemplateIsLeftOutAndNamed) {
    AddScreenAsset("Unbuilt", "Unbuilt", "UnbuiltScreen", true, 0);
    MasterUI& registry = CreateRegistry();
    EXPECT_TRUE(registry.screens().empty());
    EXPECT_THAT(Errors(), ElementsAre("MasterUI: screen 'Unbuilt' (UI/Unbuilt.json): no template is registered for class "
                                      "'UnbuiltScreen'; it is left out"));
}

TEST_F(UiWorld, ATemplateThatBuildsNoScreenIsLeftOutAndItsObjectRemoved) {
    // The class name resolves to a template, but it adds nothing to the object it is given, so the
    // failure can be seen only after the template has run.
    engine.RegisterTemplate("Plain", [](engine::GameObject&) {});
    AddScreenAsset("Plain", "Plain", "Plain", true, 0);
    MasterUI& registry = CreateRegistry();
    // Lets the removal of the rejected object finish before the parent's children are checked.
    Run(1.0 / 60.0);
    EXPECT_TRUE(registry.screens().empty());
    EXPECT_TRUE(registry.screenParent()->transform().children().empty());
    EXPECT_THAT(Errors(), ElementsAre("MasterUI: the template of class 'Plain' (UI/Plain.json) builds no screen; it is "
                                      "left out"));
}

// Only .json files directly in UI/ count. The nested file holds a valid screen, so it would raise
// the count to 2 if subfolders were searched.
TEST_F(UiWorld, FilesOtherThanJsonAndSubfoldersAreNotScreens) {
    AddScreenAsset("HudScreen", "Hud", "HudScreen", false, 0);
    assets.Write("UI/notes.txt", "not a screen");
    assets.Write("UI/popups/ShopScreen.json", R"({"name": "Shop", "class": "ShopScreen", "modal": true, "priority": 0})");
    EXPECT_EQ(CreateRegistry().screens().size(), 1u);
}

// The screens the game ships: every one parses, names a distinct screen class, and the HUD is
// the one main screen.
TEST(GameScreenAssets, DescribeEveryScreenOfTheGame) {
    // Created before the loading starts, so that it captures whatever the loader logs.
    engine::CapturingLogSink logs;
    engine::Resources resources(engine::Resources::DefaultRoot());
    const std::vector<ScreenTemplate> screens = LoadScreenTemplates(resources);
    EXPECT_THAT(logs.TextsAt(engine::LogLevel::Error), IsEmpty());
    EXPECT_THAT(logs.TextsAt(engine::LogLevel::Warning), IsEmpty());

    std::set<std::string> classes;
    std::vector<std::string> mainScreens;
    for (const ScreenTemplate& screen : screens) {
        // insert() reports false for a class already in the set, which catches duplicates that the
        // set comparison below would hide.
        EXPECT_TRUE(classes.insert(screen.className).second) << screen.className << " twice";
        EXPECT_EQ(screen.name, screen.className) << "a screen's object is named after its class";
        if (!screen.isModal) mainScreens.push_back(screen.className);
    }
    // Compared as sets, so load order does not matter, but the match is exact: adding, removing or
    // renaming a shipped screen means changing this list as well.
    EXPECT_EQ(classes, (std::set<std::string>{"InGameUI", "ShopUI", "FigureOfferUI", "LockOfferUI", "MoneyOfferUI",
                                              "RebirthOfferUI", "OfferUI", "CollectionUI", "SettingUI", "RatingUI",
                                              "NoInternetUI", "CheatUI"}));
    EXPECT_THAT(mainScreens, ElementsAre("InGameUI"));
}

}  // namespace
}  // namespace Game01::Scripts::UI::Tests
