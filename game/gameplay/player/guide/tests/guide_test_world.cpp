/*
 * Builds the small engine the tests run in and moves it forward in fixed frames. The constructor
 * adds the modules and the profile and runs one frame, after which the helpers place figures or a
 * player in the same engine. Play reports a touch before it runs the frame, so components see that
 * touch in the very frame that follows.
 */
#include "game/gameplay/player/guide/tests/guide_test_world.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "game/data/figure_so.h"
#include "game/data/game_catalogue.h"

namespace Game01::Scripts::Player::Tests {

namespace {
// Far ahead of every figure along +z, so none of them reaches the end of the belt.
constexpr engine::Vector3 kEndGate{0.0f, 0.0f, 500.0f};

engine::EngineConfig WithoutAssets() {
    engine::EngineConfig config;
    // Nothing here loads assets; a folder that does not exist keeps the real screens out.
    config.assetsRoot = std::filesystem::temp_directory_path() / "snorf-guide-tests-no-assets";
    return config;
}

}  // namespace

// The table is built on the first call and shared by every LookLog; being static, it outlives the
// pointer returned here.
const engine::MessageTable* LookLog::messages() const {
    static const engine::MessageTable table = engine::MessageTable().On<&LookLog::OnLook>("OnLook");
    return &table;
}

// The input and ui references are bound from the engine, so the engine has to be declared before
// them.
GuideWorld::GuideWorld()
    : engine(WithoutAssets()),
      input(engine.AddModule<engine::InputModule>(engine, engine::InputBindings{})),
      ui(engine.AddModule<engine::UiModule>(engine)) {
    profile_ = &engine.CreateGameObject("Profile")
                    .AddComponent<Manager::SaveDataManager>(std::make_shared<Scriptable::GameCatalogue>());
    Frame();
}

// Runs before the members are destroyed, so the objects go while the log, the engine and its
// modules still exist.
GuideWorld::~GuideWorld() { engine.DestroyAllObjects(); }

Figure::FigureControl& GuideWorld::BeltFigure(std::int64_t price, engine::Vector3 at, bool active) {
    auto entry = std::make_shared<Scriptable::FigureSO>();
    entry->name = "figure_" + std::to_string(price);
    entry->price = price;
    engine::GameObject& object = engine.CreateGameObject(entry->name);
    object.transform().SetPosition(at);
    auto& figure = object.AddComponent<Figure::FigureControl>();
    figure.SetDestinationGate(kEndGate);
    figure.SpawnInConveyor(entry);
    // Switched off last, when the figure has already been put on the belt.
    object.SetActive(active);
    return figure;
}

LookLog& GuideWorld::MakePlayer() {
    engine::GameObject& player = engine.CreateGameObject("Player");
    player.SetTag("Player");
    return player.AddComponent<LookLog>();
}

void GuideWorld::Play(const TouchStep& step) {
    switch (step.kind) {
        case TouchStep::Kind::Down:
            input.TouchDown(step.finger, step.at);
            break;
        case TouchStep::Kind::Move:
            input.TouchMove(step.finger, step.at);
            break;
        case TouchStep::Kind::Up:
            input.TouchUp(step.finger, step.at);
            break;
        case TouchStep::Kind::Cancel:
            input.Report(engine::TouchCancelEvent{step.finger});
            break;
        case TouchStep::Kind::Rest:
            break;
    }
    Frame();
}

void GuideWorld::Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s becomes 6.5 and so 6 frames, and a quotient
    // just below a whole number does not lose one.
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
}

}  // namespace Game01::Scripts::Player::Tests
