// The profile owner: operations and their topics, rebirth, storage on pause and quit, and
// damaged stored profiles.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/storage/key_value_store.h"
#include "game/data/save_data_json.h"
#include "game/data/save_data_manager.h"
#include "game/data/tests/data_test_support.h"

namespace {

using namespace Game01::Scripts::Manager;
using Game01::Scripts::Scriptable::GameCatalogue;
using Topics = std::vector<std::string>;

// Runs a SaveDataManager inside a real engine and checks what each operation leaves in the record,
// the published topics, the store and the log. Loading happens while the component is being added,
// so a stored profile, and a log sink meant to see the load, must be in place before CreateOwner.
// Operations then change only the record in memory, and pausing or quitting the engine writes it
// out. ProfileOwner keeps one engine for a whole test, while ProfileAcrossRuns starts one engine
// after another on the same store file. Helpers in the catalogue find the live profile through the
// manager's global handle.
constexpr std::int64_t kMaxGold = std::numeric_limits<std::int64_t>::max();

// An engine (memory store unless a file is given) with a profile owner on a fresh object.
class ProfileOwner : public ::testing::Test {
protected:
    // The default argument is what lets TEST_F create the fixture without parameters; the empty
    // config gives the memory store.
    explicit ProfileOwner(engine::EngineConfig config = {}) : engine_(std::make_unique<engine::Engine>(std::move(config))) {}

    // Returns an owner that has already loaded. Each call makes a new game object, so calling it
    // twice produces the rival owner that one of the tests needs.
    SaveDataManager& CreateOwner() {
        return engine_->CreateGameObject("SaveDataManager").AddComponent<SaveDataManager>(catalogue);
    }
    engine::Engine& engine() { return *engine_; }
    // Lets a test plant a stored profile before the owner exists and read back what a pause or
    // quit wrote.
    engine::KeyValueStore& store() { return engine_->store(); }
    FigureRef FigureNamed(std::string_view name) const { return catalogue->figureCollection.FindByName(name); }

    const std::shared_ptr<GameCatalogue> catalogue = data_test::SmallCatalogue();
    // Declared after the catalogue and so destroyed before it: the engine and its owner go while
    // the fixture still holds the entries their record refers to.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ProfileOwner, AFirstRunBuildsTheRecordInMemoryWithoutLoggingOrWriting) {
    // Installed before the owner so that it sees the load. An absent profile is no damage, hence
    // no line at any level and no damaged key.
    const engine::CapturingLogSink log;
    SaveDataManager& owner = CreateOwner();
    EXPECT_EQ(SaveDataManager::Global.get(), &owner);
    EXPECT_EQ(WriteSaveDataJson(owner.saveData), WriteSaveDataJson(MakeFirstRunSaveData(catalogue->skinList)));
    EXPECT_TRUE(owner.CheckOwnSkin(catalogue->skinList.DefaultSkin()));
    EXPECT_FALSE(store().HasKey(SaveDataManager::SaveKey)) << "the first write is at pause or quit";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(owner.damagedKey().empty());
}

TEST_F(ProfileOwner, ASecondOwnerDestroysItselfAndTheFirstKeepsServing) {
    SaveDataManager& first = CreateOwner();
    // Marks the first owner's record: 100 + 11 = 111, whereas a freshly built one would show 100.
    first.AddGold(11);
    SaveDataManager& second = CreateOwner();
    // A handle can be asked whether its component still exists; the plain reference must not be
    // used once the second owner is destroyed.
    const engine::Handle<SaveDataManager> secondHandle = engine::MakeHandle(second);
    // One step of the engine is enough for the second owner's destruction to have taken effect.
    engine().StepSeconds(0.02);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(SaveDataManager::Global.get(), &first);
    EXPECT_EQ(first.GetGold(), 111);
}

TEST_F(ProfileOwner, SpendingComparesWithTheGoldOnly) {
    // The boundaries are spending exactly all the gold, which works, and one more than that, which
    // does not. An amount of 0 succeeds and still publishes. Negative amounts are refused although
    // they are smaller than the gold: -5 would add gold, and 0 minus the smallest 64-bit value
    // would overflow.
    const struct {
        std::int64_t gold, amount;
        bool spent;
        std::int64_t left;
    } cases[] = {
        {100, 100, true, 0}, {100, 40, true, 60},    {100, 101, false, 100}, {100, 0, true, 100},
        {100, -5, false, 100}, {0, std::numeric_limits<std::int64_t>::min(), false, 0},
    };
    SaveDataManager& owner = CreateOwner();
    for (const auto& c : cases) {
        owner.saveData.playerData.gold = c.gold;
        // Marks the first purchase as done, so a successful spend publishes "Gold" alone and each
        // case can expect the same list.
        owner.saveData.completeBuyTutorial = true;
        // A new recorder for each case, so its list holds only the topics of that one call.
        const data_test::TopicRecorder recorder;
        EXPECT_EQ(owner.SubtractGold(c.amount), c.spent) << c.gold << " - " << c.amount;
        EXPECT_EQ(owner.GetGold(), c.left) << c.gold << " - " << c.amount;
        EXPECT_EQ(recorder.topics, c.spent ? Topics{"Gold"} : Topics{}) << c.gold << " - " << c.amount;
    }
}

TEST_F(ProfileOwner, TheFirstSpendOfAProfilePublishesGoldThenFirstBuyOnce) {
    SaveDataManager& owner = CreateOwner();
    const data_test::TopicRecorder recorder;
    // 1000 is more than the 100 of a first run. The refusal must also leave the first-buy flag
    // unset, or the real first purchase would go by without its topic.
    EXPECT_FALSE(owner.SubtractGold(1000));
    EXPECT_TRUE(recorder.topics.empty()) << "a refused spend publishes nothing";
    EXPECT_FALSE(owner.saveData.completeBuyTutorial);
    EXPECT_TRUE(owner.SubtractGold(10));
    EXPECT_TRUE(owner.saveData.completeBuyTutorial);
    EXPECT_TRUE(owner.SubtractGold(10));
    // The first spend gives "Gold" then "FirstBuy" and the second only "Gold". The order is pinned
    // too, so whoever reacts to "FirstBuy" has already been told about the gold.
    EXPECT_EQ(recorder.topics, (Topics{"Gold", "FirstBuy", "Gold"}));
}

TEST_F(ProfileOwner, AddingGoldAlwaysPublishesAndNeverWraps) {
    // Sums stop at the ends of the 64-bit range: 5 below the maximum plus 10 gives the maximum,
    // and 1 above the minimum minus 10 gives the minimum. A negative amount is taken as it is, so
    // 100 and -30 give 70, with no check against the gold such as SubtractGold makes. Adding 0
    // still publishes.
    const struct {
        std::int64_t gold, amount, result;
    } cases[] = {
        {100, 0, 100},
        {100, 50, 150},
        {kMaxGold - 5, 10, kMaxGold},
        {kMaxGold, kMaxGold, kMaxGold},
        {100, -30, 70},
        {std::numeric_limits<std::int64_t>::min() + 1, -10, std::numeric_limits<std::int64_t>::min()},
    };
    SaveDataManager& owner = CreateOwner();
    for (const auto& c : cases) {
        owner.saveData.playerData.gold = c.gold;
        const data_test::TopicRecorder recorder;
        owner.AddGold(c.amount);
        EXPECT_EQ(owner.GetGold(), c.result) << c.gold << " + " << c.amount;
        EXPECT_EQ(recorder.topics, Topics{"Gold"});
    }
}

TEST_F(ProfileOwner, EquippingPublishesItsTopicAndDoesNotAddToTheOwnedList) {
    SaveDataManager& owner = CreateOwner();
    const auto& cosmetics = catalogue->skinList;
    const data_test::TopicRecorder recorder;
    owner.EquipSkin(cosmetics.FindSkin("Gold"));
    owner.EquipPet(cosmetics.FindPet("Cat"));
    owner.EquipWing(cosmetics.FindWing("Owl"));
    // Topics are matched letter for letter, so these spellings are part of the behaviour, and
    // changing one would fail here.
    EXPECT_EQ(recorder.topics, (Topics{"ChangceSkin", "ChangcePet", "ChangceWing"}));
    EXPECT_EQ(owner.saveData.skinUse, cosmetics.FindSkin("Gold"));
    EXPECT_EQ(owner.saveData.petUse, cosmetics.FindPet("Cat"));
    EXPECT_EQ(owner.saveData.wingUse, cosmetics.FindWing("Owl"));
    // Equipping neither asks for ownership nor grants it. A caller that wants the item owned has
    // to add it as well.
    EXPECT_FALSE(owner.CheckOwnSkin(cosmetics.FindSkin("Gold")));
    EXPECT_FALSE(owner.CheckOwnPet(cosmetics.FindPet("Cat")));
    EXPECT_FALSE(owner.CheckOwnWing(cosmetics.FindWing("Owl")));
}

TEST_F(ProfileOwner, OwnedListsAndTheCollectionNeverRepeatAndPublishNothing) {
    SaveDataManager& owner = CreateOwner();
    const auto& cosmetics = catalogue->skinList;
    // Stays alive to the end of the test, so the empty list checked last covers the additions to
    // the owned lists and to the collection alike.
    const data_test::TopicRecorder recorder;
    owner.AddSkin(cosmetics.DefaultSkin());
    EXPECT_EQ(owner.saveData.skinOwn.size(), 1u) << "the default skin is already owned";
    owner.AddSkin(cosmetics.FindSkin("Advert"));
    owner.AddSkin(cosmetics.FindSkin("Advert"));
    owner.AddPet(cosmetics.FindPet("Dog"));
    owner.AddPet(cosmetics.FindPet("Dog"));
    owner.AddWing(cosmetics.FindWing("Bat"));
    // Null is ignored, which is why wingOwn still has a size of 1 below.
    owner.AddWing(nullptr);
    // Entries stay in the order in which they were first added, and a second "Advert" neither
    // moves nor repeats the first.
    EXPECT_EQ(owner.saveData.skinOwn, (std::vector<SkinRef>{cosmetics.DefaultSkin(), cosmetics.FindSkin("Advert")}));
    EXPECT_EQ(owner.saveData.petOwn.size(), 1u);
    EXPECT_EQ(owner.saveData.wingOwn.size(), 1u);
    EXPECT_TRUE(owner.CheckOwnPet(cosmetics.FindPet("Dog")));
    EXPECT_FALSE(owner.CheckOwnWing(cosmetics.FindWing("Owl")));

    owner.AddCollection(FigureNamed("Rare0"));
    owner.AddCollection(FigureNamed("Epic0"));
    owner.AddCollection(FigureNamed("Rare0"));
    EXPECT_EQ(owner.GetCollections(), (std::vector<FigureRef>{FigureNamed("Rare0"), FigureNamed("Epic0")}));
    // Compares addresses: a caller may keep the returned reference and see later additions through
    // it.
    EXPECT_EQ(&owner.GetCollections(), &owner.saveData.playerData.listCollection) << "the list itself, not a copy";
    EXPECT_TRUE(owner.CheckExistCollection(FigureNamed("Epic0")));
    EXPECT_FALSE(owner.CheckExistCollection(FigureNamed("Mythic0")));
    EXPECT_TRUE(recorder.topics.empty());
}

TEST_F(ProfileOwner, ARebirthReplacesOnlyThePlayerRecord) {
    SaveDataManager& owner = CreateOwner();
    owner.saveData.playerData.gold = 5000;
    owner.GetWarehouseData().AddItem(FigureNamed("Epic0"));
    owner.AddCollection(FigureNamed("Epic0"));
    owner.AddPet(catalogue->skinList.FindPet("Cat"));
    owner.EquipPet(catalogue->skinList.FindPet("Cat"));
    owner.saveData.settingData.musicEnabled = false;
    owner.saveData.completeTutorial = true;
    owner.saveData.level = 4;
    // The text of the whole record shows that a refused rebirth changes nothing, without listing
    // the fields one by one.
    const std::string before = WriteSaveDataJson(owner.saveData);

    const data_test::TopicRecorder recorder;
    // The first argument is the price that is compared with the gold, here 5001 against 5000, one
    // too few.
    EXPECT_FALSE(owner.Rebirth(5001, {5001, 2.0f, 200, 30}));
    EXPECT_EQ(WriteSaveDataJson(owner.saveData), before) << "not enough gold changes nothing";
    EXPECT_TRUE(recorder.topics.empty());

    // A price equal to the gold is accepted. The new gold is 200, the third value of the rebirth
    // record.
    ASSERT_TRUE(owner.Rebirth(5000, {5000, 1.5f, 200, 30}));
    // The first-buy flag is still unset at this point, yet only "Gold" appears: paying for a
    // rebirth does not count as the first purchase.
    EXPECT_EQ(recorder.topics, Topics{"Gold"});
    EXPECT_EQ(owner.GetGold(), 200);
    EXPECT_EQ(owner.GetRebirth(), 1);
    EXPECT_TRUE(owner.GetCollections().empty());
    EXPECT_EQ(owner.GetWarehouseData().floors.size(), 1u);
    EXPECT_TRUE(owner.GetWarehouseData().GetItemSlots(FigureNamed("Epic0")).empty());
    // From here on, whatever lies outside playerData must have survived: cosmetics, settings, the
    // tutorial flag and the level.
    EXPECT_EQ(owner.saveData.petUse, catalogue->skinList.FindPet("Cat"));
    EXPECT_TRUE(owner.CheckOwnPet(catalogue->skinList.FindPet("Cat")));
    EXPECT_FALSE(owner.saveData.settingData.musicEnabled);
    EXPECT_TRUE(owner.saveData.completeTutorial);
    EXPECT_EQ(owner.saveData.level, 4);
}

// Code may hold references into the warehouse for longer than one rebirth. The floor must
// therefore be emptied in place; building a new one elsewhere would leave those references
// dangling.
TEST_F(ProfileOwner, WhoeverHoldsTheBaseRecordStillHoldsTheLiveOneAfterARebirth) {
    SaveDataManager& owner = CreateOwner();
    WarehouseData& held = owner.GetWarehouseData();
    // Refers to an element inside floors, so it depends on more than the warehouse's own address:
    // the list's storage has to stay where it is too.
    Floor& heldFloor = held.floors[0];
    held.AddItem(FigureNamed("Rare0"));
    owner.saveData.playerData.gold = 1000;

    ASSERT_TRUE(owner.Rebirth(1000, catalogue->rebirth.listRebirthData[0]));
    // Under AddressSanitizer a freed record would fail right here.
    EXPECT_EQ(heldFloor.slots[0], nullptr);
    // Equal addresses show that the old references name the live record, not merely one with the
    // same contents.
    EXPECT_EQ(&held, &owner.GetWarehouseData());
    EXPECT_EQ(&heldFloor, &owner.GetWarehouseData().floors[0]);
    // AddItem takes the first empty slot and returns its index. After the reset that is 0, and the
    // figure added through the old reference is visible through the owner.
    EXPECT_EQ(held.AddItem(FigureNamed("Epic0")), 0);
    EXPECT_EQ(owner.GetWarehouseData().ItemAt(0, 0), FigureNamed("Epic0"));

    // Someone replacing the player record wholesale gets the same guarantee.
    owner.saveData.playerData = PlayerData{};
    // Assigning a whole PlayerData bypasses Rebirth, so keeping the floor in place has to be a
    // property of the record's own assignment.
    EXPECT_EQ(&heldFloor, &owner.GetWarehouseData().floors[0]);
    EXPECT_EQ(heldFloor.slots[0], nullptr);
}

TEST_F(ProfileOwner, PauseAndQuitWriteTheWholeTreeAndRecordTheBytes) {
    std::vector<engine::TimelineEvent> events;
    // Set before the owner is created and limited to "profile" events, so other entries on the
    // timeline cannot upset the counts below.
    engine().timeline().SetSink([&events](const engine::TimelineEvent& event) {
        if (event.kind == "profile") events.push_back(event);
    });
    SaveDataManager& owner = CreateOwner();
    owner.AddGold(5);

    engine().SetApplicationPaused(true);
    const std::string first = store().GetString(SaveDataManager::SaveKey);
    // Resuming between the two pauses must not write, hence two events for three calls.
    engine().SetApplicationPaused(false);
    engine().SetApplicationPaused(true);
    EXPECT_EQ(store().GetString(SaveDataManager::SaveKey), first) << "pausing twice writes the same text";
    EXPECT_EQ(first, WriteSaveDataJson(owner.saveData));
    ASSERT_EQ(events.size(), 2u) << "resuming writes nothing";
    for (const auto& event : events) {
        EXPECT_EQ(event.fields.at("key"), "SaveData");
        // The event carries the length of the stored text, which is enough to follow growth
        // without copying the player's data into the timeline.
        EXPECT_EQ(event.fields.at("bytes"), first.size());
        EXPECT_EQ(event.fields.dump().find("playerData"), std::string::npos) << "the text itself is not recorded";
    }

    // A change after the last pause shows that Quit writes the current record anew: 100 + 5 + 1 =
    // 106.
    owner.AddGold(1);
    engine().Quit();
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(ReadSaveDataJson(store().GetString(SaveDataManager::SaveKey), *catalogue).saveData.playerData.gold, 106);
}

// Uses a bare engine instead of the fixture because the subject is AddComponent without a
// catalogue argument.
TEST(ShippedProfileOwner, WithoutACatalogueItLoadsTheShippedOneAndAFirstRunStoresTheExactText) {
    engine::Engine engine;
    // The local variable named engine does not get in the way here: a name in front of :: is
    // looked up among namespaces and types only.
    const engine::CapturingLogSink log;
    SaveDataManager& owner = engine.CreateGameObject("SaveDataManager").AddComponent<SaveDataManager>();
    EXPECT_FALSE(owner.catalogue().figureCollection.figures.empty());
    // Pausing is what triggers the first write, since loading a first run stores nothing.
    engine.SetApplicationPaused(true);
    // Spelled out separately because the default skin's name comes from the catalogue: it is
    // "SkinRookie" here and "Basic" in the small one.
    EXPECT_EQ(engine.store().GetString(SaveDataManager::SaveKey),
              R"({"playerData":{"gold":100,"warehouseData":{"floors":[{"slots":[null,null,null,null,null,null,null,null,null,null]}]},)"
              R"("listCollection":[]},"settingData":{"musicEnabled":true,"sfxEnabled":true,"vibrationEnabled":true},)"
              R"("skinOwn":["SkinRookie"],"petOwn":[],"wingOwn":[],"skinUse":"SkinRookie","petUse":null,"wingUse":null,)"
              R"("level":1,"rebirth":0,"completeTutorial":false,"completeBuyTutorial":false})");
    // Only errors are ruled out, so loading the shipped catalogue may still log at other levels.
    EXPECT_TRUE(log.TextsAt(engine::LogLevel::Error).empty());
}

// None of these helpers is handed a profile. They answer from the live owner, so one must exist
// first and a change to its record shows in the next call.
TEST_F(ProfileOwner, CatalogueHelpersReadTheLiveProfile) {
    SaveDataManager& owner = CreateOwner();
    EXPECT_EQ(catalogue->rebirth.GetTimeLock(), 0);
    // Written directly, because only the count matters to the time lock: 0 rebirths give 0 and 2
    // give 75 in the small catalogue.
    owner.saveData.rebirth = 2;
    EXPECT_EQ(catalogue->rebirth.GetTimeLock(), 75);

    const auto& cosmetics = catalogue->skinList;
    owner.AddPet(cosmetics.FindPet("Dog"));
    EXPECT_EQ(cosmetics.GetListSortPets().front(), cosmetics.FindPet("Dog")) << "owned first";
    owner.AddSkin(cosmetics.FindSkin("Advert"));
    EXPECT_EQ(cosmetics.GetListSortSkins()[1], cosmetics.FindSkin("Advert"));
    EXPECT_EQ(cosmetics.GetListSortWings().front(), cosmetics.FindWing("Bat")) << "nothing owned: gold first";

    // Only Common rolls; with 18 gold the three closest of the four Commons are 20, 10 and 900.
    auto figures = catalogue->figureCollection;
    // The rates are changed on a copy of the collection, so the shared catalogue keeps its own.
    figures.common = 100.0f;
    figures.rare = figures.epic = figures.legendary = figures.mythic = figures.god = 0.0f;
    figures.figures.push_back(data_test::Figure("CommonDear", Game01::Scripts::Scriptable::FigureRarity::Common, 900));
    figures.figures.push_back(data_test::Figure("CommonDearer", Game01::Scripts::Scriptable::FigureRarity::Common, 950));
    // Distances from 18 gold are 2 for the figure costing 20, 8 for 10, 882 for 900 and 932 for
    // 950, so "CommonDearer" is the one left out.
    owner.saveData.playerData.gold = 18;
    // The draw is random, so it is repeated: with four equally likely candidates, fifty draws
    // would miss the excluded one less than once in a million times.
    for (int i = 0; i < 50; ++i) EXPECT_NE(figures.GetRandomByRarity()->name, "CommonDearer");
    ASSERT_NE(cosmetics.GetRandomSkin(), nullptr);
}

// Profiles carried from one run to the next through the store's file.
class ProfileAcrossRuns : public ::testing::Test {
protected:
    // Each call builds a new engine on the same file, so a second run starts with what the first
    // one stored and nothing from its memory.
    std::unique_ptr<engine::Engine> StartRun() {
        engine::EngineConfig config;
        config.storeFile = directory_.path() / "store.json";
        return std::make_unique<engine::Engine>(std::move(config));
    }
    SaveDataManager& CreateOwner(engine::Engine& engine) {
        return engine.CreateGameObject("SaveDataManager").AddComponent<SaveDataManager>(catalogue);
    }

    // Shared by the owners of both runs, so a reference taken before the restart can be compared
    // directly with one read after it.
    const std::shared_ptr<GameCatalogue> catalogue = data_test::SmallCatalogue();

private:
    data_test::TemporaryDirectory directory_{"runs"};
};

TEST_F(ProfileAcrossRuns, AFigureBoughtBeforeQuittingIsInItsRecordSlotNextRun) {
    const FigureRef bought = catalogue->figureCollection.FindByName("Legendary0");
    {
        auto run = StartRun();
        SaveDataManager& owner = CreateOwner(*run);
        // Occupies slot 0 so that the purchase lands in slot 1. The next run then has to restore
        // the position as well as the figure.
        owner.GetWarehouseData().floors[0].slots[0] = catalogue->figureCollection.FindByName("Common0");
        EXPECT_EQ(owner.GetWarehouseData().AddItem(bought), 1);  // still walking home at the quit
        // Quit does the writing. The scope then ends the first engine before the second one opens
        // the same file.
        run->Quit();
    }
    auto run = StartRun();
    SaveDataManager& owner = CreateOwner(*run);
    EXPECT_EQ(owner.GetWarehouseData().ItemAt(0, 1), bought);
    EXPECT_TRUE(owner.damagedKey().empty());
}

TEST_F(ProfileAcrossRuns, TwoRebirthsReadBackWithTheirCountAndTheCosmeticsUntouched) {
    const auto& cosmetics = catalogue->skinList;
    {
        auto run = StartRun();
        SaveDataManager& owner = CreateOwner(*run);
        owner.AddWing(cosmetics.FindWing("Owl"));
        owner.EquipWing(cosmetics.FindWing("Owl"));
        owner.saveData.settingData.vibrationEnabled = false;
        // 100 + 10000 = 10100, far above the price of 1000, so any gold left over by the rebirth
        // would show in the final amount.
        owner.AddGold(10000);
        ASSERT_TRUE(owner.Rebirth(1000, catalogue->rebirth.listRebirthData[0]));
        owner.AddGold(6000);
        ASSERT_TRUE(owner.Rebirth(5000, catalogue->rebirth.listRebirthData[1]));
        owner.AddGold(33);
        // A pause alone has to be enough here, as this run ends without calling Quit.
        run->SetApplicationPaused(true);
    }
    auto run = StartRun();
    SaveDataManager& owner = CreateOwner(*run);
    EXPECT_EQ(owner.GetRebirth(), 2);
    // 433 is the 33 added last plus the 400 that the second rebirth starts with. The thousands
    // held before each rebirth are not carried over.
    EXPECT_EQ(owner.GetGold(), 433);
    EXPECT_FALSE(owner.GetWarehouseData().IsFull());
    EXPECT_EQ(owner.GetWarehouseData().floors.size(), 1u);
    EXPECT_EQ(owner.saveData.wingUse, cosmetics.FindWing("Owl"));
    EXPECT_TRUE(owner.CheckOwnWing(cosmetics.FindWing("Owl")));
    EXPECT_FALSE(owner.saveData.settingData.vibrationEnabled);
}

TEST_F(ProfileAcrossRuns, ProgressAfterTheLastPauseIsLostWithoutAQuit) {
    {
        auto run = StartRun();
        SaveDataManager& owner = CreateOwner(*run);
        owner.AddGold(50);
        // Stores 100 + 50 = 150, the amount the next run finds. The 1000 added later exists only
        // in memory.
        run->SetApplicationPaused(true);
        run->SetApplicationPaused(false);
        owner.AddGold(1000);
    }  // the process ends without a quit notice
    auto run = StartRun();
    EXPECT_EQ(CreateOwner(*run).GetGold(), 150);
}

TEST_F(ProfileOwner, ADamagedStoredProfileIsKeptAsideAndPlayGoesOnFromTheRepair) {
    const std::string damaged = R"({"playerData":{"gold":"many"},"level":3)";  // cut short: not JSON
    store().SetString(SaveDataManager::SaveKey, damaged);
    // Number 1 already holds a different text, so the owner must move on to 2 and leave the older
    // copy untouched.
    store().SetString("SaveData.damaged.1", "an older damaged profile");
    const engine::CapturingLogSink log;
    SaveDataManager& owner = CreateOwner();

    EXPECT_EQ(owner.damagedKey(), "SaveData.damaged.2") << "the first unused number";
    EXPECT_EQ(store().GetString("SaveData.damaged.2"), damaged);
    EXPECT_EQ(store().GetString("SaveData.damaged.1"), "an older damaged profile");
    EXPECT_EQ(store().GetString(SaveDataManager::SaveKey), damaged) << "replaced only by the next write";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not JSON"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SaveData.damaged.2"));
    // Text that is not valid JSON as a whole yields nothing, so even the readable "level":3 is
    // given up for the first-run value.
    EXPECT_EQ(WriteSaveDataJson(owner.saveData), WriteSaveDataJson(MakeFirstRunSaveData(catalogue->skinList)));

    owner.LoadData();  // as a restart before any write would
    EXPECT_EQ(owner.damagedKey(), "SaveData.damaged.2") << "the same text is kept once";
    // Without recognising a text it has already kept, the owner would use a new number on each
    // restart until the first write replaced the profile.
    EXPECT_FALSE(store().HasKey("SaveData.damaged.3"));

    // The pause overwrites the main key with the repaired record, and the copy under the damaged
    // key has to outlive that.
    engine().SetApplicationPaused(true);
    EXPECT_FALSE(ReadSaveDataJson(store().GetString(SaveDataManager::SaveKey), *catalogue).damaged());
    EXPECT_EQ(store().GetString("SaveData.damaged.2"), damaged);
}

TEST_F(ProfileOwner, APartlyDamagedProfileKeepsWhatCanBeReadAndLogsWhatCannot) {
    // Combines several kinds of damage in one text: a short slot list, an unknown figure, an
    // unknown equipped skin and missing members. Gold, rebirth count and the known figure are
    // still readable.
    store().SetString(SaveDataManager::SaveKey,
                      R"({"playerData":{"gold":777,"warehouseData":{"floors":[{"slots":["Epic0","Vanished"]}]},)"
                      R"("listCollection":["Epic0"]},"skinUse":"Vanished","rebirth":1})");
    const engine::CapturingLogSink log;
    SaveDataManager& owner = CreateOwner();
    EXPECT_EQ(owner.GetGold(), 777);
    EXPECT_EQ(owner.GetRebirth(), 1);
    EXPECT_EQ(owner.GetWarehouseData().ItemAt(0, 0), FigureNamed("Epic0"));
    EXPECT_EQ(owner.GetWarehouseData().ItemAt(0, 1), nullptr);
    EXPECT_EQ(owner.saveData.skinUse, catalogue->skinList.DefaultSkin());
    // A profile that could be repaired in part is set aside just like an unreadable one, because
    // the repair drops names such as "Vanished" and the next write would lose them for good.
    EXPECT_EQ(owner.damagedKey(), "SaveData.damaged.1");
    for (const char* fragment : {"slots: 2 slots instead of 10", "unknown figure \"Vanished\"", "skinUse: unknown entry",
                                 "settingData: missing"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fragment)) << fragment;
}

TEST_F(ProfileOwner, AnUndamagedProfileLoadsSilentlyAndIsNotCopied) {
    SaveData stored = MakeFirstRunSaveData(catalogue->skinList);
    // Any value other than the first-run 100 would do; it shows that the stored record was read
    // and not replaced by a new one.
    stored.playerData.gold = 4242;
    store().SetString(SaveDataManager::SaveKey, WriteSaveDataJson(stored));
    const engine::CapturingLogSink log;
    SaveDataManager& owner = CreateOwner();
    EXPECT_EQ(owner.GetGold(), 4242);
    EXPECT_TRUE(owner.damagedKey().empty());
    EXPECT_FALSE(store().HasKey("SaveData.damaged.1"));
    EXPECT_TRUE(log.TextsAt(engine::LogLevel::Error).empty());
}

TEST_F(ProfileOwner, ManyProblemsAreSummarisedAfterTheFirstLines) {
    std::string slots;
    // Produces "Gone0" to "Gone9" separated by commas, the first without one. Ten entries fill a
    // floor exactly, so no length problem is mixed in.
    for (int i = 0; i < 10; ++i) slots += std::string(i ? "," : "") + "\"Gone" + std::to_string(i) + "\"";
    // Two floors of ten unknown figures give 20 problems, and missing members such as settingData
    // add to them, which is more than the log should list one by one.
    store().SetString(SaveDataManager::SaveKey,
                      R"({"playerData":{"warehouseData":{"floors":[{"slots":[)" + slots + "]},{\"slots\":[" + slots + "]}]}}}");
    const engine::CapturingLogSink log;
    // The returned reference is not needed: the engine keeps the component, and the load has
    // already logged its lines.
    CreateOwner();
    const auto errors = log.TextsAt(engine::LogLevel::Error);
    // Bounds all the error lines together, including the summary of the rest, so a badly damaged
    // profile cannot flood the log.
    EXPECT_LE(errors.size(), 22u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "more problems"));
}

}  // namespace
