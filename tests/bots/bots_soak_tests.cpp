// The bots' soak: a few seeds of several game minutes each (SNORF_BOT_SOAK_SECONDS and
// SNORF_BOT_SOAK_SEEDS make it longer), and one seed played twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/bots/bots_soak.h"

namespace Game01::Scripts::BotBehaviour::Tests {
namespace {

double SoakSeconds() {
    const char* text = std::getenv("SNORF_BOT_SOAK_SECONDS");
    return text != nullptr && *text != '\0' ? std::atof(text) : 90.0;
}

int SoakSeeds() {
    const char* text = std::getenv("SNORF_BOT_SOAK_SEEDS");
    return text != nullptr && *text != '\0' ? std::max(1, std::atoi(text)) : 3;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

TEST(BotSoak, SevenBotsKeepEveryRuleForMinutes) {
    int completedSteals = 0;
    for (int seed = 1; seed <= SoakSeeds(); ++seed) {
        const SoakReport report = RunBotSoak({static_cast<std::uint64_t>(seed), SoakSeconds()});
        EXPECT_EQ(report.bots, 7) << "seed " << seed;
        EXPECT_TRUE(report.violations.empty()) << "seed " << seed << ":\n" << Lines(report.violations);
        std::cout << "seed " << seed << ": " << report.frames << " frames;";
        for (const auto& [what, count] : report.counts) std::cout << " " << what << " " << count << ";";
        std::cout << "\n";
        const auto steals = report.counts.find("steal completed");
        if (steals != report.counts.end()) completedSteals += steals->second;
        EXPECT_GT(report.counts.count("state BotGoStealState"), 0u) << "seed " << seed;
    }
    EXPECT_GT(completedSteals, 0) << "the bots never completed a steal";
}

TEST(BotSoak, TheSameSeedGivesTheSameTimeline) {
    const SoakReport first = RunBotSoak({4, 45.0});
    const SoakReport second = RunBotSoak({4, 45.0});
    ASSERT_GT(first.timeline.size(), 100u);
    ASSERT_EQ(first.timeline.size(), second.timeline.size());
    for (std::size_t i = 0; i < first.timeline.size(); ++i) ASSERT_EQ(first.timeline[i], second.timeline[i]) << "line " << i;
}

}  // namespace
}  // namespace Game01::Scripts::BotBehaviour::Tests
