#pragma once
// The small demo pieces that come with the screen manager: a menu that shows a screen a while
// after it is enabled, an empty script, and the marker that tells an editor which screen classes
// a field takes (nothing reads it while the game runs).

#include "engine/kernel/component.h"
#include "engine/kernel/routine.h"
#include "game/template/screens/screen_type.h"

// Waits 5 s of game time after it is enabled, then shows the screen of `screenClass` with the
// data "Tutorial" through the manager in use.
class TestMenuScript final : public engine::Component {
public:
    static constexpr double kDelaySeconds = 5.0;

    using engine::Component::Component;

    // The class of the screen it shows; none: nothing is shown.
    const ScreenMgr::ScreenType* screenClass = nullptr;

    void OnEnable() override;
    // Starts a routine that only waits 2 s.
    void TestPopup();
    void LoadGame() {}

private:
    engine::Routine ShowLater();
};

class TestScript final : public engine::Component {
public:
    using engine::Component::Component;
};

// Names the screen class a field takes, for an editor.
struct TypeFilterAttribute {
    const ScreenMgr::ScreenType* type = nullptr;
};
