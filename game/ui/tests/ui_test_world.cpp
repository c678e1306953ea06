#include "game/ui/tests/ui_test_world.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/ui/canvas.h"

namespace Game01::Scripts::UI::Tests {

namespace {

engine::EngineConfig ConfigWithAssets(const std::filesystem::path& root) {
    engine::EngineConfig config;
    config.assetsRoot = root;
    return config;
}

template <class T>
void RegisterJournalTemplate(engine::Engine& engine, Journal& journal) {
    RegisterScreenTemplate<T>(engine, [&journal](T& screen, engine::GameObject&) { screen.journal = &journal; });
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "snorf-game-ui-XXXXXX").string();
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

UiWorld::UiWorld()
    : engine(ConfigWithAssets(assets.path())), ui(engine.AddModule<engine::UiModule>(engine)), driver(engine, ui) {
    engine.timeline().SetSink([this](const engine::TimelineEvent& event) { timeline.push_back(event); });
    MasterUI::RegisterTemplate(engine);
    RegisterJournalTemplate<HudScreen>(engine, journal);
    RegisterJournalTemplate<CollectionScreen>(engine, journal);
    RegisterJournalTemplate<ShopScreen>(engine, journal);
    RegisterJournalTemplate<RatingScreen>(engine, journal);
    RegisterJournalTemplate<OfferScreen>(engine, journal);
    RegisterJournalTemplate<LockOfferScreen>(engine, journal);
}

UiWorld::~UiWorld() { engine.timeline().SetSink({}); }

void UiWorld::AddScreenAsset(const std::string& file, const std::string& name, const std::string& className, bool modal,
                             int priority) const {
    const nlohmann::json document{{"name", name}, {"class", className}, {"modal", modal}, {"priority", priority}};
    assets.Write("UI/" + file + ".json", document.dump());
}

MasterUI& UiWorld::CreateRegistry(std::vector<ScreenTemplate> givenScreens) {
    if (givenScreens.empty()) {
        engine::GameObject* object = engine.Instantiate(MasterUI::TemplateName);
        return *object->GetComponent<MasterUI>();
    }
    // The given list needs the registry built by hand, the way the template builds it.
    engine::GameObject& root = engine.CreateGameObject("MasterUI");
    root.AddComponent<engine::Canvas>();
    StretchToParent(root);
    engine::GameObject& screens = engine.CreateGameObject("Screens", &root.transform());
    StretchToParent(screens);
    return root.AddComponent<MasterUI>(MasterUI::Layout{screens.handle(), {}, std::move(givenScreens)});
}

engine::GameObject& UiWorld::ScreenObject(const std::string& name) const {
    engine::Transform* found = MasterUI::Global->screenParent()->transform().Find(name);
    if (found == nullptr) throw std::runtime_error("no screen named " + name);
    return found->gameObject();
}

ScreenUI& UiWorld::Screen(const std::string& name) const { return *ScreenObject(name).GetComponent<ScreenUI>(); }

void UiWorld::Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine.StepSeconds(1.0 / 60.0);
}

std::vector<std::string> UiWorld::ScreenEvents() const {
    std::vector<std::string> events;
    for (const engine::TimelineEvent& event : timeline)
        if (event.kind == "screen")
            events.push_back(event.fields.at("event").get<std::string>() + " " + event.fields.at("name").get<std::string>());
    return events;
}

}  // namespace Game01::Scripts::UI::Tests
