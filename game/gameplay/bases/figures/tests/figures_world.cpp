/*
 * Builds a small headless game with a catalogue, services, a player base and a rival base, then
 * puts figures into chosen states for the tests. The constructor sets everything up in dependency
 * order and runs one frame, after which the player exists. Figures are placed through the game's
 * own reserve, spawn and transfer calls, so record and display slots stay in step. Toasts,
 * analytics and sounds are read from a mark that ClearObservations moves forward, so a test clears
 * after its setup and before the action it checks.
 */
#include "game/gameplay/bases/figures/tests/figures_world.h"

#include <algorithm>

#include "engine/kernel/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/capsule_collider.h"
#include "game/app/audio/master_audio.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"
#include "game/gameplay/bases/base/steal_transfer.h"
#include "game/gameplay/bases/figures/figure_template.h"
#include "game/testing/base_layout.h"
#include "game/testing/game_services.h"
#include "game/testing/headless_engine.h"

namespace Game01::Scripts::Figure::Tests {

using Manager::GameControl;
using Manager::SaveDataManager;
using Warehouse::WarehouseControl;

// ---------------------------------------------------------------- the scripted player

void ScriptedPlayer::OnCarry(FigureControl& figure) {
    // Held as a handle, so a figure destroyed during the carry reads as null later instead of
    // dangling.
    carried_ = engine::MakeHandle(figure);
    // The state changes before the notice goes out, so listeners to Steal already see a stolen
    // figure.
    figure.Stolen();
    Observer::Instance().Notify(Tool::ObserverKey::Steal,
                                StealNotice{engine::MakeHandle<engine::Component>(figure), gameObject().handle()});
}

void ScriptedPlayer::StealSuccess() {
    // The pointer is taken before the handle is reset. By the time the transfer runs, the player
    // no longer counts as carrying.
    FigureControl* figure = carried_.get();
    carried_.Reset();
    const GameControl* control = GameControl::Global.get();
    WarehouseControl* home = control != nullptr ? control->GetPlayerBase() : nullptr;
    // With no figure or no player base the transfer is skipped, but the carry has still ended.
    if (figure != nullptr && home != nullptr) Warehouse::CompleteSteal(*figure, *home);
}

// ---------------------------------------------------------------- the world

std::vector<FigureRow> FiguresWorld::Rows() {
    // Columns are name, rarity, price and income. 999 and 1001 are odd on purpose for the
    // half-price rounding, and there is one row or more for each rarity used in the event names.
    return {
        {"pebble_pup", FigureRarity::Common, 100, 5},
        {"moss_mite", FigureRarity::Common, 999, 12},
        {"puddle_toad", FigureRarity::Rare, 1001, 40},
        {"button_bat", FigureRarity::Epic, 3000, 1500},
        {"lantern_newt", FigureRarity::Legendary, 50'000, 2500},
        {"ember_eel", FigureRarity::Mythic, 2'345'678, 9000},
        {"star_snorf", FigureRarity::SnorfletGod, 9'000'000, 40'000},
    };
}

FiguresWorld::FiguresWorld(std::uint64_t seed)
    : engine(game_testing::ConfigWithSeed(seed)),
      sdks(engine, {}),
      audio(engine.AddModule<engine::AudioModule>(engine)),
      ui(engine.AddModule<engine::UiModule>(engine)),
      catalogue(std::make_shared<Scriptable::GameCatalogue>()) {
    // The spawn event is static and outlives a single world, so handlers left from an earlier test
    // would fire in this one. The destructor clears it again.
    Mechanic::ConveyorControl::onSpawnFigure.Clear();

    for (const FigureRow& row : Rows()) {
        auto entry = std::make_shared<Scriptable::FigureSO>();
        // The remaining texts derive from the row name: pebble_pup becomes "The pebble_pup" with
        // the model "model_pebble_pup". All entries share one purchase clip, so tests can expect a
        // single clip name.
        entry->name = row.name;
        entry->figureName = std::string("The ") + row.name;
        entry->rarity = row.rarity;
        entry->price = row.price;
        entry->income = row.income;
        entry->model = std::string("model_") + row.name;
        entry->audioClip = std::string(kPurchaseClip);
        catalogue->figureCollection.figures.push_back(std::move(entry));
    }

    // The analytics service on its stand-in, started and ready before play.
    game_testing::StartAnalyticsAndToast(engine, sdks);
    // Registers a generated tone under the clip name the entries carry, so a purchase has
    // something to play without an audio file.
    audio.clips().GenerateTone(std::string(kPurchaseClip), 660.0f, 0.1f);
    engine.CreateGameObject("MasterAudio").AddComponent<Manager::MasterAudio>(Manager::MasterAudio::Entries{});
    Run(1.0);

    game_testing::BakeFloor(engine);  // a walkable floor, with nothing solid under it

    RegisterFigureTemplate(engine);
    // Registered before the first frame below, because the player's base creates the player from
    // it.
    engine.RegisterTemplate("Player", [](engine::GameObject& root) {
        root.SetTag("Player");
        root.AddComponent<engine::CapsuleCollider>(engine::Vector3{0.0f, 1.0f, 0.0f}, 0.4f);
        root.AddComponent<ScriptedPlayer>();
    });

    profile_ = &engine.CreateGameObject("Profile").AddComponent<SaveDataManager>(catalogue);
    // Comes before the bases, since both base indices are obtained from it.
    control_ = &engine.CreateGameObject("GameControl").AddComponent<GameControl>();
    playerBase_ = &BuildBase(control_->IndexBasePlayer(), kPlayerBaseOrigin);
    rivalBase_ = &BuildBase(game_testing::FreeBaseIndex(*control_), kRivalBaseOrigin);
    // The list is handed over before the first frame, so GetPlayerBase can find the player's base
    // once play starts.
    control_->SetListBase({engine::MakeHandle(*playerBase_), engine::MakeHandle(*rivalBase_)});
    Frame();  // every base starts; the player's base creates the player
    // Drops whatever start-up produced, so each test begins with empty observations.
    ClearObservations();
}

FiguresWorld::~FiguresWorld() {
    Mechanic::ConveyorControl::onSpawnFigure.Clear();
    // Runs in the destructor body, while the engine, services and catalogue members are still
    // alive for any component that uses them as it goes.
    engine.DestroyAllObjects();
}

WarehouseControl& FiguresWorld::BuildBase(int index, engine::Vector3 origin) {
    engine::GameObject& root = engine.CreateGameObject("Base" + std::to_string(index));
    root.transform().SetPosition(origin);
    engine::GameObject& collect = engine.CreateGameObject("CollectPos", &root.transform());
    // Local to the base root, so the point lies 4 units along -z from whichever origin the base is
    // given.
    collect.transform().SetLocalPosition({0.0f, 0.0f, -4.0f});

    WarehouseControl::Settings settings;
    settings.indexWarehouse = index;
    settings.catalogue = catalogue;
    WarehouseControl::Parts parts;
    parts.collectPos = collect.handle();
    auto& base = root.AddComponent<WarehouseControl>(settings, parts);
    // Display slots are attached after the component exists but before its first frame.
    base.SetSlots(game_testing::AddDisplaySlots(engine, root));
    return base;
}

ScriptedPlayer& FiguresWorld::Player() const {
    ScriptedPlayer* player = engine.FindObjectOfType<ScriptedPlayer>();
    EXPECT_NE(player, nullptr) << "the player's base creates the player";
    return *player;
}

FigureRef FiguresWorld::Entry(std::string_view name) const {
    const FigureRef entry = catalogue->figureCollection.FindByName(name);
    EXPECT_NE(entry, nullptr) << name;
    return entry;
}

// ---------------------------------------------------------------- figures

FigureControl& FiguresWorld::SpawnOnBelt(const FigureRef& entry, engine::Vector3 at, engine::Vector3 gate) {
    // Faces along the way to the gate: from (0, 0, -10) to (25, 0, -10) the direction is +x. The
    // two points must differ for there to be a direction.
    const engine::Quaternion facing = engine::Quaternion::LookRotation(gate - at);
    engine::GameObject* object = engine.Instantiate(kFigureTemplateName, at, facing);
    EXPECT_NE(object, nullptr);
    auto* figure = object->GetComponent<FigureControl>();
    figure->SetDestinationGate(gate);
    figure->SpawnInConveyor(entry);
    return *figure;
}

FigureControl& FiguresWorld::SeatIn(WarehouseControl& base, const FigureRef& entry) {
    // The record slot is reserved first, and its index then picks the display slot. The first
    // figure in an empty record gets index 0, which several tests rely on.
    const int index = base.ReserveRecordSlot(entry);
    EXPECT_GE(index, 0) << "the record has room";
    FigureControl* figure = base.SpawnSeatedFigure(entry, index);
    EXPECT_NE(figure, nullptr);
    return *figure;
}

FigureControl& FiguresWorld::WalkingTo(WarehouseControl& base, const FigureRef& entry, engine::Vector3 at) {
    // The gate lies 50 units ahead along z, but the transfer on the next line redirects the figure
    // to the base and takes a record slot there. No press or interactor is involved.
    FigureControl& figure = SpawnOnBelt(entry, at, at + engine::Vector3{0.0f, 0.0f, 50.0f});
    EXPECT_TRUE(figure.TransferToRecord(base.BaseData(), base.IDwarehouse()));
    return figure;
}

// Tops the record up to count entries in total: with 3 taken and count 10 it adds 7, and with
// count at or below 3 it adds none. Only the record changes; no figures are spawned for the new
// entries.
void FiguresWorld::FillRecord(Manager::WarehouseData& record, const FigureRef& entry, int count) {
    int taken = 0;
    for (const FigureRef& slot : record.floors.front().slots)
        if (slot != nullptr) ++taken;
    for (; taken < count; ++taken) record.AddItem(entry);
}

// ---------------------------------------------------------------- time and observations

void FiguresWorld::Run(double seconds, double step) { game_testing::StepFor(engine, seconds, step); }

std::vector<std::string> FiguresWorld::Toasts() const {
    return game_testing::FieldsOf(timeline, "toast", "text", timelineSeen_);
}

std::vector<std::string> FiguresWorld::Analytics() const {
    return game_testing::SentEventNames(sdks.analytics, analyticsSeen_);
}

std::vector<std::string> FiguresWorld::OneShots() const {
    // Keeps one-shot plays made since the last clear, in call order. Other kinds of audio call are
    // skipped.
    std::vector<std::string> clips;
    const auto& calls = audio.recording()->calls();
    for (std::size_t i = callsSeen_; i < calls.size(); ++i)
        if (calls[i].call == engine::AudioCall::PlayOneShot) clips.push_back(calls[i].clipName);
    return clips;
}

void FiguresWorld::ClearObservations() {
    // Marks the current end of each list instead of emptying it, so a test that reads timeline
    // directly still sees older events. The log is the exception and is really cleared.
    timelineSeen_ = timeline.size();
    analyticsSeen_ = sdks.analytics.sentEvents().size();
    callsSeen_ = audio.recording()->calls().size();
    log.Clear();
}

}  // namespace Game01::Scripts::Figure::Tests
