#pragma once
// The headless game with real bots, for the bots' tests and the soak: the bases' test world (its
// services, scripted player and game scene) with the "Bot" template of the real bot registered
// in place of the scripted one. The run's log lines are kept.
//
//   BotsWorld world(7);
//   world.LoadGame();                       // every bot wanders
//   BotControl& bot = world.FirstBot();
//   world.Isolate(bot);                     // the others stand still, the belt stops
//   world.RunUntil([&] { return bot.FSM().IsCurrentState<BotLockBaseState>(); }, 5.0);

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/math/vector.h"
#include "game/data/game_catalogue.h"
#include "game/testing/bases_test_world.h"

class BotControl;

namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::BotBehaviour::Tests {

class BotsWorld {
public:
    static constexpr double kFrame = Warehouse::Tests::BasesWorld::kFrame;

    explicit BotsWorld(std::uint64_t seed = 1, std::shared_ptr<const Scriptable::GameCatalogue> catalogue = nullptr);
    ~BotsWorld();
    BotsWorld(const BotsWorld&) = delete;
    BotsWorld& operator=(const BotsWorld&) = delete;

    // Builds the game scene and runs until every bot has had its first state.
    void LoadGame();
    void Run(double seconds, double step = kFrame) { bases.Run(seconds, step); }
    void Frame(double step = kFrame) { bases.Frame(step); }
    // Frames until `condition` holds (checked after each frame) or `seconds` have passed.
    bool RunUntil(const std::function<bool()>& condition, double seconds, double step = kFrame);

    // --- the bots ---
    std::vector<BotControl*> Bots() const;
    // The bot of that base; aborts the test when there is none.
    BotControl& BotOf(int baseIndex) const;
    BotControl& FirstBot() const;
    // A second bot, other than `other`.
    BotControl& OtherBot(const BotControl& other) const;
    // Leaves `bot` the only one that acts: the other bots are switched off and the belt is stopped
    // (its riding figures removed).
    void Isolate(const BotControl& bot);
    void StopConveyor();
    // Moves the bot straight to `point` on the mesh and runs a frame so that the bases' entry
    // volumes see it there.
    void Teleport(BotControl& bot, engine::Vector3 point);

    // --- bases and figures ---
    Warehouse::WarehouseControl& BaseOf(const BotControl& bot) const;
    // Leaves exactly `count` figures seated in the base (claiming or selling from the front).
    void FillBase(Warehouse::WarehouseControl& base, int count);
    // A figure of the catalogue of that rarity.
    Scriptable::FigureRef EntryOf(Scriptable::FigureRarity rarity, int index = 0) const;
    Figure::FigureControl* Claim(Warehouse::WarehouseControl& base, const Scriptable::FigureRef& entry);
    Figure::FigureControl* SpawnOnBelt(const Scriptable::FigureRef& entry);
    // A base that belongs to neither the player nor a bot; nullptr when the draw left none.
    Warehouse::WarehouseControl* EmptyBase() const { return bases.EmptyBase(); }
    // Inside the base, `depth` metres in front of its back wall.
    static engine::Vector3 InsideBase(const Warehouse::WarehouseControl& base, float depth = 5.0f);
    // On the open ground just outside its doorway.
    static engine::Vector3 OutsideBase(const Warehouse::WarehouseControl& base);

    engine::CapturingLogSink log;
    Warehouse::Tests::BasesWorld bases;
    engine::Engine& engine;
};

}  // namespace Game01::Scripts::BotBehaviour::Tests
