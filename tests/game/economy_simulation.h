#pragma once
// A seeded game of several minutes: the scripted player buys from the belt, buy-steals, collects,
// sells, locks its base and steals from the bots; the scripted bots buy, lock, sell and steal from
// the player, and figure offers are claimed. After every frame the economy's invariants and the
// gold ledger are checked; once in the run the profile is stored, read back and the scene reloaded,
// and the player's seated set must be what it was.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/kernel/handle.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "tests/game/economy_invariants.h"

namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Warehouse::Tests {

class BasesWorld;
class ScriptedBot;

class EconomySimulation {
public:
    struct Report {
        std::vector<std::string> violations;  // the first few, with the game time
        std::int64_t frames = 0;
        std::map<std::string, int> counts;    // what the player and the bots did
    };

    EconomySimulation(BasesWorld& world, std::uint64_t seed);

    // Plays `seconds` of game time at a 1/60 s step, reloading once at `reloadAt` (negative: never).
    Report Play(double seconds, double reloadAt);

private:
    enum class Goal { None, Buy, BuySteal, Collect, Sell, Lock, Steal, CarryHome, Wander };

    void Decide();
    void ChooseGoal();
    // Takes `goal` when there is something to pursue it on.
    bool TryGoal(Goal goal);
    void Pursue();
    void RivalsAct();
    void BotsCarryHome();
    void Reload();
    void TallyTimeline();
    void Check();
    bool Near(engine::Vector3 point, float reach) const;
    void Walk(engine::Vector3 point);
    double Now() const;
    Figure::FigureControl* PickFigure(Goal goal);

    BasesWorld& world_;
    engine::Random random_;
    Report report_;
    GoldLedger ledger_;
    std::size_t timelineSeen_ = 0;

    Goal goal_ = Goal::None;
    engine::Handle<Figure::FigureControl> target_;
    engine::Vector3 point_;
    double deadline_ = 0.0;
    double nextWalk_ = 0.0;
    double arrivedAt_ = -1.0;
    struct BotCarry {
        engine::Handle<ScriptedBot> bot;
        double deadline = 0.0;
        double nextWalk = 0.0;
    };
    std::vector<BotCarry> botCarries_;
};

}  // namespace Game01::Scripts::Warehouse::Tests
