/*
 * Pins down how a layout gets from JSON to a playable scene, one step at a time. Two tables feed
 * spoiled layouts to CheckGameLayout and wrong JSON to ReadGameLayout, and compare the complete
 * list of messages, so wording and order are part of what is tested. Two further tests go through
 * LoadGameLayout with an engine, once on the shipped assets and once on a temporary folder. The
 * last group loads the whole game in a fresh world per test and looks at the finished bases,
 * conveyor, markers, camera and navigation mesh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/navigation/navigation_module.h"
#include "engine/render/camera.h"
#include "engine/render/world_text.h"
#include "engine/testing/case_printer.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/testing/bases_test_helpers.h"
#include "game/testing/bases_test_world.h"
#include "game/gameplay/bases/base/warehouse_check.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bases/scene/game_layout.h"
#include "game/gameplay/bases/scene/game_scene.h"

namespace Game01::Scripts::Scene {
namespace {

using ::engine::testing::PrintTo;
using Warehouse::Tests::BasesWorld;
using Warehouse::Tests::CaseName;
using Lines = std::vector<std::string>;

// Serves as the prefix of the expected messages; the tests that pass it hand over a layout or
// parsed JSON, so no file is opened under this name. LoadGameLayout builds its own prefix, which
// includes the scenes folder.
constexpr const char* kFile = "game_layout.json";

// The baseline for both tables: a check case spoils one thing in a default layout, so a complaint
// about the untouched default would turn up in its list as well.
TEST(GameLayout, BuiltInLayoutPassesItsChecks) { EXPECT_EQ(CheckGameLayout(GameLayout(), kFile), Lines{}); }

// One way to break a layout and all the messages it must cause.
struct CheckCase {
    const char* name;
    // Takes the layout by reference and changes it in place, so a case states just its difference
    // from the default.
    std::function<void(GameLayout&)> spoil;
    // Compared as a whole vector: a missing line, an extra line or a different order fails the
    // case.
    Lines expected;
};

class GameLayoutChecks : public ::testing::TestWithParam<CheckCase> {};

// The layout is local, so what one case spoils cannot reach the next.
TEST_P(GameLayoutChecks, NameTheEntryAndTheProblem) {
    GameLayout layout;
    GetParam().spoil(layout);
    EXPECT_EQ(CheckGameLayout(layout, kFile), GetParam().expected);
}

// Each value sits just past one rule. Giving bases[1] index 0 leaves 0, 0, 2 to 7: eight bases but
// seven distinct indices, hence two messages. A 3 x 3 grid gives 9 slots where 10 are needed.
// GatesTogether moves gate2 to 1 unit from gate1, under the minimum of 4, but along +x so that the
// direction check stays quiet. The offer cases cover the different reasons to refuse a place: a
// base, a doorway, the belt and the map's edge. A change to a default position can make a case
// trip a second rule and fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameLayoutChecks,
    ::testing::Values(
        CheckCase{"RepeatedIndex", [](GameLayout& l) { l.bases[1].index = 0; },
                  {"game_layout.json: bases: index 0 is used twice",
                   "game_layout.json: bases: expected eight bases with the distinct indices 0 to 7, found 8 bases and 7 distinct indices"}},
        CheckCase{"SevenBases", [](GameLayout& l) { l.bases.pop_back(); },
                  {"game_layout.json: bases: expected eight bases with the distinct indices 0 to 7, found 7 bases and 7 distinct indices"}},
        CheckCase{"NineSlots", [](GameLayout& l) { l.base.slotColumns = 3; l.base.slotRows = 3; },
                  {"game_layout.json: base.slot_columns: expected 2 x 5 = 10 display slots, the grid gives 9"}},
        CheckCase{"BeltRunsBackwards", [](GameLayout& l) { l.conveyor.forward = {-1.0f, 0.0f, 0.0f}; },
                  {"game_layout.json: conveyor.forward: does not point from gate1 at gate2"}},
        CheckCase{"GatesTogether", [](GameLayout& l) { l.conveyor.gate2 = l.conveyor.gate1 + engine::Vector3{1.0f, 0.0f, 0.0f}; },
                  {"game_layout.json: conveyor: gate1 and gate2 are less than 4 units apart"}},
        CheckCase{"TwoPanicPoints", [](GameLayout& l) { l.base.panic.resize(2); },
                  {"game_layout.json: base.panic: expected at least three panic points, found 2"}},
        CheckCase{"CollectOutside", [](GameLayout& l) { l.base.collect = {0.0f, 0.0f, 9.0f}; },
                  {"game_layout.json: base.collect: is not on the base's floor, 0.8 inside the walls"}},
        CheckCase{"PadInTheWall", [](GameLayout& l) { l.base.lockPad = {7.9f, 0.0f, 0.0f}; },
                  {"game_layout.json: base.lock_pad: is not on the base's floor, 0.8 inside the walls"}},
        CheckCase{"OfferInABase", [](GameLayout& l) { l.figureOffers[0].position = {-14.0f, 0.0f, -26.0f}; },
                  {"game_layout.json: figure_offers[0].position: is within 1.5 of base 1"}},
        CheckCase{"OfferAtANorthDoorway", [](GameLayout& l) { l.figureOffers[1].position = {14.0f, 0.0f, 18.0f}; },
                  {"game_layout.json: figure_offers[1].position: is within 1.5 of base 5"}},
        CheckCase{"OfferOnTheBelt", [](GameLayout& l) { l.figureOffers[2].position = {-30.0f, 0.0f, 1.0f}; },
                  {"game_layout.json: figure_offers[2].position: is within 1.5 of the belt"}},
        CheckCase{"OfferOffTheMap", [](GameLayout& l) { l.figureOffers[3].position = {70.0f, 0.0f, 0.0f}; },
                  {"game_layout.json: figure_offers[3].position: is not on the map, 1.5 inside its boundary"}},
        CheckCase{"OfferOfNoFigure", [](GameLayout& l) { l.figureOffers[0].figure.clear(); },
                  {"game_layout.json: figure_offers[0].figure: expected the name of a figure"}}),
    CaseName{});

// A document and the messages its reading must give. The text has to be valid JSON, because the
// test parses it before the reader sees it and a syntax error would throw there.
struct ReadCase {
    const char* name;
    const char* document;
    Lines expected;
};

class GameLayoutReading : public ::testing::TestWithParam<ReadCase> {};

// The built-in bases as a document's "bases" entry, for documents that do not give their own.
nlohmann::json WithBases(nlohmann::json document) {
    // A document without bases draws a message of its own, which would add a line to every
    // unrelated case. Arrays pass through untouched because they cannot take a named key. The key
    // no_bases is a marker for this helper: it keeps the bases out so that the NoBases case can
    // see that message.
    if (!document.is_object() || document.contains("bases") || document.contains("no_bases")) return document;
    // The first access creates "bases" as a null value, and push_back turns it into an array.
    for (const BasePlacement& base : GameLayout::DefaultBases())
        document["bases"].push_back({{"index", base.index},
                                     {"position", {base.position.x, base.position.y, base.position.z}},
                                     {"yaw", base.yaw}});
    return document;
}

TEST_P(GameLayoutReading, ReportsWrongEntriesAndKeepsTheirDefaults) {
    const GameLayoutLoad load = ReadGameLayout(WithBases(nlohmann::json::parse(GetParam().document)), kFile);
    // The full list is compared, so one wrong entry must give one message and not a chain of
    // follow-ups.
    EXPECT_EQ(load.errors, GetParam().expected);
    // Whatever was wrong, the result is the built-in map in every entry that was refused.
    EXPECT_EQ(CheckGameLayout(load.layout, kFile), Lines{});
}

// IndexOutOfRange lists a single base, yet the result must still pass the check for eight, so a
// refused base entry leaves the whole built-in list in place. Positions in messages count from 0:
// in BadPanicPoint the first point is fine and the second is reported as panic[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, GameLayoutReading,
    ::testing::Values(
        ReadCase{"NotAnObject", "[1, 2]", {"game_layout.json: (document): expected an object; the built-in layout is used"}},
        ReadCase{"NoBases", R"({"no_bases": true})", {"game_layout.json: bases: missing; the built-in placement is used"}},
        ReadCase{"BasesNotAList", R"({"bases": 3})", {"game_layout.json: bases: expected an array of bases"}},
        ReadCase{"IndexOutOfRange", R"({"bases": [{"index": 9, "position": [0, 0, 0]}]})",
                 {"game_layout.json: bases[0].index: expected a whole number from 0 to 7"}},
        ReadCase{"ShortPoint", R"({"conveyor": {"gate1": [1, 2]}})",
                 {"game_layout.json: conveyor.gate1: expected an array of three finite numbers"}},
        ReadCase{"WordForANumber", R"({"base": {"wall_height": "tall"}})",
                 {"game_layout.json: base.wall_height: expected a number of at least 0.5"}},
        ReadCase{"BadPanicPoint", R"({"base": {"panic": [[0, 0, 0], "here"]}})",
                 {"game_layout.json: base.panic[1]: expected an array of three finite numbers"}},
        ReadCase{"OffersNotAList", R"({"figure_offers": 5})", {"game_layout.json: figure_offers: expected an array of offers"}},
        ReadCase{"OfferWithoutItsFigure", R"({"figure_offers": [{"position": [0, 0, -12]}]})",
                 {"game_layout.json: figure_offers[0]: expected an object with a position and a figure"}},
        ReadCase{"OfferOfAnEmptyName", R"({"figure_offers": [{"position": [0, 0, -12], "figure": ""}]})",
                 {"game_layout.json: figure_offers[0].figure: expected the name of a figure"}},
        ReadCase{"OfferOfANumber", R"({"figure_offers": [{"position": [0, 0, -12], "figure": 4}]})",
                 {"game_layout.json: figure_offers[0].figure: expected a text"}}),
    CaseName{});

// Hostile values at every kind of member: wrong kinds, numbers beyond a float (which would read as
// infinity), the largest double and integers past 64 bits. Each is one clean line and the default.
INSTANTIATE_TEST_SUITE_P(
    Hostile, GameLayoutReading,
    ::testing::Values(
        ReadCase{"MapSizeBeyondAFloat", R"({"map_size": [1e39, 96]})",
                 {"game_layout.json: map_size: expected an array of two numbers of at least 20"}},
        ReadCase{"MapSizeAnObject", R"({"map_size": {"x": 1}})",
                 {"game_layout.json: map_size: expected an array of two numbers of at least 20"}},
        ReadCase{"BoundaryNearestToInfinity", R"({"boundary_height": 1.7976931348623157e308})",
                 {"game_layout.json: boundary_height: expected a number of at least 0.5"}},
        ReadCase{"BoundaryTrue", R"({"boundary_height": true})",
                 {"game_layout.json: boundary_height: expected a number of at least 0.5"}},
        ReadCase{"BotNamesANumber", R"({"bot_names": 7})", {"game_layout.json: bot_names: expected a text"}},
        ReadCase{"BotNamesNull", R"({"bot_names": null})", {"game_layout.json: bot_names: expected a text"}},
        ReadCase{"SlotColumnsPast64Bits", R"({"base": {"slot_columns": 18446744073709551615}})",
                 {"game_layout.json: base.slot_columns: expected a whole number from 1 to 20"}},
        ReadCase{"SlotRowsAFraction", R"({"base": {"slot_rows": 2.5}})",
                 {"game_layout.json: base.slot_rows: expected a whole number from 1 to 20"}},
        ReadCase{"SlotRowsAText", R"({"base": {"slot_rows": "5"}})",
                 {"game_layout.json: base.slot_rows: expected a whole number from 1 to 20"}},
        ReadCase{"DoorwayHuge", R"({"base": {"doorway_width": 1e300}})",
                 {"game_layout.json: base.doorway_width: expected a number of at least 1"}},
        ReadCase{"SpacingNegativeHuge", R"({"base": {"slot_spacing": [-1e300, 1]}})",
                 {"game_layout.json: base.slot_spacing: expected an array of two numbers of at least 0.5"}},
        ReadCase{"CollectBeyondAFloat", R"({"base": {"collect": [0, 0, -1e39]}})",
                 {"game_layout.json: base.collect: expected an array of three finite numbers"}},
        ReadCase{"SellTexts", R"({"base": {"sell": ["0", "0", "0"]}})",
                 {"game_layout.json: base.sell: expected an array of three finite numbers"}},
        ReadCase{"PanicNotAList", R"({"base": {"panic": 3}})", {"game_layout.json: base.panic: expected an array of points"}},
        ReadCase{"BaseIndexAText", R"({"bases": [{"index": "0", "position": [0, 0, 0]}]})",
                 {"game_layout.json: bases[0].index: expected a whole number from 0 to 7"}},
        ReadCase{"BasePositionHuge", R"({"bases": [{"index": 0, "position": [1e300, 0, 0]}]})",
                 {"game_layout.json: bases[0].position: expected an array of three finite numbers"}},
        ReadCase{"SignHeightAList", R"({"conveyor": {"sign_height": [1]}})",
                 {"game_layout.json: conveyor.sign_height: expected a number of at least 0"}},
        ReadCase{"ConveyorWidthBeyondAFloat", R"({"conveyor": {"width": 3.5e38}})",
                 {"game_layout.json: conveyor.width: expected a number of at least 0.5"}},
        ReadCase{"CameraLookAtNested", R"({"camera": {"look_at": [[0], [0], [0]]}})",
                 {"game_layout.json: camera.look_at: expected an array of three finite numbers"}},
        ReadCase{"WaypointHuge", R"({"waypoints": [[0, 0, 0], [1e308, 0, 0]]})",
                 {"game_layout.json: waypoints[1]: expected an array of three finite numbers"}}),
    CaseName{});

// The reader takes an empty list; the checks refuse it.
TEST(GameLayout, EmptyBaseListReadsButFailsTheChecks) {
    // An empty array is the right kind of value, so reading has nothing to report; the number of
    // bases is a matter for CheckGameLayout. Code that calls ReadGameLayout directly therefore has
    // to run the checks too.
    const GameLayoutLoad load = ReadGameLayout(nlohmann::json::parse(R"({"bases": []})"), kFile);
    EXPECT_TRUE(load.ok());
    EXPECT_FALSE(CheckGameLayout(load.layout, kFile).empty());
}

TEST(GameLayout, ShippedLayoutReadsCleanly) {
    engine::Engine engine;
    // Uses the engine's default configuration, so the shipped assets must be reachable from where
    // the test runs.
    const GameLayoutLoad load = LoadGameLayout(engine);
    EXPECT_EQ(load.errors, Lines{});
    EXPECT_EQ(load.layout.bases.size(), 8u);
    // One text with commas and no spaces; a change of names or their order in the shipped layout
    // has to be repeated here.
    EXPECT_EQ(load.layout.botNames, "Max,Luna,Leo,Mia,Zoe,Kai,Nova,Finn,Ivy,Rex");
}

// The document is well formed but holds one base instead of eight, so it gets through reading and
// fails afterwards. The whole layout is then replaced, not just the bases.
TEST(GameLayout, ALayoutThatFailsItsChecksGivesWayToTheBuiltInOne) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "game_layout_check_test";
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the engine looks for it.
    std::ofstream(root / "scenes" / "game_layout.json") << R"({"bases": [{"index": 0, "position": [0, 0, 0]}]})";
    engine::EngineConfig config;
    // Has to be set before the engine is constructed from this configuration.
    config.assetsRoot = root;
    engine::Engine engine(config);
    const GameLayoutLoad load = LoadGameLayout(engine);
    // Removed ahead of the assertions, since a failing ASSERT leaves the test at once and would
    // leave the folder behind.
    std::filesystem::remove_all(root);
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(load.errors.empty());
    // The closing line says what was done about the failure; lines before it are left unchecked.
    EXPECT_EQ(load.errors.back(), "scenes/game_layout.json: (document): fails its checks; the built-in layout is used");
    EXPECT_EQ(load.layout.bases.size(), 8u);
    EXPECT_EQ(CheckGameLayout(load.layout, kFile), Lines{});
}

// Loads the game anew for each test, so a test may change the world, as the door test does by
// locking a base.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadGame(); }
    // Usable once SetUp has loaded the game, since it dereferences the object it finds in the
    // scene.
    GameSceneInfo& Info() { return *world.engine.FindObjectOfType<GameSceneInfo>(); }

    // Declared before the world, so it exists while the world is constructed and outlives it on
    // destruction.
    engine::CapturingLogSink log;
    BasesWorld world{4};
};

TEST_F(GameSceneTest, LoadsWithoutProblemsAndBakesItsMesh) {
    EXPECT_EQ(Info().problems(), Lines{});
    EXPECT_TRUE(Info().navMeshBaked);
    EXPECT_TRUE(engine::NavigationModule::Of(world.engine).hasNavMesh());
}

TEST_F(GameSceneTest, HasEightDistinctBasesOfTenSlotsWithTheirPointsOnTheMesh) {
    const engine::NavigationModule& navigation = engine::NavigationModule::Of(world.engine);
    // A set drops repeats, so comparing it with 0 to 7 at the end catches a missing, a doubled and
    // a stray index in one step.
    std::set<int> indices;
    for (Warehouse::WarehouseControl* base : world.Bases()) {
        indices.insert(base->IDwarehouse());
        EXPECT_EQ(base->SlotCount(), 10u);
        // The reach of 1 unit equals SceneNavMeshBaker::kPointReach; the two belong together when
        // either changes.
        for (engine::Vector3 point : {base->CollectPos(), base->SellPos(), base->SpawnPos()})
            EXPECT_TRUE(navigation.SamplePosition(point, 1.0f).found) << base->IDwarehouse();
        EXPECT_GE(base->PanicPositions().size(), 3u);
        for (engine::Vector3 point : base->PanicPositions())
            EXPECT_TRUE(navigation.SamplePosition(point, 1.0f).found) << base->IDwarehouse();
        EXPECT_NE(base->gameObject().GetComponentInChildren<Warehouse::WarehouseCheck>(), nullptr);
        EXPECT_NE(base->LockCollider(), nullptr);
        EXPECT_NE(base->parts().houseName.get(), nullptr);
    }
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(GameSceneTest, ConveyorRunsFromGate1ToGate2UnderItsSign) {
    engine::GameObject* gate1 = world.engine.Find("Conveyor/gate1");
    engine::GameObject* gate2 = world.engine.Find("Conveyor/gate2");
    ASSERT_NE(gate1, nullptr);
    ASSERT_NE(gate2, nullptr);
    const engine::Vector3 along = (gate2->transform().position() - gate1->transform().position()).Normalized();
    // A dot product of unit vectors above 0.999 allows a deviation of roughly 2.5 degrees, enough
    // for rounding but not for a gate turned the wrong way.
    EXPECT_GT(engine::Vector3::Dot(gate1->transform().forward(), along), 0.999f);
    ASSERT_NE(world.Conveyor(), nullptr);
    const engine::WorldText* sign = world.engine.Find("Conveyor/Sign")->GetComponent<engine::WorldText>();
    // rfind with start 0 can match at the very beginning alone, so this tests the prefix and
    // leaves the rest of the sign's text open.
    EXPECT_EQ(sign->text().rfind("Guaranteed <color=yellow>Legendary</color> in ", 0), 0u) << sign->text();
    // The test advances no frame itself, so a spawn must already have been counted by the time
    // loading ends.
    EXPECT_GT(world.Conveyor()->spawnCount(), 0);
}

TEST_F(GameSceneTest, PlacesWaypointsAndAMainCamera) {
    // Counted against the loaded layout and not a fixed number, so waypoints can be added without
    // touching the test.
    EXPECT_EQ(world.engine.FindGameObjectsWithTag("WaypointBot").size(), Info().layout().waypoints.size());
    EXPECT_EQ(engine::Camera::Main(world.engine), Info().camera.get());
}

TEST_F(GameSceneTest, DoorsStandOnlyWhileTheirBaseIsLocked) {
    // activeSelf reads the door's own switch, whatever the state of its parents.
    for (Warehouse::WarehouseControl* base : world.Bases()) EXPECT_FALSE(base->parts().lockDoor->activeSelf());
    Warehouse::WarehouseControl& home = world.PlayerBase();
    // The door is expected to stand as soon as the call returns, with no frame in between.
    home.LockBase();
    EXPECT_TRUE(home.parts().lockDoor->activeSelf());
}

}  // namespace
}  // namespace Game01::Scripts::Scene
