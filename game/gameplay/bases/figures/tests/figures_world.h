#pragma once
// A small game world built in code for the figures' tests: a floor with its navigation mesh, the
// profile owner with a catalogue of seven figures, the game control, the player's base and one
// rival base (each with ten display slots and a collect point), the toast line, the analytics
// service on its stand-in SDK, the sound effects on the recording audio backend, and a scripted
// body tagged "Player" that the player's base creates and that can carry one figure.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/ui/ui_module.h"
#include "game/data/game_catalogue.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/base_occupant.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_carrier.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/testing/timeline_capture.h"
#include "sdk/scripts/scripted_sdks.h"

namespace Game01::Scripts::Figure::Tests {

using Scriptable::FigureRarity;
using Scriptable::FigureRef;

// The player's stand-in: carries one figure at a time, and completes the carry through the
// bases' steal transfer when it walks into its own base.
class ScriptedPlayer final : public engine::Component, public IFigureCarrier, public Warehouse::PlayerOccupant {
public:
    explicit ScriptedPlayer(engine::GameObject& owner) : Component(owner) {}

    bool IsCarry() const override { return static_cast<bool>(carried_); }
    void OnCarry(FigureControl& figure) override;
    engine::GameObject& OccupantObject() override { return gameObject(); }
    void StealSuccess() override;
    void SetInWarehouse(bool inside) override { inWarehouse = inside; }

    FigureControl* carried() const { return carried_.get(); }
    bool inWarehouse = false;

private:
    engine::Handle<FigureControl> carried_;
};

// The seven catalogue figures, one row each.
struct FigureRow {
    const char* name;
    FigureRarity rarity;
    std::int64_t price;
    std::int64_t income;
};
inline constexpr std::string_view kPurchaseClip = "figure_pop";

class FiguresWorld : public ::testing::Test {
protected:
    explicit FiguresWorld(std::uint64_t seed = 7);
    ~FiguresWorld() override;

    // --- the catalogue ---
    static std::vector<FigureRow> Rows();
    FigureRef Entry(std::string_view name) const;

    // --- the scene ---
    Warehouse::WarehouseControl& PlayerBase() const { return *playerBase_; }
    Warehouse::WarehouseControl& RivalBase() const { return *rivalBase_; }
    Manager::SaveDataManager& Profile() const { return *profile_; }
    Manager::GameControl& Control() const { return *control_; }
    Manager::WarehouseData& PlayerRecord() const { return profile_->GetWarehouseData(); }
    ScriptedPlayer& Player() const;
    engine::GameObject& PlayerObject() const { return Player().gameObject(); }

    // A new figure riding towards `gate`, already on the belt.
    FigureControl& SpawnOnBelt(const FigureRef& entry, engine::Vector3 at, engine::Vector3 gate);
    // A new figure seated in `base` (record slot reserved, display slot taken).
    FigureControl& SeatIn(Warehouse::WarehouseControl& base, const FigureRef& entry);
    // A figure bought by `base` from the belt at `at`, walking home.
    FigureControl& WalkingTo(Warehouse::WarehouseControl& base, const FigureRef& entry, engine::Vector3 at);
    // Fills the record up to `count` taken slots with copies of `entry`.
    static void FillRecord(Manager::WarehouseData& record, const FigureRef& entry, int count);

    // --- time ---
    void Run(double seconds, double step = 0.02);
    void Frame(double seconds = 0.02) { engine.StepSeconds(seconds); }

    // --- what was observed ---
    std::vector<std::string> Toasts() const;
    std::vector<std::string> Analytics() const;
    // Names of the clips played as one-shots.
    std::vector<std::string> OneShots() const;
    std::int64_t Gold() const { return profile_->GetGold(); }
    void SetGold(std::int64_t gold) { profile_->saveData.playerData.gold = gold; }
    void ClearObservations();
    std::vector<FigureControl*> LiveFigures() const { return engine.FindObjectsOfType<FigureControl>(true); }

    // Declared first: it sees every line, the teardown's included.
    engine::CapturingLogSink log;
    std::vector<engine::TimelineEvent> timeline;
    engine::Engine engine;
    sdk::ScriptedSdks sdks;
    engine::AudioModule& audio;
    engine::UiModule& ui;
    std::shared_ptr<Scriptable::GameCatalogue> catalogue;

    static constexpr engine::Vector3 kPlayerBaseOrigin{-12.0f, 0.0f, 12.0f};
    static constexpr engine::Vector3 kRivalBaseOrigin{12.0f, 0.0f, 12.0f};

private:
    Warehouse::WarehouseControl& BuildBase(int index, engine::Vector3 origin);

    Manager::SaveDataManager* profile_ = nullptr;
    Manager::GameControl* control_ = nullptr;
    Warehouse::WarehouseControl* playerBase_ = nullptr;
    Warehouse::WarehouseControl* rivalBase_ = nullptr;
    std::size_t analyticsSeen_ = 0;
    std::size_t callsSeen_ = 0;
    std::size_t timelineSeen_ = 0;
    game_testing::TimelineCapture timelineCapture_{engine, timeline};
};

}  // namespace Game01::Scripts::Figure::Tests
