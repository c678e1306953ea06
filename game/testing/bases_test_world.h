#pragma once
// A headless game for the bases' tests and the cross-module simulations: an engine with the
// persistent services the bases talk to (profile owner, screen registry, toast, audio, analytics
// on its stand-in SDK), the scripted player's and bots' templates, and the game scene registered. The log
// lines and timeline events of the run are kept.
//
//   BasesWorld world(7);
//   world.LoadGame();
//   world.Run(10.0);
//   WarehouseControl& home = world.PlayerBase();

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/timeline_event.h"
#include "game/data/game_catalogue.h"
#include "sdk/scripts/scripted_sdks.h"

namespace Game01::Scripts::Manager {
class GameControl;
class SaveDataManager;
}  // namespace Game01::Scripts::Manager
namespace Game01::Scripts::Figure {
class FigureControl;
}
namespace Game01::Scripts::Mechanic {
class ConveyorControl;
}

namespace Game01::Scripts::Warehouse {
class WarehouseControl;
}

namespace Game01::Scripts::Warehouse::Tests {

class ScriptedBot;
class ScriptedPlayer;

struct BasesWorldOptions {
    std::uint64_t seed = 1;
    // The figure catalogue and rebirth table; the assets' catalogue when empty.
    std::shared_ptr<const Scriptable::GameCatalogue> catalogue;
    // Where the key-value store lives; in memory when empty.
    std::filesystem::path storeFile;
};

class BasesWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit BasesWorld(BasesWorldOptions options = {});
    explicit BasesWorld(std::uint64_t seed) : BasesWorld(BasesWorldOptions{seed, nullptr, {}}) {}
    ~BasesWorld();
    BasesWorld(const BasesWorld&) = delete;
    BasesWorld& operator=(const BasesWorld&) = delete;

    // Builds the game scene now, then runs one frame so that every base has started.
    void LoadGame();
    // Frames of `step` seconds until `seconds` have passed.
    void Run(double seconds, double step = kFrame);
    void Frame(double step = kFrame) { engine.StepSeconds(step); }

    Manager::GameControl& Control() const;
    WarehouseControl& PlayerBase() const;
    // The base of that index; aborts the test when there is none.
    WarehouseControl& Base(int index) const;
    std::vector<WarehouseControl*> Bases() const;
    // A base that is neither the player's nor a bot's, when the draw left one.
    WarehouseControl* EmptyBase() const;
    ScriptedPlayer* Player() const;
    // The scripted bot of that base; nullptr when it has none.
    ScriptedBot* BotOf(int baseIndex) const;
    Manager::SaveDataManager& Profile() const;
    Mechanic::ConveyorControl* Conveyor() const;
    std::vector<Figure::FigureControl*> Figures() const;
    const Scriptable::GameCatalogue& Catalogue() const { return *catalogue_; }
    // The catalogue's entry of that asset name; aborts when there is none.
    Scriptable::FigureRef Entry(std::string_view name) const;

    // --- what happened ---
    std::vector<engine::TimelineEvent> TimelineOf(std::string_view kind) const;
    std::vector<std::string> Toasts() const;
    std::vector<std::string> AnalyticsNames() const;
    std::vector<std::string> BusTopics() const;
    // Clip names of the sounds started, in order.
    std::vector<std::string> Sounds() const;
    void ClearRecords();

    engine::Engine engine;
    sdk::ScriptedSdks sdks;
    std::vector<engine::TimelineEvent> timeline;

private:
    std::shared_ptr<const Scriptable::GameCatalogue> catalogue_;
    std::size_t analyticsMark_ = 0;
};

}  // namespace Game01::Scripts::Warehouse::Tests
