#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "game/data/save_data_manager.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/temp_folder.h"
#include "tests/game/economy_simulation.h"

namespace Game01::Scripts::Warehouse::Tests {
namespace {

// Gold enough to buy from the first minute on.
constexpr std::int64_t kOpeningGold = 20000;

// The timeline goes to SNORF_TIMELINE_DIR when it is set, so a reviewer can read it; otherwise into
// a temporary folder that goes with the run. Never into the working folder.
void WriteTimeline(const BasesWorld& world, const std::string& name) {
    const char* kept = std::getenv("SNORF_TIMELINE_DIR");
    std::optional<game_testing::TempFolder> scratch;
    std::filesystem::path folder;
    if (kept != nullptr && *kept != '\0') {
        folder = kept;
        std::filesystem::create_directories(folder);
    } else {
        folder = scratch.emplace("economy").path();
    }
    std::ofstream out(folder / name);
    for (const engine::TimelineEvent& event : world.timeline)
        out << nlohmann::json{{"frame", event.frame}, {"time", event.gameSeconds}, {"kind", event.kind}, {"fields", event.fields}}.dump()
            << '\n';
}

void PrintReport(std::uint64_t seed, const EconomySimulation::Report& report) {
    std::cout << "seed " << seed << ": " << report.frames << " frames\n";
    for (const auto& [what, count] : report.counts) std::cout << "  " << what << ": " << count << '\n';
}

EconomySimulation::Report PlayGame(std::uint64_t seed, double seconds) {
    BasesWorld world(seed);
    // Set before Play reads the opening gold, so the ledger starts from it.
    world.Profile().saveData.playerData.gold = kOpeningGold;
    world.LoadGame();
    // The script gets a seed of its own, apart from the world's: 11 becomes 87110.
    EconomySimulation simulation(world, seed * 7919 + 1);
    // The reload comes at 60 percent of the run, at 180 s of 300.
    EconomySimulation::Report report = simulation.Play(seconds, seconds * 0.6);
    WriteTimeline(world, "economy_timeline_seed" + std::to_string(seed) + ".jsonl");
    PrintReport(seed, report);
    return report;
}

class EconomySimulationTest : public ::testing::TestWithParam<std::uint64_t> {
protected:
    engine::CapturingLogSink log;
};

TEST_P(EconomySimulationTest, FiveGameMinutesKeepEveryInvariant) {
    const EconomySimulation::Report report = PlayGame(GetParam(), 300.0);
    EXPECT_EQ(report.violations, std::vector<std::string>{});
    // A count that never came up reads as 0, so the expectation fails instead of at() throwing.
    const auto count = [&](const char* what) { return report.counts.count(what) ? report.counts.at(what) : 0; };
    // A sale event only for a sale that happened (the player's sales all pass the interactor).
    EXPECT_EQ(count("analytics sell_snorflet*"), count("sales by the player"));
    // Rewarded locks have a separate count and are not part of this equality.
    EXPECT_EQ(count("analytics lock_base*"), count("locks of the player's base"));
    // The script reached every part of the economy.
    EXPECT_GT(count("locks of the player's base") + count("rewarded locks of the player's base"), 0);
    // These texts must match the keys built in TallyTimeline letter for letter; rewording one
    // there makes its count 0 here.
    for (const char* what : {"purchases by the player", "income collected", "sales by the player",
                             "steals completed by the player", "purchases by bots", "reloads", "toast \"Your base is locked\"",
                             "analytics buy_snorflet*", "analytics join_base*", "offers claimed"})
        EXPECT_GT(count(what), 0) << what;
}

INSTANTIATE_TEST_SUITE_P(Seeds, EconomySimulationTest, ::testing::Values(std::uint64_t{11}, std::uint64_t{29}));

// The long run: SNORF_SOAK_MINUTES=30 ctest -R Soak (skipped without it).
TEST(EconomySoak, KeepsEveryInvariantForAsLongAsAsked) {
    const char* minutes = std::getenv("SNORF_SOAK_MINUTES");
    // atof gives 0 for text that is no number, so such a value skips the run too.
    if (minutes == nullptr || std::atof(minutes) <= 0.0) GTEST_SKIP() << "set SNORF_SOAK_MINUTES to run the soak";
    engine::CapturingLogSink log;
    const EconomySimulation::Report report = PlayGame(101, std::atof(minutes) * 60.0);
    EXPECT_EQ(report.violations, std::vector<std::string>{});
}

}  // namespace
}  // namespace Game01::Scripts::Warehouse::Tests
