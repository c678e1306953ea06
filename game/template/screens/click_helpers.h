#pragma once
// Components that show and hide screens of the instance manager when their object is clicked,
// wired by data instead of code: first everything (hideAll) or the listed screens are hidden,
// then the listed screens are shown. ShowHideScreensByPath names screens by asset path (the key
// is the file name), ShowHideScreensOfType by class (the key is the first screen of that class).
// Keys or classes the manager does not know get its error lines.

#include <vector>

#include "engine/kernel/component.h"
#include "engine/ui/pointer_events.h"
#include "game/template/screens/base_screen.h"
#include "game/template/screens/object_path.h"

namespace ScreenMgr {

class ShowHideScreensByPath final : public engine::Component, public engine::IPointerClickHandler {
public:
    using engine::Component::Component;

    bool hideAll = false;
    std::vector<ObjectPathFromEditor<BaseScreen>> hideScreens;
    std::vector<ObjectPathFromEditor<BaseScreen>> showScreens;

    void OnPointerClick(const engine::PointerEventData& event) override;
};

class ShowHideScreensOfType final : public engine::Component, public engine::IPointerClickHandler {
public:
    using engine::Component::Component;

    bool hideAll = false;
    std::vector<TypeCatcher> hideScreens;
    std::vector<TypeCatcher> showScreens;

    void OnPointerClick(const engine::PointerEventData& event) override;
};

}  // namespace ScreenMgr
