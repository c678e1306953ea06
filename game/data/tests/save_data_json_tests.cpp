// The profile's stored text: the exact first-run text, round trips, and every kind of damage
// the reader repairs.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/save_data_json.h"
#include "game/data/tests/data_test_support.h"

namespace {

using namespace Game01::Scripts::Manager;
using Game01::Scripts::Scriptable::GameCatalogue;
using nlohmann::json;

// Holds the stored text of a profile to one literal, which serves both as the expected output of
// the writer and as the healthy starting point for most damage. A test changes a member of that
// text, passes it to ReadSaveDataJson with the catalogue that resolves its names, and gets back a
// usable record together with a list of problems. The checks then look for the expected problem
// line, inspect the repaired value and send the record through WriteSaveDataJson again. A new
// stored member therefore has to be added here in the position where the writer puts it.
constexpr const char* kFirstRunText =
    R"({"playerData":{"gold":100,"warehouseData":{"floors":[{"slots":[null,null,null,null,null,null,null,null,null,null]}]},)"
    R"("listCollection":[]},"settingData":{"musicEnabled":true,"sfxEnabled":true,"vibrationEnabled":true},)"
    R"("skinOwn":["Basic"],"petOwn":[],"wingOwn":[],"skinUse":"Basic","petUse":null,"wingUse":null,)"
    R"("level":1,"rebirth":0,"completeTutorial":false,"completeBuyTutorial":false})";

// Supplies the catalogue that the reader needs, since the text holds only names while the record
// holds references to entries.
class ProfileText : public ::testing::Test {
protected:
    // Only the pointer is const. A test may still change the catalogue behind it, as the test
    // without a default skin does.
    const std::shared_ptr<GameCatalogue> catalogue = data_test::SmallCatalogue();
    // Gives the catalogue's own entry, so comparing its result with a slot checks which entry the
    // slot refers to, not just an equal name.
    FigureRef FigureNamed(std::string_view name) const { return catalogue->figureCollection.FindByName(name); }
};

// Compares raw text rather than parsed JSON, so member order, spacing and the explicit nulls all
// count.
TEST_F(ProfileText, AFirstRunRecordWritesTheExactText) {
    EXPECT_EQ(WriteSaveDataJson(MakeFirstRunSaveData(catalogue->skinList)), kFirstRunText);
}

TEST_F(ProfileText, WithoutADefaultSkinTheFirstRunOwnsAndWearsNothing) {
    // The one remaining skin does not serve as the default, so the first run has nothing to put in
    // skinOwn or skinUse.
    catalogue->skinList.listSkins = {data_test::Skin("Plain", 5)};
    const SaveData first = MakeFirstRunSaveData(catalogue->skinList);
    EXPECT_TRUE(first.skinOwn.empty());
    EXPECT_EQ(first.skinUse, nullptr);
}

// Gives fields values that differ from the first run, because a field the reader skipped would
// otherwise still compare equal through its default.
TEST_F(ProfileText, EveryFieldReadsBackAsWritten) {
    SaveData saved = MakeFirstRunSaveData(catalogue->skinList);
    // The largest 64-bit value exposes any detour through a double, which would round
    // 9223372036854775807 up to 9223372036854775808.
    saved.playerData.gold = std::numeric_limits<std::int64_t>::max();
    // Epic0 goes into slots 2 and 7 on purpose: a slot list may repeat a figure, unlike the owned
    // lists, where the reader drops a repeat.
    saved.playerData.warehouseData.floors[0].slots[2] = FigureNamed("Epic0");
    saved.playerData.warehouseData.floors[0].slots[7] = FigureNamed("Epic0");
    saved.playerData.warehouseData.floors[0].slots[9] = FigureNamed("Common1");
    saved.playerData.listCollection = {FigureNamed("Epic0"), FigureNamed("Common1")};
    saved.settingData = {false, true, false};
    saved.skinOwn.push_back(catalogue->skinList.FindSkin("Gold"));
    saved.petOwn = {catalogue->skinList.FindPet("Dog")};
    saved.wingOwn = {catalogue->skinList.FindWing("Owl"), catalogue->skinList.FindWing("Bat")};
    saved.skinUse = catalogue->skinList.FindSkin("Gold");
    saved.petUse = catalogue->skinList.FindPet("Dog");
    saved.wingUse = catalogue->skinList.FindWing("Bat");
    saved.level = 7;
    saved.rebirth = 2;
    saved.completeTutorial = true;
    saved.completeBuyTutorial = true;

    const std::string text = WriteSaveDataJson(saved);
    const ProfileReadResult read = ReadSaveDataJson(text, *catalogue);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty problem list.
    EXPECT_FALSE(read.damaged()) << read.problems.front();
    // Writing the record that was read covers every stored field with one comparison. The checks
    // after it pin what equal text alone would not show.
    EXPECT_EQ(WriteSaveDataJson(read.saveData), text);
    EXPECT_EQ(read.saveData.playerData.gold, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(read.saveData.playerData.warehouseData.floors[0].slots[7], FigureNamed("Epic0"))
        << "references resolve to the catalogue's own entries";
    EXPECT_NE(text.find(R"("gold":9223372036854775807)"), std::string::npos);
}

// One damaged stored text, what the reader must say about it, and what the record holds.
struct DamageCase {
    // Shown through SCOPED_TRACE, since all the cases run inside one test and would otherwise fail
    // at the same line.
    const char* label;
    std::string text;
    const char* problem;  // a fragment of one problem line
    // Receives the catalogue as well as the record, so that a captureless lambda can look up the
    // references it expects.
    std::function<void(const SaveData&, const GameCatalogue&)> check;
};

// Damages an otherwise healthy profile, so the problems reported come from the change alone.
// dump() writes object members sorted by key, not in the order of kFirstRunText, so these cases
// also need a reader that does not depend on member order.
std::string FirstRunWith(const std::function<void(json&)>& change) {
    json document = json::parse(kFirstRunText);
    change(document);
    return document.dump();
}

// Builds a JSON array from names and nulls, for owned lists and the collection as well as for
// slots. The library would turn a list made up wholly of [string, value] pairs into an object, but
// plain names and nulls stay an array.
json Slots(std::initializer_list<json> values) { return json(values); }

TEST_F(ProfileText, DamageIsReportedAndRepairedMemberByMember) {
    // Expected result when nothing in the text can be used: the complete first-run record,
    // compared through its text.
    const auto firstRun = [](const SaveData& data, const GameCatalogue& cat) {
        EXPECT_EQ(WriteSaveDataJson(data), WriteSaveDataJson(MakeFirstRunSaveData(cat.skinList)));
    };
    // Cases that FirstRunWith cannot express use raw text: a json object cannot hold 'level'
    // twice, and a cut text cannot come from dump(). Raw cases may lack other members too and so
    // report more than one problem. For the depth case, a healthy profile nests 6 levels, from the
    // root object through playerData, warehouseData, floors and the floor to its slots, well below
    // the limit of 16.
    const std::vector<DamageCase> cases = {
        {"not JSON", "{\"playerData\": {\"gold\": 5", "not JSON", firstRun},
        {"empty text", "", "not JSON", firstRun},
        {"not an object", "[1,2,3]", "not a JSON object", firstRun},
        {"nested past any stack", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 16 levels", firstRun},
        {"a member twice", R"({"level": 3, "level": 4})", "the member 'level' appears twice in one object; the last is used",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.level, 4); }},
        {"gold as text", FirstRunWith([](json& d) { d["playerData"]["gold"] = "lots"; }), "playerData.gold: not a whole number",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.playerData.gold, 100); }},
        {"gold as a fraction", FirstRunWith([](json& d) { d["playerData"]["gold"] = 12.5; }), "playerData.gold",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.playerData.gold, 100); }},
        {"gold beyond 64 bits", R"({"playerData":{"gold":9223372036854775808}})", "out of range",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.playerData.gold, 100); }},
        {"missing members keep first-run values", R"({"playerData":{"gold":555},"level":4})", "settingData: missing",
         [](const SaveData& d, const GameCatalogue& cat) {
             // Members that are present keep their stored values, here 555 and 4, although the
             // settings, skins and floors around them are missing and take first-run values.
             EXPECT_EQ(d.playerData.gold, 555);
             EXPECT_EQ(d.level, 4);
             EXPECT_TRUE(d.settingData.musicEnabled && d.settingData.sfxEnabled && d.settingData.vibrationEnabled);
             EXPECT_EQ(d.skinUse, cat.skinList.DefaultSkin());
             // ASSERT returns from this lambda only, so the loop still goes on to the remaining
             // checks and cases.
             ASSERT_EQ(d.playerData.warehouseData.floors.size(), 1u);
         }},
        {"a switch of the wrong type", FirstRunWith([](json& d) { d["settingData"]["sfxEnabled"] = 0; }),
         "settingData.sfxEnabled: not true or false",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_TRUE(d.settingData.sfxEnabled); }},
        {"a short slot array is padded",
         FirstRunWith([](json& d) { d["playerData"]["warehouseData"]["floors"][0]["slots"] = Slots({"Epic0", nullptr, "Rare0"}); }),
         "3 slots instead of 10; padded",
         [](const SaveData& d, const GameCatalogue& cat) {
             // Padding goes at the end and leaves the given positions alone: Epic0 stays in slot
             // 0, Rare0 in slot 2, and slots 3 to 9 are filled with null.
             const Floor& floor = d.playerData.warehouseData.floors[0];
             EXPECT_EQ(floor.slots[0], cat.figureCollection.FindByName("Epic0"));
             EXPECT_EQ(floor.slots[2], cat.figureCollection.FindByName("Rare0"));
             for (std::size_t i = 3; i < 10; ++i) EXPECT_EQ(floor.slots[i], nullptr);
         }},
        {"a long slot array is cut",
         FirstRunWith([](json& d) {
             // Nine nulls put Mythic0 at index 9, the last one kept, and the two Epic0 entries at
             // 10 and 11, just past the cut.
             d["playerData"]["warehouseData"]["floors"][0]["slots"] =
                 Slots({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Mythic0", "Epic0", "Epic0"});
         }),
         "12 slots instead of 10; cut to 10",
         [](const SaveData& d, const GameCatalogue& cat) {
             const WarehouseData& record = d.playerData.warehouseData;
             EXPECT_EQ(record.floors[0].slots[9], cat.figureCollection.FindByName("Mythic0"));
             // Searches the whole record, so figures beyond the cut must be gone and not moved
             // into the empty slots before it.
             EXPECT_TRUE(record.GetItemSlots(cat.figureCollection.FindByName("Epic0")).empty());
         }},
        {"no floor at all", FirstRunWith([](json& d) { d["playerData"]["warehouseData"]["floors"] = json::array(); }),
         "no floor; one empty floor used",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.playerData.warehouseData.floors.size(), 1u); }},
        {"a floor that is not an object", FirstRunWith([](json& d) { d["playerData"]["warehouseData"]["floors"][0] = 3; }),
         "floors[0]: not an object",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_FALSE(d.playerData.warehouseData.IsFull()); }},
        {"an unknown figure leaves its slot empty",
         FirstRunWith([](json& d) { d["playerData"]["warehouseData"]["floors"][0]["slots"][4] = "RetiredFigure"; }),
         "slots[4]: unknown figure \"RetiredFigure\"",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.playerData.warehouseData.floors[0].slots[4], nullptr); }},
        {"an unknown collection entry is dropped",
         FirstRunWith([](json& d) { d["playerData"]["listCollection"] = Slots({"Rare0", "Gone", "Epic0"}); }),
         "listCollection[1]: unknown entry \"Gone\"; dropped",
         [](const SaveData& d, const GameCatalogue& cat) {
             // Dropping closes the gap and keeps the order, so Epic0 moves from index 2 to 1. An
             // unknown figure in a slot leaves a hole instead, because there the index is the
             // figure's place.
             EXPECT_EQ(d.playerData.listCollection,
                       (std::vector<FigureRef>{cat.figureCollection.FindByName("Rare0"), cat.figureCollection.FindByName("Epic0")}));
         }},
        {"an unknown owned skin is dropped", FirstRunWith([](json& d) { d["skinOwn"] = Slots({"Basic", "Retired", "Gold"}); }),
         "skinOwn[1]: unknown entry",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.skinOwn.size(), 2u); }},
        {"a repeated owned pet is dropped", FirstRunWith([](json& d) { d["petOwn"] = Slots({"Cat", "Cat"}); }),
         "petOwn[1]: repeats \"Cat\"",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.petOwn.size(), 1u); }},
        {"an unknown equipped skin becomes the default", FirstRunWith([](json& d) { d["skinUse"] = "Retired"; }),
         "skinUse: unknown entry \"Retired\"; the default skin used",
         [](const SaveData& d, const GameCatalogue& cat) { EXPECT_EQ(d.skinUse, cat.skinList.DefaultSkin()); }},
        {"an unknown equipped wing becomes none", FirstRunWith([](json& d) { d["wingUse"] = "Retired"; }),
         "wingUse: unknown entry",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.wingUse, nullptr); }},
        {"a negative rebirth count", FirstRunWith([](json& d) { d["rebirth"] = -3; }), "rebirth: -3 is out of range",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.rebirth, 0); }},
        {"a level beyond 32 bits", FirstRunWith([](json& d) { d["level"] = 4294967296LL; }), "level: 4294967296 is out of range",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.level, 1); }},
        {"an unknown member", FirstRunWith([](json& d) { d["gems"] = 40; }), "unknown member \"gems\"",
         [](const SaveData& d, const GameCatalogue&) { EXPECT_EQ(d.playerData.gold, 100); }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.label);
        const ProfileReadResult read = ReadSaveDataJson(c.text, *catalogue);
        // Ends the whole test at the first undamaged result, because the message further down
        // takes the first problem.
        ASSERT_TRUE(read.damaged());
        bool found = false;
        // Searches all lines, since one text can yield several problems and their order is not
        // part of what is tested.
        for (const std::string& problem : read.problems) found = found || problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << "first problem: " << read.problems.front();
        c.check(read.saveData, *catalogue);
        // Whatever the damage, each floor leaves the reader with exactly 10 slots, so later code
        // can index them without checking the length.
        for (const Floor& floor : read.saveData.playerData.warehouseData.floors) EXPECT_EQ(floor.slots.size(), 10u);
        // A repair has to settle in one pass. If its own output were reported as damaged, the same
        // profile would raise problems again on each load.
        const std::string repaired = WriteSaveDataJson(read.saveData);
        EXPECT_FALSE(ReadSaveDataJson(repaired, *catalogue).damaged()) << "the repaired record reads back clean";
    }
}

// Hostile values at each kind of member of a played record: wrong kinds, numbers far past any
// range, non-whole numbers, whole numbers past 64 bits. The member named in the line takes its
// first-run value and every other part of the player's record is kept as it was.
TEST_F(ProfileText, HostileValuesRepairOnlyTheMemberNamed) {
    // Differs from the first run in several places, so a reader that answered one bad member by
    // resetting the whole profile would fail the comparison at the end.
    json played = json::parse(kFirstRunText);
    played["playerData"]["gold"] = 555;
    played["playerData"]["warehouseData"]["floors"][0]["slots"][3] = "Epic0";
    played["settingData"]["musicEnabled"] = false;
    played["level"] = 4;
    played["rebirth"] = 2;
    played["completeTutorial"] = true;
    const json firstRun = json::parse(kFirstRunText);
    // Parsed from text to hold 2^64 - 1 as an unsigned integer, so dump() writes all its digits
    // and the reader meets a whole number that is merely too large for gold.
    const json u64 = json::parse("18446744073709551615");
    struct HostileCase {
        // A JSON pointer such as /playerData/gold, used both to plant the value and to find the
        // first-run value expected in its place.
        const char* pointer;
        json value;
        const char* problem;
    };
    // Type and range are told apart: 1e300 is a floating-point number and so "not a whole number",
    // while 4294967296, which is 2^32, is whole but "out of range". Nothing is converted either:
    // true is no level, "2" no rebirth count, 1 no switch, and null counts as a wrong value for a
    // switch.
    const HostileCase cases[] = {
        {"/playerData/gold", "lots", "playerData.gold: not a whole number"},
        {"/playerData/gold", 1e300, "playerData.gold: not a whole number"},
        {"/playerData/gold", -1.7976931348623157e308, "playerData.gold: not a whole number"},
        {"/playerData/gold", u64, "playerData.gold: 18446744073709551615 is out of range"},
        {"/level", true, "level: not a whole number"},
        {"/level", 4294967296LL, "level: 4294967296 is out of range"},
        {"/rebirth", -1, "rebirth: -1 is out of range"},
        {"/rebirth", "2", "rebirth: not a whole number"},
        {"/completeTutorial", 1, "completeTutorial: not true or false"},
        {"/completeTutorial", nullptr, "completeTutorial: not true or false"},
        {"/settingData/musicEnabled", "false", "settingData.musicEnabled: not true or false"},
        {"/playerData/warehouseData/floors/0/slots/3", 1e300, "not a figure name; the slot is left empty"},
        {"/skinUse", 5, "skinUse: not a name or null"},
        {"/skinOwn", json::object(), "skinOwn: not an array"},
        {"/settingData", json::array({true}), "settingData: not an object"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
        const json::json_pointer pointer(c.pointer);
        // Each case starts from a fresh copy, so damage does not build up from one case to the
        // next.
        json stored = played;
        stored[pointer] = c.value;
        const ProfileReadResult read = ReadSaveDataJson(stored.dump(), *catalogue);
        ASSERT_TRUE(read.damaged());
        bool found = false;
        for (const std::string& problem : read.problems) found = found || problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << "first problem: " << read.problems.front();
        json expected = played;
        // The expected record is the played one with just this member set back. For /settingData
        // that means the whole object, so musicEnabled returns to true; for slot 3 it means null
        // in place of Epic0.
        expected[pointer] = firstRun[pointer];
        // Compares parsed documents, so member order is ignored while a change to any other member
        // still fails.
        EXPECT_EQ(json::parse(WriteSaveDataJson(read.saveData)), expected);
    }
}

}  // namespace
