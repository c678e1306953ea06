/*
 * Turns a click into hide and show requests on the shared screen manager, driven by lists set as
 * data. Both components run the same routine and differ only in how a list entry becomes a screen
 * key: one takes it from an asset path, the other looks up a class and asks the manager for a
 * screen of it. An entry that yields no key is skipped and the remaining ones are still handled.
 */
#include "game/template/screens/click_helpers.h"

#include <optional>
#include <string>

#include "engine/kernel/log.h"
#include "game/template/screens/screen_manager.h"

namespace ScreenMgr {

namespace {

ScreenManager* Manager(const engine::Component& helper) {
    ScreenManager* manager = ScreenManager::Instance.get();
    if (manager == nullptr)
        engine::log::Error("'" + helper.name() + "': a click shows and hides screens, but there is no screen manager");
    return manager;
}

// Needs no manager, since the path alone gives the key; a path without a file name is logged and
// yields nothing.
std::optional<std::string> KeyOf(const ObjectPathFromEditor<BaseScreen>& entry) {
    std::optional<std::string> key = entry.GetFileName(false);
    if (!key) engine::log::Error("[ScreenManager] The screen path " + engine::log::Quoted(entry.objectPath) + " names no file");
    return key;
}

// The key of the entry's class; nothing (with the manager's error line) when it has none.
std::optional<std::string> KeyOf(const ScreenManager& manager, const TypeCatcher& entry) {
    // The class name is resolved at click time among the screen classes of the manager's engine.
    const ScreenType* type = entry.Type(ScreenClasses::Of(manager.engine()));
    if (type == nullptr) {
        engine::log::Error("[ScreenManager] No screen class is named " + engine::log::Quoted(entry.typePath));
        return std::nullopt;
    }
    return manager.GetScreenByType(*type);
}

// Hides everything or the listed screens, then shows the listed ones; `keyOf` gives an entry's key.
template <class Entry, class KeyOf>
void HideThenShow(const engine::Component& helper, bool hideAll, const std::vector<Entry>& hideScreens,
                  const std::vector<Entry>& showScreens, KeyOf keyOf) {
    // Checked once up front, so a click without a manager gives one error line instead of one for
    // each entry.
    ScreenManager* manager = Manager(helper);
    if (manager == nullptr) return;
    // With hideAll the hide list is ignored. For hideScreens {A} and showScreens {B}, true
    // requests HideAll then Show B, false requests Hide A then Show B.
    if (hideAll) {
        manager->HideAll();
    } else {
        for (const Entry& entry : hideScreens)
            if (const std::optional<std::string> key = keyOf(*manager, entry)) manager->Hide(std::string_view(*key));
    }
    // Runs after all hides, so a screen named in both lists is asked to hide first and then to
    // show; shows are requested in list order.
    for (const Entry& entry : showScreens)
        if (const std::optional<std::string> key = keyOf(*manager, entry)) manager->Show(*key);
}

}  // namespace

// The lambda takes the manager only to fit the shared routine's call.
void ShowHideScreensByPath::OnPointerClick(const engine::PointerEventData& /*event*/) {
    HideThenShow(*this, hideAll, hideScreens, showScreens,
                 [](const ScreenManager&, const ObjectPathFromEditor<BaseScreen>& entry) { return KeyOf(entry); });
}

void ShowHideScreensOfType::OnPointerClick(const engine::PointerEventData& /*event*/) {
    HideThenShow(*this, hideAll, hideScreens, showScreens,
                 [](const ScreenManager& manager, const TypeCatcher& entry) { return KeyOf(manager, entry); });
}

}  // namespace ScreenMgr
