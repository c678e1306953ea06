#include "game/ui/hud/tests/hud_test_world.h"

#include <stdlib.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "game/data/game_catalogue.h"
#include "game/services/analytics/service_templates.h"
#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/master_ui.h"
#include "game/ui/screen_template.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::UI::InGame::Tests {

namespace {

engine::EngineConfig ConfigWithAssets(const std::filesystem::path& root) {
    engine::EngineConfig config;
    config.assetsRoot = root;
    return config;
}

struct ScreenAsset {
    const char* name;
    bool modal;
    int priority;
};

constexpr ScreenAsset kScreens[] = {
    {"InGameUI", false, 0},      {"ShopUI", true, 10},        {"CollectionUI", true, 10},
    {"LockOfferUI", true, 20},   {"RebirthOfferUI", true, 20}, {"SettingUI", true, 30},
    {"CheatUI", true, 90},       {"LoadingUI", false, 1},
};

std::shared_ptr<Scriptable::GameCatalogue> TwoStepCatalogue() {
    auto catalogue = std::make_shared<Scriptable::GameCatalogue>();
    catalogue->rebirth.listRebirthData = {{10'000, 1.5f, 500, 30}, {50'000, 2.0f, 1000, 30}};
    return catalogue;
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "snorf-hud-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code code;
    std::filesystem::remove_all(path_, code);
}

void TempFolder::Write(const std::filesystem::path& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

HudWorld::HudWorld()
    : engine(ConfigWithAssets(assets.path())),
      sdks(engine, {}),
      input(engine.AddModule<engine::InputModule>(engine, engine::InputBindings{})),
      ui(engine.AddModule<engine::UiModule>(engine)),
      driver(engine, ui) {
    engine.timeline().SetSink([this](const engine::TimelineEvent& event) { timeline.push_back(event); });

    MainGame::Services::RegisterServiceTemplates(
        engine, {&sdks.analytics, &sdks.analytics, &sdks.attribution, &sdks.notifications, &sdks.store, &sdks.store,
                 &sdks.store});
    engine.Instantiate(MainGame::Services::ServiceTemplateNames::Firebase);
    QuenzoLibs::ToastUI::ToastUIScript::RegisterTemplate(engine);
    engine.Instantiate(QuenzoLibs::ToastUI::ToastUIScript::TemplateName);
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

HudWorld::~HudWorld() {
    engine.DestroyAllObjects();
    engine.timeline().SetSink({});
}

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

bool HudWorld::PartActive(std::string_view part) const {
    const engine::Transform* found = Hud().transform().Find(part);
    if (found == nullptr) throw std::runtime_error("the HUD has no part " + std::string(part));
    return found->gameObject().activeInHierarchy();
}

void HudWorld::Run(double seconds) {
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
}

std::vector<std::string> HudWorld::Toasts() const {
    std::vector<std::string> texts;
    for (std::size_t i = timelineSeen_; i < timeline.size(); ++i)
        if (timeline[i].kind == "toast") texts.push_back(timeline[i].fields.at("text").get<std::string>());
    return texts;
}

std::vector<std::string> HudWorld::Analytics() const {
    std::vector<std::string> names;
    const auto& sent = sdks.analytics.sentEvents();
    for (std::size_t i = analyticsSeen_; i < sent.size(); ++i) names.push_back(sent[i].name);
    return names;
}

std::vector<std::string> HudWorld::ScreenEvents() const {
    std::vector<std::string> events;
    for (std::size_t i = timelineSeen_; i < timeline.size(); ++i)
        if (timeline[i].kind == "screen")
            events.push_back(timeline[i].fields.at("event").get<std::string>() + " " +
                             timeline[i].fields.at("name").get<std::string>());
    return events;
}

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
