/*
 * Builds the world that the player's tests share and gives them the means to arrange and observe
 * it. The constructor sets up services, floor, templates, HUD, profile, game control and bases in
 * that order, then runs two frames in which the player's base creates the player from the
 * registered template. Scene helpers bring figures into a state through the game's own calls and
 * stop their walking so that distances hold. Observation helpers read one shared timeline from the
 * mark that ClearObservations() moves forward.
 */
#include "game/character/controls/tps_player_controller.h"
#include "game/gameplay/player/core/tests/player_world.h"

#include "engine/kernel/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "game/app/audio/master_audio.h"
#include "game/character/core/humanoid_body.h"
#include "game/gameplay/bases/base/warehouse_check.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bases/figures/figure_template.h"
#include "game/gameplay/player/core/player_prefab.h"
#include "game/gameplay/player/cosmetics/change_skin.h"
#include "game/testing/base_layout.h"
#include "game/testing/game_services.h"
#include "game/testing/headless_engine.h"

namespace Game01::Scripts::Player::Tests {

using Manager::GameControl;
using Manager::SaveDataManager;

namespace {

// Builds a new catalogue for each world, so a change made by one test cannot reach another. The
// profile and the bases then share this one object.
std::shared_ptr<Scriptable::GameCatalogue> MakeCatalogue() {
    auto catalogue = std::make_shared<Scriptable::GameCatalogue>();
    struct Row {
        const char* name;
        std::int64_t price;
    };
    // The prices lie far apart, so with 1000 gold a test can afford the first two figures but not
    // the third.
    for (const Row row : {Row{"pebble_pup", 100}, Row{"moss_mite", 1000}, Row{"puddle_toad", 3000}}) {
        auto entry = std::make_shared<Scriptable::FigureSO>();
        entry->name = row.name;
        entry->figureName = std::string("The ") + row.name;
        entry->price = row.price;
        entry->income = 5;
        entry->model = std::string("model_") + row.name;
        catalogue->figureCollection.figures.push_back(std::move(entry));
    }
    const auto skin = [](const char* name, const char* model, bool isDefault) {
        auto entry = std::make_shared<Scriptable::SkinSO>();
        entry->name = name;
        entry->model = model;
        entry->avatar = "humanoid";
        entry->isDefault = isDefault;
        return entry;
    };
    // Exactly one skin is the default, which a fresh profile falls back on. SkinBare names the
    // skin_bare template that the constructor registers.
    catalogue->skinList.listSkins = {skin("SkinRookie", "skin_rookie", true), skin("SkinScout", "skin_scout", false),
                                     skin("SkinBare", "skin_bare", false)};
    return catalogue;
}

}  // namespace

// Members are built in the order of their declaration, so the engine exists before the modules
// that are added to it. The timeline capture is declared last but still stands before this body
// runs, so everything below is recorded.
PlayerWorld::PlayerWorld(WorldOptions options)
    : engine(engine::EngineConfig{}),
      sdks(engine, {}),
      audio(engine.AddModule<engine::AudioModule>(engine)),
      ui(engine.AddModule<engine::UiModule>(engine)),
      catalogue(MakeCatalogue()) {
    // The hook is static and outlives any single world; handlers left by another test would
    // otherwise be called for this one's figures.
    Mechanic::ConveyorControl::onSpawnFigure.Clear();

    game_testing::StartAnalyticsAndToast(engine, sdks);
    engine.CreateGameObject("MasterAudio").AddComponent<Manager::MasterAudio>(Manager::MasterAudio::Entries{});
    // Fifty steps of 0.02 seconds let the services start up before the scene is built.
    Run(1.0);

    // The floor, walkable and solid.
    game_testing::BakeFloor(engine);
    engine.CreateGameObject("Floor").AddComponent<engine::BoxCollider>(game_testing::kFloorCentre,
                                                                       game_testing::kFloorSize);

    // Templates are registered before the first frame, because bases and tests instantiate them by
    // name from then on.
    Figure::RegisterFigureTemplate(engine);
    // A skin whose model marks no hand.
    engine.RegisterTemplate("skin_bare", [](engine::GameObject& root) {
        Vellotrix::Abilities::BuildHumanoidBody(root, 0).SetName("Rig");
    });

    hud_ = &engine.CreateGameObject("Hud").AddComponent<RecordingHud>();
    profile_ = &engine.CreateGameObject("Profile").AddComponent<SaveDataManager>(catalogue);
    // The callback runs for each player made from the template, also for one that a test creates
    // later. It holds a handle to the HUD, not a pointer, so it can tell when the HUD is gone and
    // then skips the connection.
    PlayerPrefabParts parts{.extraParts = {[hud = engine::MakeHandle(*hud_)](engine::GameObject& player) {
        if (auto* control = player.GetComponent<PlayerCustomControl>())
            if (RecordingHud* shown = hud.get()) control->SetHud(*shown);
    }}};
    // Left empty otherwise, so the prefab's own choice of controller applies.
    if (options.desktopControls)
        parts.inputController = [](engine::GameObject& player) -> Vellotrix::Controller::PlayerInputController& {
            return player.AddComponent<Vellotrix::Controller::TPSPlayerController>();
        };
    // Must come after all changes to `parts`, which is moved away here, and before the frames
    // below, in which the player's base instantiates the player.
    RegisterPlayerPrefab(engine, std::move(parts));

    control_ = &engine.CreateGameObject("GameControl").AddComponent<GameControl>();
    if (options.withBases) {
        // The game control decides which index belongs to the player, so the base is built for
        // that index and the rival gets a free one.
        playerBase_ = &BuildBase(control_->IndexBasePlayer(), kPlayerBaseOrigin);
        rivalBase_ = &BuildBase(game_testing::FreeBaseIndex(*control_), kRivalBaseOrigin);
        // Both bases are known to the control before the first frame, so they can already be found
        // when the player starts and looks for its own.
        control_->SetListBase({engine::MakeHandle(*playerBase_), engine::MakeHandle(*rivalBase_)});
    }
    Frame();  // every base starts; the player's base creates the player
    Frame();  // the player starts
    // Skips the events and log lines of the setup, so a test sees only what it causes itself.
    ClearObservations();
}

PlayerWorld::~PlayerWorld() {
    Mechanic::ConveyorControl::onSpawnFigure.Clear();
    // Runs while the engine, its modules, the log and the timeline are all still alive; objects
    // may use them as they are torn down.
    engine.DestroyAllObjects();
}

// Assembles a base from a root and child objects, so moving the root to `origin` carries the parts
// along. Seen from the outside, the door comes first and the entry volume lies just behind it: for
// an origin at z 12 the door is at z 5 and the volume reaches from z 6 to z 8.
WarehouseControl& PlayerWorld::BuildBase(int index, engine::Vector3 origin) {
    engine::GameObject& root = engine.CreateGameObject("Base" + std::to_string(index));
    root.transform().SetPosition(origin);
    engine::GameObject& collect = engine.CreateGameObject("CollectPos", &root.transform());
    collect.transform().SetLocalPosition({0.0f, 0.0f, -4.0f});
    // Characters appear on open ground, outside every base.
    engine::GameObject& spawn = engine.CreateGameObject("SpawnPos", &root.transform());
    // A world position, unlike its neighbours. As a local one it would be shifted by the base's
    // origin, to x -12, z 2 for the player's base.
    spawn.transform().SetPosition(kOpenGround);
    engine::GameObject& door = engine.CreateGameObject("LockDoor", &root.transform());
    door.transform().SetLocalPosition({0.0f, 1.0f, -7.0f});
    auto& doorCollider = door.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), engine::Vector3{4.0f, 2.0f, 0.2f});

    WarehouseControl::Settings settings;
    settings.indexWarehouse = index;
    settings.catalogue = catalogue;
    WarehouseControl::Parts parts;
    // The base receives handles to its parts, so the child objects have to exist before the
    // component is added.
    parts.collectPos = collect.handle();
    parts.spawnPos = spawn.handle();
    parts.lockDoor = door.handle();
    parts.lockCollider = engine::MakeHandle<engine::Collider>(doorCollider);
    auto& base = root.AddComponent<WarehouseControl>(settings, parts);

    engine::GameObject& entry = engine.CreateGameObject("Entry", &root.transform());
    // The centre is one unit up and the volume two units high, so it starts at floor level, where
    // characters stand.
    entry.transform().SetLocalPosition(kEntryOffset);
    entry.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), kEntrySize).SetIsTrigger(true);
    entry.AddComponent<Warehouse::WarehouseCheck>();

    // The slots are handed over before any frame runs, so the base already has them when it
    // starts.
    base.SetSlots(game_testing::AddDisplaySlots(engine, root));
    return base;
}

// Searches the scene on each call and keeps nothing, so it finds the current player even after a
// test has destroyed or replaced one. A reference from an earlier call ends with its player.
PlayerCustomControl& PlayerWorld::Player() const {
    PlayerCustomControl* player = engine.FindObjectOfType<PlayerCustomControl>(true);
    EXPECT_NE(player, nullptr) << "the player's base creates the player";
    return *player;
}

engine::GameObject& PlayerWorld::CarryHolder() const {
    engine::GameObject* holder = Player().parts().carryObj.get();
    EXPECT_NE(holder, nullptr);
    return *holder;
}

FigureRef PlayerWorld::Entry(std::string_view name) const {
    const FigureRef entry = catalogue->figureCollection.FindByName(name);
    EXPECT_NE(entry, nullptr) << name;
    return entry;
}

Scriptable::SkinRef PlayerWorld::Skin(std::string_view name) const {
    const Scriptable::SkinRef skin = catalogue->skinList.FindSkin(name);
    EXPECT_NE(skin, nullptr) << name;
    return skin;
}

// The gate is set before the figure is spawned onto the belt, and lies 50 units further along z:
// from z -10 it is at z 40. The speed is zeroed last, so the figure is in its belt state but stays
// at `at`.
FigureControl& PlayerWorld::ParkOnBelt(const FigureRef& entry, engine::Vector3 at) {
    engine::GameObject* object = engine.Instantiate(Figure::kFigureTemplateName, at, engine::Quaternion::Identity());
    EXPECT_NE(object, nullptr);
    auto* figure = object->GetComponent<FigureControl>();
    figure->SetDestinationGate(at + engine::Vector3{0.0f, 0.0f, 50.0f});
    figure->SpawnInConveyor(entry);
    if (engine::NavMeshAgent* walker = figure->agent()) walker->SetSpeed(0.0f);
    return *figure;
}

// The record slot is reserved first, because the seated figure is spawned for that index. A
// negative index means that the record had no room.
FigureControl& PlayerWorld::SeatIn(WarehouseControl& base, const FigureRef& entry) {
    const int index = base.ReserveRecordSlot(entry);
    EXPECT_GE(index, 0) << "the record has room";
    FigureControl* figure = base.SpawnSeatedFigure(entry, index);
    EXPECT_NE(figure, nullptr);
    return *figure;
}

// Starts as a belt figure and is then transferred, so it passes through the same states as a
// bought one. The speed is zeroed a second time because the transfer sends it on its way to the
// base.
FigureControl& PlayerWorld::WalkingTo(WarehouseControl& base, const FigureRef& entry, engine::Vector3 at) {
    FigureControl& figure = ParkOnBelt(entry, at);
    EXPECT_TRUE(figure.TransferToRecord(base.BaseData(), base.IDwarehouse()));
    if (engine::NavMeshAgent* walker = figure.agent()) walker->SetSpeed(0.0f);
    return figure;
}

// Adds the same entry until the record reports that it is full; places already taken are kept, and
// a full record is left as it is.
void PlayerWorld::FillRecord(Manager::WarehouseData& record, const FigureRef& entry) {
    while (!record.IsFull()) record.AddItem(entry);
}

// Sets the transform directly, so nothing on the way is touched or blocks the move. The frame
// afterwards is what makes trigger entries and exits take effect before the caller checks them.
void PlayerWorld::PlacePlayer(engine::Vector3 position) {
    PlayerObject().transform().SetPosition(position);
    Frame();
}

// Height is dropped to the floor, so the result can be passed to PlacePlayer: for the player's
// base it is (-12, 0, 7).
engine::Vector3 PlayerWorld::EntryPoint(const WarehouseControl& base) const {
    const engine::Vector3 centre = base.transform().position() + kEntryOffset;
    return {centre.x, 0.0f, centre.z};
}

void PlayerWorld::Run(double seconds, double step) { game_testing::StepFor(engine, seconds, step); }

// Reads only events recorded since the last ClearObservations(), in the order in which they
// happened.
std::vector<std::string> PlayerWorld::Toasts() const {
    return game_testing::FieldsOf(timeline, "toast", "text", timelineSeen_);
}

std::vector<std::string> PlayerWorld::BusTopics() const {
    return game_testing::FieldsOf(timeline, "bus", "topic", timelineSeen_);
}

std::vector<std::string> PlayerWorld::CarryEvents() const {
    return game_testing::FieldsOf(timeline, "carry", "event", timelineSeen_);
}

// The timeline keeps its events and only the starting mark moves to its end, while the log is
// really emptied.
void PlayerWorld::ClearObservations() {
    timelineSeen_ = timeline.size();
    log.Clear();
}

// Counts an object as gone as soon as its destruction is requested, without waiting for the frame
// that frees it, and also when it or a parent is inactive. The pointer is read, so it must be null
// or refer to an object not yet freed.
bool PlayerWorld::Gone(const engine::GameObject* object) const {
    return object == nullptr || object->IsDestroyPending() || !object->activeInHierarchy();
}

// Looks at direct children only; a child whose destruction is pending is left out already.
std::vector<engine::GameObject*> PlayerWorld::ShownChildren(const engine::GameObject& holder) const {
    std::vector<engine::GameObject*> shown;
    for (engine::Transform* child : holder.transform().children())
        if (!Gone(&child->gameObject())) shown.push_back(&child->gameObject());
    return shown;
}

// Null either when the player has no skin component or when the component has no stick to give.
engine::GameObject* PlayerWorld::Stick() const {
    const ChangeSkin* skin = Player().parts().changeSkin.get();
    return skin != nullptr ? skin->GetStick() : nullptr;
}

}  // namespace Game01::Scripts::Player::Tests
