/*
 * Shows and hides screens through a queue: the public calls build a routine and append it, and
 * Update starts the next one when no step is running. Show creates the screen object at once, but
 * the screen enters showingScreens_ only when its queued step gets that far. Steps hold screens by
 * handle and fetch them again after waiting, since a screen may be destroyed in between. Sibling
 * order below the manager decides which screen is current, and SortScreens adjusts that order to
 * the sorting orders.
 */
#include "game/template/screens/screen_manager.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/json/checked_json.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/guarded_call.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline.h"
#include "engine/kernel/transform.h"
#include "game/ui/ui_layout.h"

namespace ScreenMgr {

ScreenManager::ScreenManager(engine::GameObject& owner, Settings settings)
    : engine::Component(owner), settings_(std::move(settings)) {}

ScreenManager& ScreenManager::Create(engine::Engine& engine, Settings settings, std::string name, engine::Transform* parent) {
    engine::GameObject& root = engine.CreateGameObject(std::move(name), parent);
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortOrder(kCanvasSortOrder);
    canvas.SetScaler(Game01::Scripts::UI::kScreenScaler);
    Game01::Scripts::UI::StretchToParent(root);
    // The manager is added after the canvas and the stretch, so the screens it shows from its
    // start on already have a laid-out parent.
    return root.AddComponent<ScreenManager>(std::move(settings));
}

void ScreenManager::Awake() { StartOnce(); }

// Runs from Awake, but also from Show and KeyOfType, so a call that comes before Awake still finds
// the screen list filled. The flag must be set before Initial: that shows the default screen, and
// Show calls StartOnce again.
void ScreenManager::StartOnce() {
    if (started_) return;
    started_ = true;
    if (Instance.get() == nullptr) {
        Instance = engine::MakeHandle(*this);
        if (settings_.keepAcrossLoads) engine().DontDestroyOnLoad(gameObject());
    } else {
        engine().Destroy(gameObject());
    }
    runner_ = engine::MakeHandle(gameObject().AddComponent<Tasks::TaskManager>());
    Initial();
}

void ScreenManager::Initial() {
    // Screens placed below the manager by hand are not the manager's: every screen it shows is a
    // fresh instance of its template.
    for (BaseScreen* placed : gameObject().GetComponentsInChildren<BaseScreen>(true)) engine().Destroy(placed->gameObject());

    screensDict_.clear();
    const ScreenClasses& classes = ScreenClasses::Of(engine());
    for (const ObjectResourcesLoader<BaseScreen>& loader : settings_.allScreens) {
        // The key is the bare file name: "Assets/template/Resources/Popups/SimplePopup.json" gives
        // "SimplePopup". An empty path yields an empty key, not a missing one, hence the extra
        // test.
        const std::optional<std::string> key = loader.GetFileName(false);
        if (!key || key->empty() || !loader.ResourcesPath()) {
            engine::log::Error("[ScreenManager] The screen path " + engine::log::Quoted(loader.objectPath) +
                               " needs a folder, a Resources folder and an extension; it is left out");
            continue;
        }
        KnownScreen known{*key, loader};
        // Without a class name in the settings, the asset is loaded just to learn it, so that
        // lookups by class work. The name has to be copied before UnloadObject, which destroys the
        // asset it is read from. If the load fails, the entry stays and can still be found by key.
        if (known.loader.objectType.empty()) {
            if (const ScreenAsset* asset = known.loader.LoadObjectFromResources(engine()))
                known.loader.objectType = asset->className;
            known.loader.UnloadObject();
        } else if (known.loader.ObjectType(classes) == nullptr) {
            engine::log::Warning("[ScreenManager] Screen " + *key + ": no screen class is named " +
                                 engine::log::Quoted(known.loader.objectType) + "; it cannot be found by class");
        }
        // A repeated key replaces the earlier entry in place. Position matters, because
        // GetScreenByType returns the first match.
        if (KnownScreen* existing = FindKnown(*key))
            *existing = std::move(known);
        else
            screensDict_.push_back(std::move(known));
    }
    ShowDefault();
}

void ScreenManager::OnDestroy() {
    // Only the manager in use clears the handle; the end of a surplus one must not unset the
    // manager that stays.
    if (Instance.get() == this) Instance.Reset();
}

const ScreenManager::KnownScreen* ScreenManager::FindKnown(std::string_view key) const {
    const auto it =
        std::find_if(screensDict_.begin(), screensDict_.end(), [&](const KnownScreen& known) { return known.key == key; });
    return it == screensDict_.end() ? nullptr : &*it;
}

// Called on a non-const manager, so the entry was not const to begin with and the cast only
// restores that.
ScreenManager::KnownScreen* ScreenManager::FindKnown(std::string_view key) {
    return const_cast<KnownScreen*>(std::as_const(*this).FindKnown(key));
}

// --- showing ---

BaseScreen* ScreenManager::Show(std::string_view screenName, std::any data) {
    StartOnce();
    KnownScreen* known = FindKnown(screenName);
    if (known == nullptr) {
        engine::log::Error("[ScreenManager] Could Not Find Screen With Key " + std::string(screenName));
        return nullptr;
    }
    if (screenName.empty()) return nullptr;
    // The asset is read again for each show. The pointer leads into the loader's own storage and
    // holds only until its next load or unload.
    const ScreenAsset* asset = known->loader.LoadObjectFromResources(engine());
    if (asset == nullptr) return nullptr;  // the loader has said why
    engine::GameObject* object = engine().Instantiate(asset->className, &transform());
    if (object == nullptr) return nullptr;  // the engine has said why
    BaseScreen* screen = object->GetComponent<BaseScreen>();
    if (screen == nullptr) {
        engine::log::Error("[ScreenManager] The template of " + asset->className + " builds no screen");
        object->SetActive(false);
        engine().Destroy(*object);
        return nullptr;
    }
    // ApplyTo has to come before Initialize, because setting the sorting order there counts on the
    // screen having no manager yet.
    asset->ApplyTo(*screen);
    screen->transitionData = std::move(data);
    object->transform().SetLocalScale(engine::Vector3::One());
    Game01::Scripts::UI::StretchToParent(*object);
    object->SetActive(false);
    // The object's name is the screen's key from here on: GetScreenByName compares against it, so
    // renaming the object would hide the screen from lookups by name.
    object->SetName(std::string(screenName));
    screen->Initialize(*this);
    // The caller gets the screen back before it is shown; the steps ahead of it in the queue run
    // first.
    Enqueue(ShowSteps(engine::MakeHandle(*screen)));
    return screen;
}

BaseScreen* ScreenManager::Show(const ScreenType& type, std::any data) {
    const std::optional<std::string> key = KeyOfType(type);
    return key ? Show(*key, std::move(data)) : nullptr;
}

void ScreenManager::ShowDefault() {
    if (!settings_.defaultScreen.empty()) Show(settings_.defaultScreen);
}

// --- hiding ---

void ScreenManager::Hide(BaseScreen* screen) {
    // A null screen still queues a step, which ends at its first check because an empty handle is
    // never listed.
    Enqueue(HideSteps(screen != nullptr ? engine::MakeHandle(*screen) : engine::Handle<BaseScreen>()));
}

// The step runs after this call has returned, so it needs its own copy of the name; the caller's
// view may be gone by then.
void ScreenManager::Hide(std::string_view screenName) { Enqueue(HideByName(std::string(screenName))); }

void ScreenManager::Hide(const ScreenType& type) {
    if (const std::optional<std::string> key = KeyOfType(type)) Hide(std::string_view(*key));
}

// The current screen is picked now, not when the step runs. Two calls in one frame therefore pick
// the same screen, and the second step finds it no longer listed and does nothing.
void ScreenManager::HideCurrent() { Hide(Current()); }

void ScreenManager::HideAll() {
    // Only screens already listed are hidden; one whose show still waits in the queue will appear
    // afterwards.
    for (BaseScreen* screen : showingScreens()) Hide(screen);
}

// --- the queue ---

void ScreenManager::Enqueue(engine::Routine step) { pending_.push_back(std::move(step)); }

void ScreenManager::Update() {
    // At most one step starts per update, in the order of the calls. Later steps rely on this, as
    // they read the list the earlier ones left.
    if (pending_.empty() || isRunningStep()) return;
    if (runner_.get() == nullptr) runner_ = engine::MakeHandle(gameObject().AddComponent<Tasks::TaskManager>());
    engine::Routine step = std::move(pending_.front());
    pending_.pop_front();
    runningTask_ = std::make_unique<Tasks::Task>(std::move(step), true, *runner_.get());
}

bool ScreenManager::IsListed(const BaseScreen* screen) const {
    // Without the null test, a null screen would match an entry whose screen has been destroyed,
    // since that handle gives null as well.
    return screen != nullptr && std::any_of(showingScreens_.begin(), showingScreens_.end(),
                                            [&](const engine::Handle<BaseScreen>& shown) { return shown.get() == screen; });
}

// Makes way for the new screen first, then lists and activates it. The step ends quietly if the
// screen is destroyed during one of the waits.
engine::Routine ScreenManager::ShowSteps(engine::Handle<BaseScreen> handle) {
    BaseScreen* screen = handle.get();
    if (screen == nullptr) co_return;

    // A screen of the same key that is not a popup makes way: out-transition, then destroyed.
    if (BaseScreen* older = GetScreenByName(screen->gameObject().name());
        older != nullptr && older != screen && !older->isPopup) {
        const engine::Handle<BaseScreen> olderHandle = engine::MakeHandle(*older);
        // Awaited directly: a hide put in the queue would start only after this step had ended.
        // HideSteps returns right after DeActiveScreen, so the out-transition needs the loop
        // below.
        co_await HideSteps(olderHandle);
        for (BaseScreen* o = olderHandle.get(); o != nullptr && o->IsTransitioningOut(); o = olderHandle.get())
            co_await engine::NextFrame{};
        // Its destruction happens at the end of the frame its transition ended in.
        co_await engine::NextFrame{};
    }
    for (BaseScreen* s = handle.get(); s != nullptr && s->IsTransitioning(); s = handle.get()) co_await engine::NextFrame{};
    if ((screen = handle.get()) == nullptr) co_return;

    // The current screen has left the list when HideSteps returns, so the check for running
    // transitions below no longer counts it.
    if (screen->hideCurrent)
        if (BaseScreen* current = Current()) co_await HideSteps(engine::MakeHandle(*current));

    // The new screen is not listed yet and so does not wait for itself. Polling once per real
    // second means the show can come up to about a second after the last transition ends.
    if (BaseScreen* s = handle.get(); s != nullptr && s->showAfterBeforeScreensDone) {
        const auto anyTransitioning = [this] {
            const std::vector<BaseScreen*> shown = showingScreens();
            return std::any_of(shown.begin(), shown.end(), [](const BaseScreen* other) { return other->IsTransitioning(); });
        };
        while (anyTransitioning()) co_await engine::WaitForSecondsRealtime{1.0};
    }
    if ((screen = handle.get()) == nullptr) co_return;

    // Listed before it is activated, so code that ActiveScreen runs already finds the screen among
    // the showing ones.
    showingScreens_.push_back(handle);
    engine::Guarded(*screen, "ActiveScreen", [&] { screen->ActiveScreen(); });
    SortScreens();
    Record(*screen, "shown");
    onScreenShow.Invoke(*screen);
}

engine::Routine ScreenManager::HideSteps(engine::Handle<BaseScreen> handle) {
    // That very instance: another screen of the same name is not this one.
    if (!IsListed(handle.get())) co_return;
    for (BaseScreen* s = handle.get(); s != nullptr && s->IsTransitioning(); s = handle.get()) co_await engine::NextFrame{};
    BaseScreen* screen = handle.get();
    // Checked a second time because the screen may have been destroyed or taken off the list while
    // its transition was finishing.
    if (!IsListed(screen)) co_return;

    // Taken off the list before DeActiveScreen, so code run from there no longer finds it, and
    // another queued hide of the same screen ends at the first check.
    std::erase_if(showingScreens_, [&](const engine::Handle<BaseScreen>& shown) { return shown.get() == screen; });
    engine::Guarded(*screen, "DeActiveScreen", [&] { screen->DeActiveScreen(); });
    Record(*screen, "hidden");
    onScreenHide.Invoke(*screen);
}

engine::Routine ScreenManager::HideByName(std::string name) {
    // Resolved when the step runs, so that a screen whose show was queued before is found.
    if (BaseScreen* screen = GetScreenByName(name)) co_await HideSteps(engine::MakeHandle(*screen));
}

// --- state ---

std::vector<BaseScreen*> ScreenManager::showingScreens() const {
    std::vector<BaseScreen*> screens;
    // A screen destroyed without a hide leaves a dead handle in the list; it is skipped here, not
    // removed.
    for (const engine::Handle<BaseScreen>& shown : showingScreens_)
        if (BaseScreen* screen = shown.get()) screens.push_back(screen);
    return screens;
}

BaseScreen* ScreenManager::GetScreenByName(std::string_view screenName) const {
    // Several popups can share a key. The list is in order of showing, so the one shown longest is
    // found, and hiding by name closes that one first.
    for (BaseScreen* screen : showingScreens())
        if (screen->gameObject().name() == screenName) return screen;
    return nullptr;
}

bool ScreenManager::IsShowingScreen(std::string_view screenName, BaseScreen** screen) const {
    BaseScreen* found = GetScreenByName(screenName);
    if (screen != nullptr) *screen = found;
    return found != nullptr;
}

bool ScreenManager::IsShowingScreen(const ScreenType& type, BaseScreen** screen) const {
    // Cleared up front because the overload by name, which sets it otherwise, is not reached when
    // the class has no key.
    if (screen != nullptr) *screen = nullptr;
    const std::optional<std::string> key = GetScreenByType(type);
    return key && IsShowingScreen(*key, screen);
}

std::optional<std::string> ScreenManager::KeyOfType(const ScreenType& type) {
    // The screen list is empty until the manager has started, so a lookup before that would find
    // no class.
    StartOnce();
    return GetScreenByType(type);
}

std::optional<std::string> ScreenManager::GetScreenByType(const ScreenType& type) const {
    // Every screen class derives from BaseScreen, so asking for it would simply match the first
    // entry with a known class.
    if (type.type == ScreenTypeOf<BaseScreen>().type) {
        engine::log::Error("[ScreenManager] You Can't Get Screen With Type Of BaseScreen");
        return std::nullopt;
    }
    const ScreenClasses& classes = ScreenClasses::Of(engine());
    // Takes the first entry whose class is the wanted one or derives from it: asking for Popup
    // gives the first popup class in the list. Entries whose class is unknown are passed over.
    for (const KnownScreen& known : screensDict_)
        if (const ScreenType* held = known.loader.ObjectType(classes); held != nullptr && held->IsOrDerivesFrom(type))
            return known.key;
    engine::log::Error("[ScreenManager] Screen With Type Of " + std::string(type.shortName()) + " Could Not Found");
    return std::nullopt;
}

namespace {

std::vector<BaseScreen*> InSiblingOrder(std::vector<BaseScreen*> screens) {
    std::stable_sort(screens.begin(), screens.end(), [](const BaseScreen* a, const BaseScreen* b) {
        return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex();
    });
    return screens;
}

}  // namespace

BaseScreen* ScreenManager::Current() const {
    const std::vector<BaseScreen*> ordered = InSiblingOrder(showingScreens());
    // Goes from the last sibling backwards and takes the first one that is showing, so a later
    // sibling counts as being in front.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        if ((*it)->IsShowing()) return *it;
    return nullptr;
}

// A bubble sort done by moving siblings. With orders 5, 0, 3 on neighbouring siblings, the first
// pass moves the 5 past the 0 and then past the 3, giving 0, 3, 5. The comparison is strict, so
// screens of equal order keep their places.
void ScreenManager::SortScreens() {
    std::vector<BaseScreen*> ordered = showingScreens();
    const std::size_t count = ordered.size();
    for (std::size_t pass = 0; pass < count; ++pass) {
        for (std::size_t i = 0; i + 1 < count; ++i) {
            // The order is taken afresh before each comparison: a move changes it.
            ordered = InSiblingOrder(std::move(ordered));
            BaseScreen* lower = ordered[i];
            const BaseScreen* upper = ordered[i + 1];
            if (lower->IsShowing() && upper->SortingOrder() < lower->SortingOrder())
                lower->transform().SetSiblingIndex(lower->transform().GetSiblingIndex() + 1);
        }
    }
}

engine::Canvas* ScreenManager::Canvas() const { return gameObject().GetComponentInParent<engine::Canvas>(true); }

void ScreenManager::Record(const BaseScreen& screen, std::string_view what) const {
    engine().timeline().Record("screen", {{"event", what},
                                          {"name", screen.gameObject().name()},
                                          {"class", screen.screenType().shortName()},
                                          {"popup", screen.isPopup},
                                          {"shell", "template"}});
}

}  // namespace ScreenMgr
