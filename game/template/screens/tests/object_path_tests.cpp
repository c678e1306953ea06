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

namespace ScreenMgr::Tests {
namespace {

struct PathCase {
    const char* path;
    std::optional<std::string> withExtension;
    std::optional<std::string> withoutExtension;
    std::optional<std::string> resourcesPath;
};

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
        const ObjectResourcesLoader<BaseScreen> loader{std::string(c.path)};
        EXPECT_EQ(loader.GetFileName(true), c.withExtension);
        EXPECT_EQ(loader.GetFileName(false), c.withoutExtension);
        EXPECT_EQ(loader.ResourcesPath(), c.resourcesPath);
    }
}

struct CounterA {};
struct CounterB {};

TEST(UniqueIds, EachClassCountsFromOneOnItsOwn) {
    EXPECT_EQ(UniqueID<CounterA>::NextUID(), 1);
    EXPECT_EQ(UniqueID<CounterA>::NextUID(), 2);
    EXPECT_EQ(UniqueID<CounterA>::NextUID(), 3);
    EXPECT_EQ(UniqueID<CounterB>::NextUID(), 1);
    EXPECT_EQ(UniqueID<CounterA>::currentUID, 3);
}

using ClassNames = ScreenWorld;

TEST_F(ClassNames, TypeCatchersAndObjectTypesResolveKnownFullNamesOnly) {
    const ScreenClasses& classes = ScreenClasses::Of(engine);
    const struct {
        const char* name;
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
        EXPECT_EQ(ObjectPathFromEditor<BaseScreen>("Assets/Resources/X.json", c.name).ObjectType(classes), c.expected);
    }
    EXPECT_TRUE(ScreenTypeOf<SimplePopup>().IsOrDerivesFrom(ScreenTypeOf<Popup>()));
    EXPECT_FALSE(ScreenTypeOf<Popup>().IsOrDerivesFrom(ScreenTypeOf<SimplePopup>()));
    EXPECT_EQ(ScreenTypeOf<SimplePopup>().shortName(), "SimplePopup");
}

TEST_F(ClassNames, LoadingAnAssetThatIsNotThereSaysWhereItShouldBe) {
    ObjectResourcesLoader<BaseScreen> loader{"Assets/template/Resources/Screens/Missing.json"};
    EXPECT_EQ(loader.LoadObjectFromResources(engine), nullptr);
    EXPECT_FALSE(loader.asset.has_value());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Failed To Load Asset Missing, Make Sure Asset Is Located At "
                                                 "<color=green>Assets/Resources</color>"});

    ObjectResourcesLoader<BaseScreen> popup{std::string(SimplePopup::kAssetPath)};
    const ScreenAsset* asset = popup.LoadObjectFromResources(engine);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->className, "ScreenMgr.SimplePopup");
    EXPECT_EQ(asset->isPopup, true);
    popup.UnloadObject();
    EXPECT_FALSE(popup.asset.has_value());
}

}  // namespace
}  // namespace ScreenMgr::Tests
