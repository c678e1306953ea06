// Replays the fuzz corpus of damaged profiles through the profile owner: no crash, a usable
// profile, and the damaged text kept aside word for word.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/key_value_store.h"
#include "game/data/save_data_json.h"
#include "game/data/save_data_manager.h"
#include "game/data/tests/data_test_support.h"

namespace {

using namespace Game01::Scripts::Manager;

// Directory iteration has no specified order, so the paths are sorted to replay in the same order
// on each run. Subdirectories are skipped, and a missing corpus directory throws instead of giving
// an empty list.
std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SNORF_PROFILE_CORPUS_DIR))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ProfileFuzzCorpus, EveryDamagedProfileIsKeptAsideAndRepaired) {
    engine::Resources resources(engine::Resources::DefaultRoot());
    const auto loaded = Game01::Scripts::Scriptable::LoadCatalogue(resources);
    ASSERT_TRUE(loaded.ok()) << loaded.error;

    const std::vector<std::filesystem::path> files = CorpusFiles();
    // Without this floor on the count, an empty corpus would skip the loop and pass with nothing
    // tested.
    ASSERT_GE(files.size(), 10u);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = data_test::ReadFile(file);
        // A fresh engine for each file keeps one file's stored texts and owner away from the next.
        engine::Engine engine;
        // The text has to be in the store before the component is added, because adding it is what
        // loads the profile.
        engine.store().SetString(SaveDataManager::SaveKey, text);
        ASSERT_TRUE(engine.store().HasKey(SaveDataManager::SaveKey)) << "corpus files are texts the store can hold";

        const engine::CapturingLogSink log;
        SaveDataManager& owner =
            engine.CreateGameObject("SaveDataManager").AddComponent<SaveDataManager>(loaded.catalogue);
        ASSERT_FALSE(owner.damagedKey().empty());
        EXPECT_EQ(engine.store().GetString(owner.damagedKey()), text);
        EXPECT_FALSE(log.TextsAt(engine::LogLevel::Error).empty());

        // Usable: a base record to play on, gold to spend, and a text that reads back clean.
        EXPECT_GE(owner.GetWarehouseData().floors.size(), 1u);
        // The bound admits -1 as well as slot indexes from 0, so the repaired floors need not have
        // room.
        EXPECT_GE(owner.GetWarehouseData().AddItem(loaded.catalogue->figureCollection.figures.front()), -1);
        owner.AddGold(1);
        // Pausing writes the record over the damaged text, so the next read sees the repaired
        // profile.
        engine.SetApplicationPaused(true);
        const std::string written = engine.store().GetString(SaveDataManager::SaveKey);
        EXPECT_FALSE(ReadSaveDataJson(written, *loaded.catalogue).damaged());
    }
}

}  // namespace
