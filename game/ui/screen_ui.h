#pragma once
// The base of every game screen. The screen registry (MasterUI) creates one instance of each
// screen, keeps it inactive until shown, and calls OnShow on every show and OnHide when it hides
// the screen; a screen closes itself with HideScreen.
//
// A screen class derives from ScreenUIOf (below), which gives it its class record:
//
//   class RatingUI final : public ScreenUIOf<RatingUI, "RatingUI"> {
//   public:
//       using ScreenUIOf::ScreenUIOf;
//       void OnShow() override {
//           ScreenUI::OnShow();   // the open animation and background fade
//           ...
//       }
//   };
//
// and registers the template that builds it (screen_template.h).

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/animation/animator.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/screen_class.h"

namespace Game01::Scripts::UI {

class MasterUI;

class ScreenUI : public engine::Component {
public:
    // How long the background takes to fade in on every show.
    static constexpr float kBackgroundFadeSeconds = 0.5f;

    explicit ScreenUI(engine::GameObject& owner) : engine::Component(owner) {}

    // The registry that created this screen; set at creation.
    engine::Handle<MasterUI> Controller;
    // A modal screen opens on top of the current main screen instead of replacing it.
    bool IsModal = false;
    // Orders the screens within the modal and within the non-modal group.
    std::int32_t priority = 0;
    // When set, its state "Open" plays from the start on every show.
    engine::Handle<engine::Animator> popupAnimator;
    // When set, its alpha fades from 0 to 1 on every show.
    engine::Handle<engine::CanvasGroup> bg;

    virtual const ScreenClass& screenClass() const = 0;

    // Called once by the registry after every screen is registered. Empty.
    virtual void Init() {}
    // Called on every show, after the screen is active: the open animation and background fade.
    virtual void OnShow();
    // Called when the registry or HideScreen hides the screen. Empty.
    virtual void OnHide() {}
    // What close buttons call: deactivates the screen, runs OnHide and lets the registry know
    // whether a modal screen is still open. The registry's current main screen does not change.
    virtual void HideScreen();
    // Shows the screen of that class name through the registry; for buttons wired by data.
    virtual void ShowScreenByName(std::string_view scr);

private:
    engine::Tween bgFade_;
};

// Writes a "screen" event (what: "shown" or "hidden") on the engine's timeline.
void RecordScreenEvent(const ScreenUI& screen, std::string_view what);

// The base a screen class derives from: Self is the class, Name its short class name, Parent
// the screen class it extends.
template <class Self, ScreenClassName Name, class Parent = ScreenUI>
class ScreenUIOf : public Parent {
public:
    static_assert(std::is_base_of_v<ScreenUI, Parent>, "a screen class extends ScreenUI or another screen class");
    using ParentScreen = Parent;
    static constexpr auto kScreenClassName = Name;

    using Parent::Parent;

    const ScreenClass& screenClass() const override { return ScreenClassOf<Self>(); }
};

}  // namespace Game01::Scripts::UI
