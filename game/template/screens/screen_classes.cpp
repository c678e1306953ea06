/*
 * Keeps two name tables per engine: one of the classes that can be looked up, and one of those
 * that also have a template. Registering a class fills both, and its template calls PrepareRoot
 * before it adds the screen.
 */
#include "game/template/screens/screen_classes.h"

#include "engine/ui/canvas_group.h"
#include "game/template/screens/base_screen.h"
#include "game/ui/ui_layout.h"

namespace ScreenMgr {

ScreenClasses& ScreenClasses::Of(engine::Engine& engine) {
    if (ScreenClasses* classes = engine.GetModule<ScreenClasses>()) return *classes;
    ScreenClasses& classes = engine.AddModule<ScreenClasses>(engine);
    classes.Know(ScreenTypeOf<BaseScreen>());
    return classes;
}

const ScreenType* ScreenClasses::Find(std::string_view fullName) const {
    const auto it = types_.find(fullName);
    return it == types_.end() ? nullptr : it->second;
}

bool ScreenClasses::HasTemplate(std::string_view fullName) const { return built_.find(fullName) != built_.end(); }

void ScreenClasses::Know(const ScreenType& type) {
    // Walks up the chain of bases. emplace leaves an existing entry alone, so two classes that
    // share a base can both be registered.
    for (const ScreenType* t = &type; t != nullptr; t = t->base) types_.emplace(std::string(t->fullName), t);
}

void ScreenClasses::PrepareRoot(engine::GameObject& root) {
    Game01::Scripts::UI::StretchToParent(root);
    if (root.GetComponent<engine::CanvasGroup>() == nullptr) root.AddComponent<engine::CanvasGroup>();
}

}  // namespace ScreenMgr
