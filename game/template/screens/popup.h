#pragma once
// A screen that opens and closes like a dialog: its second child (index 1) is the window, with an
// animator whose states "Open" and "Close" play on each transition. The transitions last as long
// as the controller's clips "PopupOpen" and "PopupClose" (2 s each when it has no such clip),
// counted in real time; the window scales from 0 to 1 while it opens and back to 0 while it
// closes. A popup is not replaced by a new show of its key: several can show at once.
//
// BuildPopupFrame lays out the two children a popup template needs.

#include <functional>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/tween/tween_handle.h"
#include "game/template/screens/base_screen.h"

namespace ScreenMgr {

class Popup : public ScreenOf<Popup, "ScreenMgr.Popup"> {
public:
    // The controller a popup window's animator loads by default.
    static constexpr std::string_view kAnimatorAsset = "template/PopupAnimator";

    explicit Popup(engine::GameObject& owner);

    engine::Handle<engine::Animator> animator;
    float closeTime = 2.0f;
    float openTime = 2.0f;

    void Awake() override { OnPopupCreated(); }
    // The creation hook: takes the window's animator and the lengths of its clips.
    virtual void OnPopupCreated();

    void OnAnimationIn() override;
    void OnAnimationOut() override;

    // Waits `waitTime` seconds of real time, then calls `onComplete` when set.
    void RunPopup(float waitTime, std::function<void()> onComplete);

protected:
    // The second child, or null.
    engine::Transform* Window() const;

private:
    void PlayWindow(std::string_view state, float endScale, float seconds);

    engine::Tween windowTween_;
};

// Adds the two children of a popup below `root`: "Background", a dimmed full-screen image that
// takes the clicks meant for what lies under the popup, and "Window", an image of `size` in the
// middle with the popup's animator. Returns the window, to put the content in.
engine::GameObject& BuildPopupFrame(engine::GameObject& root, engine::Vector2 size);

}  // namespace ScreenMgr
