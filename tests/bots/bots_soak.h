#pragma once
// A seeded game of several minutes with eight bases, seven real bots and an idle player who owns
// a few figures. After every frame it checks the economy's invariants and what the bots promise:
// gold never negative; the idle player's gold never changes and its record only loses figures to
// completed bot steals; every bot is in one of its twelve states and leaves each within 300 s; a
// wandering bot moves. The run's timeline, with every change of a bot's state, is kept so that
// two runs of one seed can be compared.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Game01::Scripts::BotBehaviour::Tests {

struct SoakOptions {
    std::uint64_t seed = 1;
    double seconds = 120.0;
    double step = 1.0 / 30.0;
};

struct SoakReport {
    int bots = 0;
    std::int64_t frames = 0;
    // The first violations, each with its game time.
    std::vector<std::string> violations;
    // One line per timeline event and per change of a bot's state.
    std::vector<std::string> timeline;
    // What happened: "steal completed", "state BotHitState", ...
    std::map<std::string, int> counts;
};

SoakReport RunBotSoak(const SoakOptions& options);

// The first engine seed from `start` on whose game draw gives the bots seven bases.
std::uint64_t SevenBotSeed(std::uint64_t start);

}  // namespace Game01::Scripts::BotBehaviour::Tests
