// The bots' soak: a few seeds of a game minute each with an idle player and with a player who
// plays by itself (SNORF_BOT_SOAK_SECONDS and SNORF_BOT_SOAK_SEEDS make both longer), and one
// seed of each played twice. The defaults keep the whole program near a minute in the sanitize
// build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/bots/bots_soak.h"

namespace Game01::Scripts::BotBehaviour::Tests {
namespace {

// The player plays from the first frame: buys, collects, sells, locks and steals.
constexpr const char* kAutoplayScenario = R"({"actions":[{"at":0,"action":"autoplay","enabled":true}]})";
// The player sells only from a full base to make room for a dearer figure: a base of nine makes
// that come within the first minutes.
constexpr int kAutoplayFigures = 9;
constexpr double kShortSoakSeconds = 60.0;

double SoakSeconds(double fallback) {
    const char* text = std::getenv("SNORF_BOT_SOAK_SECONDS");
    return text != nullptr && *text != '\0' ? std::atof(text) : fallback;
}

int SoakSeeds(int fallback) {
    const char* text = std::getenv("SNORF_BOT_SOAK_SEEDS");
    return text != nullptr && *text != '\0' ? std::max(1, std::atoi(text)) : fallback;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

void PrintSummary(const char* variant, int seed, const SoakReport& report) {
    std::cout << variant << " seed " << seed << ": " << report.frames << " frames;";
    for (const auto& [what, count] : report.counts) std::cout << " " << what << " " << count << ";";
    std::cout << "\n";
}

TEST(BotSoak, SevenBotsKeepEveryRuleForMinutes) {
    int completedSteals = 0;
    for (int seed = 1; seed <= SoakSeeds(2); ++seed) {
        const SoakReport report = RunBotSoak({static_cast<std::uint64_t>(seed), SoakSeconds(kShortSoakSeconds)});
        ASSERT_TRUE(report.runError.empty()) << "seed " << seed << ": " << report.runError;
        EXPECT_EQ(report.bots, 7) << "seed " << seed;
        EXPECT_TRUE(report.violations.empty()) << "seed " << seed << ":\n" << Lines(report.violations);
        PrintSummary("idle", seed, report);
        completedSteals += report.Count("steal completed");
        EXPECT_GT(report.Count("state BotGoStealState"), 0) << "seed " << seed;
    }
    EXPECT_GT(completedSteals, 0) << "the bots never completed a steal";
}

TEST(BotSoak, APlayerWhoPlaysByItselfAndSevenBotsKeepEveryRule) {
    for (int seed = 1; seed <= SoakSeeds(1); ++seed) {
        SoakOptions options{static_cast<std::uint64_t>(seed), SoakSeconds(kShortSoakSeconds)};
        options.scenario = kAutoplayScenario;
        options.playerFigures = kAutoplayFigures;
        const SoakReport report = RunBotSoak(options);
        ASSERT_TRUE(report.runError.empty()) << "seed " << seed << ": " << report.runError;
        EXPECT_EQ(report.bots, 7) << "seed " << seed;
        EXPECT_TRUE(report.violations.empty()) << "seed " << seed << ":\n" << Lines(report.violations);
        PrintSummary("scripted", seed, report);
        EXPECT_GT(report.Count("player purchase"), 0) << "seed " << seed << ": the player never bought";
        EXPECT_GT(report.Count("player collect"), 0) << "seed " << seed << ": the player never collected";
        EXPECT_GT(report.Count("player sale"), 0) << "seed " << seed << ": the player never sold";
    }
}

TEST(BotSoak, TheSameSeedGivesTheSameTimeline) {
    struct Case {
        const char* name;
        const char* scenario;
    };
    for (const Case& run : {Case{"idle", ""}, Case{"scripted", kAutoplayScenario}}) {
        SCOPED_TRACE(run.name);
        SoakOptions options{4, 15.0};
        options.scenario = run.scenario;
        const SoakReport first = RunBotSoak(options);
        const SoakReport second = RunBotSoak(options);
        ASSERT_TRUE(first.runError.empty()) << first.runError;
        // Enough to hold the bots' first states and purchases.
        ASSERT_GT(first.timeline.size(), 40u);
        ASSERT_EQ(first.timeline.size(), second.timeline.size());
        for (std::size_t i = 0; i < first.timeline.size(); ++i) ASSERT_EQ(first.timeline[i], second.timeline[i]) << "line " << i;
    }
}

}  // namespace
}  // namespace Game01::Scripts::BotBehaviour::Tests
