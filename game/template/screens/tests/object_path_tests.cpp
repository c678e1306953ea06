// The asset-reference records: file-name keys of project paths, the resources path, class names,
// and the per-class counters.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/template/screens/object_path.h"
#include "game/template/screens/screen_manager.h"
#include "game/template/screens/simple_popup.h"
#include "game/template/screens/tests/screen_world.h"
#include "game/template/screens/unique_id.h"
#include "game/testing/headless_engine.h"

namespace ScreenMgr::Tests {
namespace {

// One row of the path table: a project path and the three answers expected for it. The optionals
// tell "no key" from an empty key: the empty path gives "" for both key forms, while
// "LobbyScreen.json" gives nullopt for both.
struct PathCase {
    const char* path;
    std::optional<std::string> withExtension;
    std::optional<std::string> withoutExtension;
    std::optional<std::string> resourcesPath;
};

// The two key forms can differ in whether they exist. "Assets/Resources/LobbyScreen" has a slash
// but no dot after it, so the form with extension is "LobbyScreen" and the other is nullopt. A
// resources path needs more than a key: "Assets/UI/Shop.json" has the key "Shop" and still no
// resources path.
TEST(ObjectPaths, FileNamesAndResourcesPathsFollowTheLastSlashAndTheLastDot) {
    const PathCase cases[] = {
        {"Assets/template/Resources/Screens/LobbyScreen.json", "LobbyScreen.json", "LobbyScreen", "Screens/LobbyScreen"},
        // Two dots: the key runs up to the last one (the patterns are greedy).
        {"Assets/Resources/Popups/Game.Win.json", "Game.Win.json", "Game.Win", "Popups/Game.Win"},
        // Any letter case of the resources folder; the last one counts.
        {"Assets/resources/a/RESOURCES/Deep/Shop.json", "Shop.json", "Shop", "Deep/Shop"},
        {"", "", "", std::nullopt},
        // No folder, or no extension: no key without extension, and no resources path.
        {"LobbyScreen.json", std::nullopt, std::nullopt, std::nullopt},
        {"Assets/Resources/LobbyScreen", "LobbyScreen", std::nullopt, std::nullopt},
        // A dot in a folder is not an extension of the file.
        {"Assets/Resources.v2/Lobby", "Lobby", std::nullopt, std::nullopt},
        // Outside any resources folder: a key, but nowhere to load it from.
        {"Assets/UI/Shop.json", "Shop.json", "Shop", std::nullopt},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        // The loader is built from the path alone, with no engine, so the three answers below come
        // from the text and need no asset to exist.
        const ObjectResourcesLoader<BaseScreen> loader{std::string(c.path)};
        // A nullopt equals only another nullopt here, so an empty string returned where no key is
        // expected fails the row.
        EXPECT_EQ(loader.GetFileName(true), c.withExtension);
        EXPECT_EQ(loader.GetFileName(false), c.withoutExtension);
        EXPECT_EQ(loader.ResourcesPath(), c.resourcesPath);
    }
}

// Empty tag types that only pick a UniqueID instantiation. Two of them are needed to show that the
// counters are separate, and the first expectation relies on nobody having advanced CounterA
// before it.
struct CounterA {};
struct CounterB {};

TEST(UniqueIds, EachClassCountsFromOneOnItsOwn) {
    EXPECT_EQ(UniqueID<CounterA>::NextUID(), 1);
    EXPECT_EQ(UniqueID<CounterA>::NextUID(), 2);
    EXPECT_EQ(UniqueID<CounterA>::NextUID(), 3);
    // Asked after CounterA has reached 3, so one counter shared by both classes would give 4 here.
    EXPECT_EQ(UniqueID<CounterB>::NextUID(), 1);
    // Reading currentUID gives the last number handed out and does not advance it; CounterB's call
    // in between leaves it at 3.
    EXPECT_EQ(UniqueID<CounterA>::currentUID, 3);
}

using ClassNames = ScreenWorld;

// Both records turn a class name into a ScreenType through the engine's ScreenClasses. A short
// name such as "SimplePopup" finds nothing, and neither does an empty one: the result is nullptr,
// not a default class.
TEST_F(ClassNames, TypeCatchersAndObjectTypesResolveKnownFullNamesOnly) {
    const ScreenClasses& classes = ScreenClasses::Of(engine);
    const struct {
        const char* name;
        // Compared by address: a class is identified by the one ScreenType object that
        // ScreenTypeOf gives for it.
        const ScreenType* expected;
    } cases[] = {
        {"ScreenMgr.SimplePopup", &ScreenTypeOf<SimplePopup>()},
        // A class above a registered one is known by name too.
        {"ScreenMgr.Popup", &ScreenTypeOf<Popup>()},
        {"ScreenMgr.BaseScreen", &ScreenTypeOf<BaseScreen>()},
        {"Tests.DerivedScreen", &ScreenTypeOf<DerivedScreen>()},
        {"SimplePopup", nullptr},
        {"Tests.UnlistedScreen", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypeCatcher(c.name).Type(classes), c.expected);
        // The path is the same in every row and has no asset behind it here, so the class name
        // alone decides the result.
        EXPECT_EQ(ObjectPathFromEditor<BaseScreen>("Assets/Resources/X.json", c.name).ObjectType(classes), c.expected);
    }
    // The relation runs one way, from the derived class up to its base; the next line asks it the
    // other way round.
    EXPECT_TRUE(ScreenTypeOf<SimplePopup>().IsOrDerivesFrom(ScreenTypeOf<Popup>()));
    EXPECT_FALSE(ScreenTypeOf<Popup>().IsOrDerivesFrom(ScreenTypeOf<SimplePopup>()));
    EXPECT_EQ(ScreenTypeOf<SimplePopup>().shortName(), "SimplePopup");
}

// A failed load gives a null pointer, leaves the loader's asset unset and logs an error. A
// successful one fills the asset, which stays until UnloadObject.
TEST_F(ClassNames, LoadingAnAssetThatIsNotThereSaysWhereItShouldBe) {
    ObjectResourcesLoader<BaseScreen> loader{"Assets/template/Resources/Screens/Missing.json"};
    EXPECT_EQ(loader.LoadObjectFromResources(engine), nullptr);
    EXPECT_FALSE(loader.asset.has_value());
    // The whole list is compared, so a second error line would fail too. The line names the key
    // without its extension, "Missing", and a fixed folder text rather than the path the loader
    // was given.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Failed To Load Asset Missing, Make Sure Asset Is Located At "
                                                 "<color=green>Assets/Resources</color>"});

    ObjectResourcesLoader<BaseScreen> popup{std::string(SimplePopup::kAssetPath)};
    const ScreenAsset* asset = popup.LoadObjectFromResources(engine);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->className, "ScreenMgr.SimplePopup");
    EXPECT_EQ(asset->isPopup, true);
    // Unloading empties the loader's asset, so the pointer taken from the load above is not used
    // after this line.
    popup.UnloadObject();
    EXPECT_FALSE(popup.asset.has_value());
}

TEST_F(ClassNames, AnAsyncLoadFinishesOnALaterFrame) {
    ObjectResourcesLoader<BaseScreen> popup{std::string(SimplePopup::kAssetPath)};
    std::string loaded;
    // The callback writes to a local by reference, so that local has to live until the frames that
    // finish the load have run.
    popup.LoadObjectFromResourcesAsync(engine, [&](const ScreenAsset& asset) { loaded = asset.className; });
    // Checked before any frame runs: a callback made from inside the call would already have
    // filled the string.
    EXPECT_TRUE(loaded.empty());
    Run(0.05);
    EXPECT_EQ(loaded, "ScreenMgr.SimplePopup");
    // The asset reaches the callback and is kept in the loader as well.
    ASSERT_TRUE(popup.asset.has_value());

    ObjectResourcesLoader<BaseScreen> missing{"Assets/template/Resources/Nothing.json"};
    bool called = false;
    missing.LoadObjectFromResourcesAsync(engine, [&](const ScreenAsset&) { called = true; });
    Run(0.05);
    // A failed load does not call back at all; the error line is the only sign of it, so a caller
    // cannot wait for the callback alone.
    EXPECT_FALSE(called);
    EXPECT_EQ(Errors().size(), 1u);
}

// Each bad row breaks one thing, and the expected part of the line names it. The value 2147483648
// is one more than a signed 32-bit integer holds, so it must be refused rather than wrapped to a
// negative order. A class that is known but has no template, such as "ScreenMgr.Popup", is refused
// here as well.
TEST_F(ClassNames, ScreenAssetsAreCheckedMemberByMember) {
    const struct {
        const char* text;
        const char* error;  // a part of the error line; empty for a good asset
    } cases[] = {
        {R"({"class": "Tests.JournalScreen", "isPopup": true, "sortingOrder": -3})", ""},
        {R"({"class": "Tests.JournalScreen", "isPopup": 1})", "isPopup"},
        {R"({"class": "Tests.JournalScreen", "sortingOrder": 2147483648})", "sortingOrder"},
        {R"({"class": "Tests.JournalScreen", "hideCurrent": "yes"})", "hideCurrent"},
        {R"({"class": ""})", "'class' must name a screen class"},
        {R"({"isPopup": true})", "'class' must name a screen class"},
        {R"([1, 2])", "must be an object"},
        {R"({"class": "ScreenMgr.Popup"})", "no template builds the screen class 'ScreenMgr.Popup'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The error counts below are per row, so the lines of the row before must go first.
        logs.Clear();
        const std::optional<ScreenAsset> asset =
            ParseScreenAsset(nlohmann::json::parse(c.text), "template/Resources/X", ScreenClasses::Of(engine));
        // Just one row has no error text, so the values expected in this branch are that row's
        // own.
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(asset.has_value());
            EXPECT_EQ(asset->isPopup, true);
            EXPECT_EQ(asset->sortingOrder, -3);
            // A member the asset leaves out stays unset, so it can be told from one set to false.
            EXPECT_FALSE(asset->hideCurrent.has_value());
            EXPECT_TRUE(Errors().empty());
        } else {
            EXPECT_FALSE(asset.has_value());
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_NE(Errors()[0].find(c.error), std::string::npos) << Errors()[0];
            // Searching backwards from position 0 makes this a "starts with" check: a match
            // further on in the line gives npos. The ".json" is added by the parser, as the name
            // passed in has no extension.
            EXPECT_EQ(Errors()[0].rfind("template/Resources/X.json: ", 0), 0u) << Errors()[0];
        }
    }
}

// Settings are read whole or not at all: one bad member in one entry gives nullopt, not a shorter
// screen list. The error names the entry by its index, as in "allScreens[0].objectPath".
TEST_F(ClassNames, ManagerSettingsAreReadFromTheirAssetOrRefusedWithAReason) {
    const struct {
        const char* text;
        const char* error;  // empty: read
    } cases[] = {
        {R"({"defaultScreen": "Lobby", "keepAcrossLoads": true, "allScreens": [
            {"objectPath": "Assets/template/Resources/Screens/Lobby.json", "objectType": "Tests.JournalScreen", "objectGuid": "1f"},
            {"objectPath": "Assets/template/Resources/Popups/SimplePopup.json"}]})",
         ""},
        {R"({"allScreens": {}})", "allScreens"},
        {R"({"allScreens": [{"objectType": "X"}]})", "allScreens[0].objectPath"},
        {R"({"allScreens": [{"objectPath": 3}]})", "allScreens[0].objectPath"},
        {R"({"allScreens": [], "keepAcrossLoads": "no"})", "keepAcrossLoads"},
        {R"({"allScreens": [{"objectPath": "a/b.json", "objectGuid": 7}]})", "allScreens[0].objectGuid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        logs.Clear();
        // Each row overwrites the same file, which is why an engine that had already read it could
        // not serve the next row.
        assets.Write("template/Settings.json", c.text);
        // A fresh engine each time: the resources keep what they have read.
        engine::Engine fresh(game_testing::ConfigWithAssets(assets.path()));
        const std::optional<ScreenManager::Settings> settings = LoadScreenManagerSettings(fresh, "template/Settings");
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(settings.has_value());
            EXPECT_EQ(settings->defaultScreen, "Lobby");
            EXPECT_TRUE(settings->keepAcrossLoads);
            ASSERT_EQ(settings->allScreens.size(), 2u);
            EXPECT_EQ(settings->allScreens[0].objectType, "Tests.JournalScreen");
            EXPECT_EQ(settings->allScreens[0].GUID(), "1f");
            // The second entry has neither a type nor a GUID, so this also shows that objectPath
            // is enough for an entry.
            EXPECT_EQ(settings->allScreens[1].GetFileName(false), "SimplePopup");
            EXPECT_TRUE(Errors().empty());
        } else {
            EXPECT_FALSE(settings.has_value());
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_NE(Errors()[0].find(c.error), std::string::npos) << Errors()[0];
        }
    }
}

}  // namespace
}  // namespace ScreenMgr::Tests
