/*
 * Builds a running game UI for the cheat tests and gives them taps, typed codes and log searches
 * to act on it. The constructor writes the screen files, registers the templates, instantiates the
 * screen registry, shows the HUD and adds the console last, so a test starts from a settled
 * screen. The tap and typing helpers step the engine themselves, and their effect can be checked
 * as soon as they return.
 */
#include "game/tools/cheats/tests/cheat_world.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/render/camera.h"
#include "game/data/game_catalogue.h"
#include "game/testing/game_services.h"
#include "game/testing/headless_engine.h"
#include "game/tools/cheats/cheat_controller.h"
#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/master_ui.h"

namespace QTZModules::Tests {

namespace {

// One name serves as file name, screen name and class, so the three cannot drift apart.
void WriteScreen(const game_testing::TempFolder& folder, const char* name, bool modal, int priority) {
    folder.Write(std::string("UI/") + name + ".json",
                 nlohmann::json{{"name", name}, {"class", name}, {"modal", modal}, {"priority", priority}}.dump());
}

}  // namespace

CheatWorld::CheatWorld(std::optional<std::string_view> code)
    : assets("cheats"),
      engine(game_testing::ConfigWithAssets(assets.path())),
      sdks(engine, {}),
      input(engine.AddModule<engine::InputModule>(engine, engine::InputBindings{})),
      ui(engine.AddModule<engine::UiModule>(engine)),
      recorder(ui.SetImmediateUi(std::make_unique<engine::RecordingImmediateUi>(8.0f, 16.0f))),
      driver(engine, ui) {
    ui.SetScreenSize({1280.0f, 720.0f});
    game_testing::StartAnalyticsAndToast(engine, sdks);
    profile_ = &engine.CreateGameObject("Profile").AddComponent<Game01::Scripts::Manager::SaveDataManager>(
        std::make_shared<Game01::Scripts::Scriptable::GameCatalogue>());
    engine::GameObject& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag(engine::kMainCameraTag);
    eye.AddComponent<engine::Camera>();

    WriteScreen(assets, "InGameUI", false, 0);
    WriteScreen(assets, "CheatUI", true, 90);
    Game01::Scripts::UI::InGame::RegisterInGameUITemplate(engine);
    Game01::Scripts::UI::Cheat::RegisterCheatUITemplate(engine);
    Game01::Scripts::UI::MasterUI::RegisterTemplate(engine);
    engine.Instantiate(Game01::Scripts::UI::MasterUI::TemplateName);
    Game01::Scripts::UI::MasterUI::Global->Show<Game01::Scripts::UI::InGame::InGameUI>();

    engine::GameObject& object = engine.CreateGameObject("CheatCode");
    // Passing no code gives a console without one, which is how a test gets a build that has no
    // console code.
    console_ = &object.AddComponent<CheatCode>(code ? ConsoleCode::From(*code) : std::nullopt);
    object.AddComponent<CheatController>();
    Frame();
    // Drops the lines of the setup, so LogMentions answers for what the test itself causes.
    log.Clear();
}

// Members are destroyed only after this body, so the objects go while the modules, the scripted
// SDKs and the log are still alive.
CheatWorld::~CheatWorld() { engine.DestroyAllObjects(); }

// Pixels with y growing upwards: the top corners lie at 712 of 720. Middle leaves the switch for
// the centre of the screen.
engine::Vector2 CheatWorld::PointOf(Corner corner) {
    switch (corner) {
        // Clear of the HUD's buttons, which would open their screens.
        case Corner::TopLeft: return {10.0f, 712.0f};
        case Corner::TopRight: return {1272.0f, 712.0f};
        case Corner::BotLeft: return {10.0f, 8.0f};
        case Corner::BotRight: return {1272.0f, 8.0f};
        case Corner::Middle: break;
    }
    return {640.0f, 360.0f};
}

// The press gets a frame of its own before the release, so one tap moves the engine on by two
// frames, 1/30 s.
void CheatWorld::TapAt(engine::Vector2 position, bool touch) {
    if (touch) {
        input.TouchDown(1, position);
        Frame();
        input.TouchUp(1, position);
    } else {
        input.MouseButtonDown(engine::MouseButton::Left, position);
        Frame();
        input.MouseButtonUp(engine::MouseButton::Left, position);
    }
    Frame();
}

void CheatWorld::Tap(Corner corner, bool touch) { TapAt(PointOf(corner), touch); }

// Even taps go to `first`: three taps on TopLeft and TopRight land left, right, left. A count of
// zero or less does nothing.
void CheatWorld::TapTimes(Corner first, Corner second, int taps) {
    for (int i = 0; i < taps; ++i) Tap(i % 2 == 0 ? first : second);
}

// The state is set and given a frame before the text is queued. The text belongs to the next pass,
// hence the second frame.
void CheatWorld::TypeCode(std::string_view typed) {
    Console().SetCheatCodeState(ShowCheatCodeState::ShowPasswordInput);
    Frame();
    recorder.TypeNextPass(std::string(CheatCode::kCodeFieldId), std::string(typed));
    Frame();
}

// Throws on a missing screen, so the test fails with a message and no null is dereferenced.
Game01::Scripts::UI::InGame::InGameUI& CheatWorld::Hud() const {
    auto* hud = Game01::Scripts::UI::MasterUI::Global->Get<Game01::Scripts::UI::InGame::InGameUI>();
    if (hud == nullptr) throw std::runtime_error("the registry has no HUD");
    return *hud;
}

Game01::Scripts::UI::Cheat::CheatUI& CheatWorld::Panel() const {
    auto* panel = Game01::Scripts::UI::MasterUI::Global->Get<Game01::Scripts::UI::Cheat::CheatUI>();
    if (panel == nullptr) throw std::runtime_error("the registry has no developer panel");
    return *panel;
}

bool CheatWorld::LogMentions(std::string_view text) const {
    for (const engine::LogLine& line : log.lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace QTZModules::Tests
