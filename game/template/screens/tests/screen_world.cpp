/*
 * Builds a headless engine on a temporary assets folder and steps it frame by frame, so that a
 * test can follow screens from their asset files to the end of their transitions. A test writes
 * assets with AddScreen, hands the returned paths to CreateManager, steps with Run or RunUntil,
 * and then reads the journal, the timeline or the manager's screens. Showing and Children go
 * through the manager pointer, so CreateManager has to come before them.
 */
#include "game/template/screens/tests/screen_world.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/kernel/game_object.h"
#include "engine/kernel/routine.h"
#include "engine/kernel/transform.h"
#include "engine/resources/resources.h"
#include "game/template/screens/simple_popup.h"
#include "game/testing/headless_engine.h"

namespace ScreenMgr::Tests {

namespace {

// The callback is taken by value, so the coroutine keeps its own copy through the wait, after the
// caller's has gone.
engine::Routine WaitThen(double seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime{seconds};
    then();
}

std::string ShippedAsset(const std::string& name) {
    // Reads from the default root, not the test's temporary folder.
    std::ifstream file(engine::Resources::DefaultRoot() / name, std::ios::binary);
    if (!file) throw std::runtime_error("no shipped asset " + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

void JournalScreen::Note(const std::string& what) const {
    if (journal != nullptr) journal->push_back(gameObject().name() + "." + what);
}

void JournalScreen::OnShow() {
    // Noted before the throw, so a failed show still leaves its journal line.
    Note("OnShow");
    if (throwOnShow) throw std::runtime_error("a screen that cannot show");
}

void JournalScreen::EndTransition(bool in, float seconds) {
    const auto end = [self = engine::MakeHandle(*this), in] {
        JournalScreen* screen = self.get();
        if (screen == nullptr) return;
        screen->Note(in ? "in" : "out");
        // The qualified calls bypass the overrides, which would lead back into EndTransition and
        // never end the transition.
        if (in)
            screen->BaseScreen::OnAnimationIn();
        else
            screen->BaseScreen::OnAnimationOut();
    };
    // With no time to wait, the end runs inside this call, before any frame passes.
    if (seconds <= 0.0f)
        end();
    else
        StartRoutine(WaitThen(seconds, end));
}

ScreenWorld::ScreenWorld()
    : assets("template-screens"),
      engine(game_testing::ConfigWithAssets(assets.path())),
      ui(engine.AddModule<engine::UiModule>(engine)),
      driver(engine, ui) {
    assets.Write("template/PopupAnimator.json", ShippedAsset("template/PopupAnimator.json"));
    assets.Write("template/Resources/Popups/SimplePopup.json", ShippedAsset("template/Resources/Popups/SimplePopup.json"));
    RegisterShellScreens(engine);
    const auto journaled = [this](JournalScreen& screen, engine::GameObject&) {
        // The durations are read when this callback runs, so a later change to the fixture's
        // values does not reach screens already set up.
        screen.journal = &journal;
        screen.inSeconds = inSeconds;
        screen.outSeconds = outSeconds;
    };
    ScreenClasses::Of(engine).Register<JournalScreen>(journaled);
    ScreenClasses::Of(engine).Register<DerivedScreen>(journaled);
}

ScreenWorld::~ScreenWorld() = default;

std::string ScreenWorld::AddScreen(const std::string& key, const std::string& className, const nlohmann::json& members) const {
    nlohmann::json document = members;
    // Set after the copy, so className replaces any "class" entry in members.
    document["class"] = className;
    assets.Write("template/Resources/Screens/" + key + ".json", document.dump());
    return "Assets/template/Resources/Screens/" + key + ".json";
}

ScreenManager& ScreenWorld::CreateManager(std::vector<std::string> paths, std::string defaultScreen) {
    ScreenManager::Settings settings;
    for (std::string& path : paths) settings.allScreens.emplace_back(std::move(path));
    settings.allScreens.emplace_back(std::string(SimplePopup::kAssetPath));
    settings.defaultScreen = std::move(defaultScreen);
    manager = &ScreenManager::Create(engine, std::move(settings));
    return *manager;
}

void ScreenWorld::Run(double seconds) { game_testing::StepFrames(engine, seconds, 1.0 / 60.0); }

bool ScreenWorld::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no frame; the
    // test after the loop covers the last frame stepped.
    for (double waited = 0.0; waited < seconds; waited += 1.0 / 60.0) {
        if (condition()) return true;
        engine.StepSeconds(1.0 / 60.0);
    }
    return condition();
}

std::vector<std::string> ScreenWorld::ScreenEvents() const { return game_testing::ScreenEventTexts(timeline); }

std::vector<std::string> ScreenWorld::Showing() const {
    std::vector<std::string> names;
    for (const BaseScreen* screen : manager->showingScreens()) names.push_back(screen->gameObject().name());
    return names;
}

std::vector<std::string> ScreenWorld::Children() const {
    std::vector<std::string> names;
    for (const engine::Transform* child : manager->transform().children())
        if (!child->gameObject().IsDestroyPending()) names.push_back(child->gameObject().name());
    return names;
}

}  // namespace ScreenMgr::Tests
