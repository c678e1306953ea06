/*
 * Builds a headless game around one engine and gives tests the means to drive the HUD and read it
 * back. The constructor sets up services, profile and camera, writes the screen assets, registers
 * the matching templates and only then instantiates the registry, which every HUD helper reaches
 * through MasterUI::Global. ClearObservations moves two marks past what has been recorded so far,
 * and the reading helpers pass those marks on, so a test sees only what its own steps caused.
 */
#include "game/ui/hud/tests/hud_test_world.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "game/data/game_catalogue.h"
#include "game/testing/game_services.h"
#include "game/testing/headless_engine.h"
#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/master_ui.h"
#include "game/ui/screen_template.h"

namespace Game01::Scripts::UI::InGame::Tests {

namespace {

struct ScreenAsset {
    const char* name;
    bool modal;
    int priority;
};

// Each name is written as both the asset's name and its class, so it has to match a template
// registered in the constructor. LoadingUI is the one non-modal entry besides the HUD, which lets
// it take the HUD's place.
constexpr ScreenAsset kScreens[] = {
    {"InGameUI", false, 0},      {"ShopUI", true, 10},        {"CollectionUI", true, 10},
    {"LockOfferUI", true, 20},   {"RebirthOfferUI", true, 20}, {"SettingUI", true, 30},
    {"CheatUI", true, 90},       {"LoadingUI", false, 1},
};

// With two steps, a profile at 0 or 1 rebirths has one left to take and a profile at 2 has none.
std::shared_ptr<Scriptable::GameCatalogue> TwoStepCatalogue() {
    auto catalogue = std::make_shared<Scriptable::GameCatalogue>();
    catalogue->rebirth.listRebirthData = {{10'000, 1.5f, 500, 30}, {50'000, 2.0f, 1000, 30}};
    return catalogue;
}

}  // namespace

// Members initialise in the order they are declared, so the assets folder exists before the
// engine's configuration takes its path.
HudWorld::HudWorld()
    : assets("hud"),
      engine(game_testing::ConfigWithAssets(assets.path())),
      sdks(engine, {}),
      input(engine.AddModule<engine::InputModule>(engine, engine::InputBindings{})),
      ui(engine.AddModule<engine::UiModule>(engine)),
      driver(engine, ui) {
    game_testing::StartAnalyticsAndToast(engine, sdks);
    profile_ = &engine.CreateGameObject("Profile").AddComponent<Manager::SaveDataManager>(TwoStepCatalogue());

    engine::GameObject& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag(engine::kMainCameraTag);
    eye.transform().SetPosition({0.0f, 1.0f, -10.0f});
    camera = &eye.AddComponent<engine::Camera>();

    for (const ScreenAsset& screen : kScreens)
        assets.Write(std::string("UI/") + screen.name + ".json",
                     nlohmann::json{{"name", screen.name},
                                    {"class", screen.name},
                                    {"modal", screen.modal},
                                    {"priority", screen.priority}}
                         .dump());
    RegisterInGameUITemplate(engine);
    RegisterScreenTemplate<StandInScreen<"ShopUI">>(engine);
    RegisterScreenTemplate<StandInScreen<"CollectionUI">>(engine);
    RegisterScreenTemplate<StandInScreen<"LockOfferUI">>(engine);
    RegisterScreenTemplate<StandInScreen<"RebirthOfferUI">>(engine);
    RegisterScreenTemplate<StandInScreen<"SettingUI">>(engine);
    RegisterScreenTemplate<StandInScreen<"CheatUI">>(engine);
    RegisterScreenTemplate<StandInScreen<"LoadingUI">>(engine);
    MasterUI::RegisterTemplate(engine);
    engine.Instantiate(MasterUI::TemplateName);

    Run(1.0);  // the analytics service gets ready
    ClearObservations();
}

// This body runs before any member is destroyed, so the objects go while the modules, SDKs and log
// are still there.
HudWorld::~HudWorld() { engine.DestroyAllObjects(); }

InGameUI& HudWorld::Hud() const {
    InGameUI* hud = MasterUI::Global->Get<InGameUI>();
    if (hud == nullptr) throw std::runtime_error("the registry has no HUD");
    return *hud;
}

InGameUI& HudWorld::ShowHud() {
    MasterUI::Global->Show<InGameUI>();
    Frame();
    return Hud();
}

void HudWorld::ShowAnotherMainScreen() {
    MasterUI::Global->Show("LoadingUI");
    Frame();
}

std::string HudWorld::PathOf(std::string_view part) { return "MasterUI/Screens/InGameUI/" + std::string(part); }

// Reads the state through the hierarchy: a part that is switched on itself still counts as
// inactive under a hidden parent. An unknown path throws, so a typo cannot pass as a hidden part.
bool HudWorld::PartActive(std::string_view part) const {
    const engine::Transform* found = Hud().transform().Find(part);
    if (found == nullptr) throw std::runtime_error("the HUD has no part " + std::string(part));
    return found->gameObject().activeInHierarchy();
}

void HudWorld::Run(double seconds) { game_testing::StepFrames(engine, seconds, kFrameSeconds); }

std::vector<std::string> HudWorld::Toasts() const {
    return game_testing::FieldsOf(timeline, "toast", "text", timelineSeen_);
}

std::vector<std::string> HudWorld::Analytics() const {
    return game_testing::SentEventNames(sdks.analytics, analyticsSeen_);
}

std::vector<std::string> HudWorld::ScreenEvents() const {
    return game_testing::ScreenEventTexts(timeline, timelineSeen_);
}

// The timeline and the sent events are kept and only their marks move, while the log really is
// emptied.
void HudWorld::ClearObservations() {
    timelineSeen_ = timeline.size();
    analyticsSeen_ = sdks.analytics.sentEvents().size();
    log.Clear();
}

std::string HudWorld::GoldText() const {
    const engine::Text* text = Hud().goldTxt.get();
    return text == nullptr ? std::string("<none>") : text->text();
}

}  // namespace Game01::Scripts::UI::InGame::Tests
