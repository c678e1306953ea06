/*
 * Sets up the headless world the UI tests share and the helpers that act on it. The constructor
 * starts the engine on a temporary assets folder and registers templates whose screens report to
 * the journal. A test then adds assets, creates the registry, and only after that looks up
 * screens, because the lookups go through MasterUI::Global.
 */
#include "game/ui/tests/ui_test_world.h"

#include <stdexcept>
#include <utility>

#include "engine/ui/canvas.h"
#include "game/testing/headless_engine.h"

namespace Game01::Scripts::UI::Tests {

namespace {

// The callback keeps a reference to the journal and uses it whenever a screen is built, so the
// journal has to outlive the engine's use of the template.
template <class T>
void RegisterJournalTemplate(engine::Engine& engine, Journal& journal) {
    RegisterScreenTemplate<T>(engine, [&journal](T& screen, engine::GameObject&) { screen.journal = &journal; });
}

}  // namespace

// Members are initialised in the order the class declares them: the folder must exist before the
// engine is configured with its path, and the module and driver need the engine.
UiWorld::UiWorld()
    : assets("game-ui"),
      engine(game_testing::ConfigWithAssets(assets.path())),
      ui(engine.AddModule<engine::UiModule>(engine)),
      driver(engine, ui) {
    MasterUI::RegisterTemplate(engine);
    RegisterJournalTemplate<HudScreen>(engine, journal);
    RegisterJournalTemplate<CollectionScreen>(engine, journal);
    RegisterJournalTemplate<ShopScreen>(engine, journal);
    RegisterJournalTemplate<RatingScreen>(engine, journal);
    RegisterJournalTemplate<OfferScreen>(engine, journal);
    RegisterJournalTemplate<LockOfferScreen>(engine, journal);
}

UiWorld::~UiWorld() = default;

void UiWorld::AddScreenAsset(const std::string& file, const std::string& name, const std::string& className, bool modal,
                             int priority) const {
    const nlohmann::json document{{"name", name}, {"class", className}, {"modal", modal}, {"priority", priority}};
    assets.Write("UI/" + file + ".json", document.dump());
}

MasterUI& UiWorld::CreateRegistry(std::vector<ScreenTemplate> givenScreens) {
    // An empty list means the template route, so a registry built by hand always has at least one
    // given screen.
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
    // A misspelt name stops the test with a message instead of dereferencing null.
    if (found == nullptr) throw std::runtime_error("no screen named " + name);
    return found->gameObject();
}

ScreenUI& UiWorld::Screen(const std::string& name) const { return *ScreenObject(name).GetComponent<ScreenUI>(); }

void UiWorld::Run(double seconds) { game_testing::StepFrames(engine, seconds, 1.0 / 60.0); }

std::vector<std::string> UiWorld::ScreenEvents() const { return game_testing::ScreenEventTexts(timeline); }

}  // namespace Game01::Scripts::UI::Tests
