#pragma once
// A seeded run of the game as the programs run it (the headless runner, the "Game" scene with its
// services, the real player and seven real bots) for several game minutes. The player's base gets
// a few figures before the first frame; the player then stands idle, or plays by a scenario. After
// every frame the soak checks the economy's invariants and what the bots promise: gold never
// negative; an idle player's gold never changes and its record only loses figures to completed
// bot steals; every bot is in one of its twelve states and leaves each within 300 s (unless it
// waits for something that may take that long); a wandering bot moves. The run's timeline, with
// every change of a bot's state, is kept so that two runs of one seed can be compared.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Game01::Scripts::BotBehaviour::Tests {

struct SoakOptions {
    // The soak's own seed; the engine's is the first seven-bot seed from seed * 1000 on.
    std::uint64_t seed = 1;
    double seconds = 120.0;
    double step = 1.0 / 30.0;
    // A scenario for the runner; empty: the player stands idle.
    std::string scenario;
    // Figures in the player's base at the start (the first entries of the catalogue).
    int playerFigures = 4;
};

struct SoakReport {
    // Set when the runner could not do the run (it refused the scenario, say).
    std::string runError;
    int bots = 0;
    std::int64_t frames = 0;
    // The first violations, each with its game time.
    std::vector<std::string> violations;
    // One line per timeline event and per change of a bot's state.
    std::vector<std::string> timeline;
    // What happened: "steal completed", "state BotHitState", "player purchase", ...
    std::map<std::string, int> counts;

    int Count(const std::string& what) const {
        const auto found = counts.find(what);
        return found != counts.end() ? found->second : 0;
    }
};

SoakReport RunBotSoak(const SoakOptions& options);

// The first engine seed from `start` on whose game draw gives the bots seven bases.
std::uint64_t SevenBotSeed(std::uint64_t start);

}  // namespace Game01::Scripts::BotBehaviour::Tests
