#pragma once
// The template shell's screen manager. It knows its screens as assets in the template shell's
// resources folder (screen_asset.h), keyed by file name; every Show creates a fresh instance of
// the key's screen under the manager, and every hide destroys the instance after its
// out-transition. Shows and hides are steps in a queue, run one at a time on a later frame, each
// as a routine that may wait for the transitions of other screens.
//
//   ScreenManager* screens = ScreenManager::Instance.get();
//   BaseScreen* lobby = screens->Show("LobbyScreen");          // created now, shown when its step runs
//   screens->Show<GameWinScreen>();                            // by class: the first key of that class
//   screens->Hide("LoadingIngameScreen");                      // the showing screen of that key
//   lobby->HideScreen();                                       // a screen hides itself
//
// Errors (a key or class the manager does not know, a template that is not found) are error
// lines with the texts below, and nothing is created or queued.
//
// Every shown and hidden screen is written to the engine's timeline as a "screen" event
// (what: "shown" or "hidden", with "shell": "template").

#include <any>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event.h"
#include "game/template/screens/base_screen.h"
#include "game/template/screens/object_path.h"
#include "game/template/screens/screen_asset.h"
#include "game/template/screens/tasks.h"

namespace ScreenMgr {

class ScreenManager final : public engine::Component {
public:
    // What the editor gives a manager.
    struct Settings {
        // The screen templates; the key of each is its file name without extension.
        std::vector<ObjectResourcesLoader<BaseScreen>> allScreens;
        // The screen shown when the manager starts; none when empty.
        std::string defaultScreen;
        // Keep the manager across scene loads.
        bool keepAcrossLoads = false;
    };

    // The manager in use; cleared when it is destroyed.
    static inline engine::Handle<ScreenManager> Instance;
    // Raised after a screen is shown, and after it starts hiding; shared by every manager.
    static inline engine::UiEvent<BaseScreen&> onScreenShow;
    static inline engine::UiEvent<BaseScreen&> onScreenHide;

    // Sort order of the canvas a manager made by Create draws on: above the game's screens (10),
    // below the toast (100) and the loading screen (200).
    static constexpr int kCanvasSortOrder = 20;

    ScreenManager(engine::GameObject& owner, Settings settings);
    // A manager on a new full-window canvas object named `name` (drawn by the desktop program,
    // taking mouse and touch like the game's screens), under `parent` or at the root.
    static ScreenManager& Create(engine::Engine& engine, Settings settings, std::string name = "ScreenManager",
                                 engine::Transform* parent = nullptr);

    // The start of the manager: takes Instance (or, when there is one, destroys its own object),
    // removes screens placed below it, builds the key list and shows the default screen. A Show
    // or class lookup before it (in the scene builder that made the manager, whose creation hooks
    // run when the builder ends) starts the manager first.
    void Awake() override;
    // The queue runner.
    void Update() override;
    void OnDestroy() override;

    // --- showing ---
    // Creates the screen of key `screenName` now (inactive) and queues its show steps. Null, with
    // an error line, when the key is unknown or empty or its template is not found.
    BaseScreen* Show(std::string_view screenName, std::any data = {});
    BaseScreen* Show(const ScreenType& type, std::any data = {});
    template <class T>
    T* Show(std::any data = {});
    void ShowScreen(std::string_view screenName) { Show(screenName); }
    void ShowDefault();

    // --- hiding ---
    // Queues the hide steps of that instance; they do nothing unless it is showing by then.
    void Hide(BaseScreen* screen);
    // Queues the hide of the first screen of that key showing when the step runs.
    void Hide(std::string_view screenName);
    void Hide(const ScreenType& type);
    template <class T>
    void Hide();
    void HideCurrent();
    void HideAll();

    // --- state ---
    bool IsShowingScreen(std::string_view screenName, BaseScreen** screen = nullptr) const;
    bool IsShowingScreen(const ScreenType& type, BaseScreen** screen = nullptr) const;
    template <class T>
    bool IsShowingScreen(T** screen = nullptr) const;
    // The first showing screen whose object name is `screenName`, or null.
    BaseScreen* GetScreenByName(std::string_view screenName) const;
    // The key of the first known screen whose class is `type` or derives from it; nothing, with
    // an error line, for BaseScreen itself or when no known screen is of that class.
    std::optional<std::string> GetScreenByType(const ScreenType& type) const;
    // Reorders the showing screens' siblings by SortingOrder, ascending from back to front.
    void SortScreens();

    // The top showing screen (last in sibling order whose IsShowing is true), or null.
    BaseScreen* Current() const;
    // The canvas on the manager's object, else the nearest one above it.
    engine::Canvas* Canvas() const;
    // The screens shown and not yet hidden, in the order they were shown.
    std::vector<BaseScreen*> showingScreens() const;
    // Steps waiting, and whether one is being run.
    std::size_t pendingSteps() const { return pending_.size(); }
    bool isRunningStep() const { return runningTask_ != nullptr && runningTask_->Running(); }
    const Settings& settings() const { return settings_; }

private:
    struct KnownScreen {
        std::string key;
        ObjectResourcesLoader<BaseScreen> loader;
    };

    void StartOnce();
    // GetScreenByType of a started manager.
    std::optional<std::string> KeyOfType(const ScreenType& type);
    void Initial();
    const KnownScreen* FindKnown(std::string_view key) const;
    KnownScreen* FindKnown(std::string_view key);
    // Whether that very instance is among the showing screens.
    bool IsListed(const BaseScreen* screen) const;
    void Enqueue(engine::Routine step);
    void Record(const BaseScreen& screen, std::string_view what) const;

    engine::Routine ShowSteps(engine::Handle<BaseScreen> screen);
    engine::Routine HideSteps(engine::Handle<BaseScreen> screen);
    engine::Routine HideByName(std::string name);

    Settings settings_;
    // In registration order; a later loader with the same key replaces the earlier one in place.
    std::vector<KnownScreen> screensDict_;
    std::vector<engine::Handle<BaseScreen>> showingScreens_;
    std::deque<engine::Routine> pending_;
    std::unique_ptr<Tasks::Task> runningTask_;
    // The queue's own runner, on the manager's object: it lives exactly as long as the manager.
    engine::Handle<Tasks::TaskManager> runner_;
    bool started_ = false;
};

// The settings a manager reads from a JSON asset (assets/<name>.json):
//   { "defaultScreen": "LobbyScreen", "keepAcrossLoads": false,
//     "allScreens": [ { "objectPath": "Assets/template/Resources/Screens/LobbyScreen.json",
//                       "objectType": "MainGame.UI.LobbyScreen", "objectGuid": "..." } ] }
// "objectType" and "objectGuid" may be left out; an entry without "objectType" takes the class
// its asset names. Nothing, with an error line, when the asset is missing or fails its checks.
std::optional<ScreenManager::Settings> LoadScreenManagerSettings(engine::Engine& engine, std::string_view assetName);

// --- templates ---

template <class T>
T* ScreenManager::Show(std::any data) {
    const std::optional<std::string> key = KeyOfType(ScreenTypeOf<T>());
    if (!key) return nullptr;
    return dynamic_cast<T*>(Show(*key, std::move(data)));
}

template <class T>
void ScreenManager::Hide() {
    Hide(ScreenTypeOf<T>());
}

template <class T>
bool ScreenManager::IsShowingScreen(T** screen) const {
    BaseScreen* found = nullptr;
    const bool showing = IsShowingScreen(ScreenTypeOf<T>(), &found);
    if (screen != nullptr) *screen = dynamic_cast<T*>(found);
    return showing;
}

template <class T>
void BaseScreen::HideScreen() {
    if (ScreenManager* manager = ManagerFor("HideScreen")) manager->Hide<T>();
}

template <class T>
T* BaseScreen::ShowScreen(std::any data) {
    ScreenManager* manager = ManagerFor("ShowScreen");
    return manager != nullptr ? manager->Show<T>(std::move(data)) : nullptr;
}

template <class T>
bool BaseScreen::IsShowingScreen(T** screen) const {
    ScreenManager* manager = ManagerFor("IsShowingScreen");
    return manager != nullptr && manager->IsShowingScreen<T>(screen);
}

}  // namespace ScreenMgr
