/*
 * Builds the screens from their templates once, then switches between them on request. Initial
 * merges and sorts the templates, CreateScreen builds and configures an object for each, and
 * Register enters it in the class lookup. Show looks a screen up there and passes it to ShowFound,
 * which swaps main screens and refreshes the modal flag and the cursor. Screens are held by
 * handle, so a destroyed one reads as null and has to be checked at each use.
 */
#include "game/ui/master_ui.h"

#include <algorithm>
#include <set>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/tween/tween_module.h"

namespace Game01::Scripts::UI {

namespace {

// The part of a log line that says where a template came from: asset "Shop" gives " (Shop.json)".
// The leading space lets callers append it directly to a quoted name.
std::string Origin(const ScreenTemplate& screenTemplate) {
    return screenTemplate.asset.empty() ? std::string(" (given in code)") : " (" + screenTemplate.asset + ".json)";
}

}  // namespace

MasterUI::MasterUI(engine::GameObject& owner, Layout layout) : Singleton<MasterUI>(owner), layout_(std::move(layout)) {}

void MasterUI::Initial() {
    Global = engine::MakeHandle(*this);
    _screenLookup.clear();

    // The given list first; a folder template it already holds is not taken twice.
    std::vector<ScreenTemplate> templates = layout_.screens;
    for (ScreenTemplate& folderTemplate : LoadScreenTemplates(engine().resources())) {
        // A template given in code has an empty asset, so it never matches here and a folder
        // template for the same class is still added beside it.
        const bool listed = std::any_of(templates.begin(), templates.end(), [&](const ScreenTemplate& t) {
            return !t.asset.empty() && t.asset == folderTemplate.asset;
        });
        if (!listed) templates.push_back(std::move(folderTemplate));
    }
    // Non-modal screens come first, then lower priority before higher: modal 0, main 5, main 1
    // becomes main 1, main 5, modal 0. Creation follows this order, so modal screens end up as
    // later siblings. The sort is stable, so on a tie the given list stays ahead of the folder.
    std::stable_sort(templates.begin(), templates.end(), [](const ScreenTemplate& a, const ScreenTemplate& b) {
        if (a.isModal != b.isModal) return !a.isModal;
        return a.priority < b.priority;
    });

    if (!layout_.screenParent && !templates.empty())
        engine::log::Warning("MasterUI: no screen parent is set; the screens are created at the root");
    std::set<std::string, std::less<>> names;
    for (const ScreenTemplate& screenTemplate : templates) {
        if (!names.insert(screenTemplate.name).second)
            engine::log::Warning("MasterUI: more than one screen is named '" + screenTemplate.name +
                                 "'; paths to them find the first");
        CreateScreen(screenTemplate);
    }
    // A separate pass, so that every screen is already registered when the first Init runs and an
    // Init can look up any other screen.
    for (const engine::Handle<ScreenUI>& screen : _screens)
        if (ScreenUI* created = screen.get()) created->Init();
}

void MasterUI::CreateScreen(const ScreenTemplate& screenTemplate) {
    if (!engine().HasTemplate(screenTemplate.className)) {
        engine::log::Error("MasterUI: screen '" + screenTemplate.name + "'" + Origin(screenTemplate) +
                           ": no template is registered for class '" + screenTemplate.className + "'; it is left out");
        return;
    }
    engine::GameObject* parent = layout_.screenParent.get();
    engine::GameObject* object = engine().Instantiate(screenTemplate.className, parent != nullptr ? &parent->transform() : nullptr);
    if (object == nullptr) return;  // the engine has said why
    ScreenUI* screen = object->GetComponent<ScreenUI>();
    if (screen == nullptr) {
        engine::log::Error("MasterUI: the template of class '" + screenTemplate.className + "'" + Origin(screenTemplate) +
                           " builds no screen; it is left out");
        object->SetActive(false);
        engine().Destroy(*object);
        return;
    }
    if (screen->screenClass().name != screenTemplate.className)
        engine::log::Warning("MasterUI: the template of class '" + screenTemplate.className + "' builds a '" +
                             std::string(screen->screenClass().name) + "'; it is registered as what it builds");
    object->SetName(screenTemplate.name);
    object->SetActive(false);
    // These fields are set before Init and before any show, so screen code can rely on them from
    // its first call.
    screen->Controller = engine::MakeHandle(*this);
    screen->IsModal = screenTemplate.isModal;
    screen->priority = screenTemplate.priority;
    _screens.push_back(engine::MakeHandle(*screen));
    Register(*screen);
}

// Climbs from the screen's own class through its bases. If A and B both derive from Base and A is
// created first, Base leads to A, while B is still found by its own class.
void MasterUI::Register(ScreenUI& screen) {
    // The first screen registered for a class keeps it; a later one of that class is still
    // created, but cannot be reached by that class.
    for (const ScreenClass* screenClass = &screen.screenClass(); screenClass != nullptr; screenClass = screenClass->base) {
        const bool taken = std::any_of(_screenLookup.begin(), _screenLookup.end(), [&](const Registration& entry) {
            return entry.screenClass->type == screenClass->type;
        });
        if (!taken) _screenLookup.push_back({screenClass, engine::MakeHandle(screen)});
    }
}

ScreenUI* MasterUI::FindByClass(const ScreenClass& screenClass) const {
    for (const Registration& entry : _screenLookup)
        if (entry.screenClass->type == screenClass.type) return entry.screen.get();
    return nullptr;
}

// Compares with the class names in the lookup, not with the object name taken from the template.
ScreenUI* MasterUI::FindByName(std::string_view screenName) const {
    for (const Registration& entry : _screenLookup)
        if (entry.screenClass->name == screenName) return entry.screen.get();
    return nullptr;
}

void MasterUI::Show(std::string_view screenName) {
    // The message is built in a lambda, so a successful show costs no string.
    ShowFound(FindByName(screenName), [&] { return "Show() - Screen name '" + std::string(screenName) + "' not found"; });
}

// The old main screen is switched off and told before the new one is switched on and told. With
// main A and modal M open, showing B hides A, leaves M active and makes B the main screen.
void MasterUI::ShowFound(ScreenUI* screen, const std::function<std::string()>& notFound) {
    if (screen == nullptr) {
        engine::log::Error(notFound());
        UpdateScreenStatus();
        return;
    }
    ScreenUI* const current = _activeScreen.get();
    // Showing the current main screen again hides nothing, but the event is still recorded and
    // OnShow runs again.
    if (!screen->IsModal && current != nullptr && current != screen) {
        current->gameObject().SetActive(false);
        RecordScreenEvent(*current, "hidden");
        current->OnHide();
    }
    if (screen != current) screen->gameObject().SetActive(true);
    // Set before OnShow, so a show started from inside OnShow already sees this screen as the
    // current one and hides it properly.
    if (!screen->IsModal) _activeScreen = engine::MakeHandle(*screen);
    RecordScreenEvent(*screen, "shown");
    screen->OnShow();
    UpdateScreenStatus();
}

void MasterUI::Update() { UpdateScreenStatus(); }

void MasterUI::UpdateScreenStatus() {
    // The flag has to be fresh before the cursor reads it on the next line.
    isShowDialog_ = CheckDialogOpen();
    cursor_.Follow(engine().GetModule<engine::InputModule>(), isShowDialog_);
}

bool MasterUI::CheckDialogOpen() const {
    return std::any_of(_screens.begin(), _screens.end(), [](const engine::Handle<ScreenUI>& handle) {
        const ScreenUI* screen = handle.get();
        // Tests the whole hierarchy, so a modal screen under an inactive parent does not count as
        // open.
        return screen != nullptr && screen->IsModal && screen->gameObject().activeInHierarchy();
    });
}

void MasterUI::Transit(std::function<void()> action) {
    engine::CanvasGroup* overlay = layout_.transition.get();
    if (overlay == nullptr) {
        engine::log::Warning("MasterUI: no transition overlay; the change happens without a fade");
        if (action) action();
        return;
    }
    // Alpha goes to 0 before the object is switched on, so an alpha left from earlier is never
    // displayed.
    overlay->SetAlpha(0.0f);
    overlay->gameObject().SetActive(true);
    // The tweens target the overlay, so they end quietly if it is ever destroyed.
    const engine::Handle<engine::CanvasGroup> handle = engine::MakeHandle(*overlay);
    engine::TweenModule::Of(engine())
        .FadeTo(*overlay, 1.0f, kTransitionHalfSeconds)
        .OnComplete([handle, action = std::move(action)] {
            if (action) action();
            // Read again after the action, which may have destroyed the overlay. The engine is
            // taken from the overlay as well, so neither callback needs the registry to be alive.
            engine::CanvasGroup* group = handle.get();
            if (group == nullptr) return;
            engine::TweenModule::Of(group->engine()).FadeTo(*group, 0.0f, kTransitionHalfSeconds).OnComplete([handle] {
                if (engine::CanvasGroup* ended = handle.get()) ended->gameObject().SetActive(false);
            });
        });
}

}  // namespace Game01::Scripts::UI
