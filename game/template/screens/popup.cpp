/*
 * Plays a dialog's open and close transitions on its window child, then hands over to the base
 * screen's handler once a real-time wait has passed. OnPopupCreated reads the clip lengths first,
 * because the same lengths set both the scale tween and the wait. Animator, tween and wait run
 * side by side, and only the wait triggers the base handler, so a window without an animator, or
 * no window at all, still gets through its transition.
 */
#include "game/template/screens/popup.h"

#include <string>
#include <utility>

#include "engine/animation/animator_controller.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/routine.h"
#include "engine/kernel/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/image.h"
#include "game/ui/ui_layout.h"

namespace ScreenMgr {

namespace {

// Both parameters are taken by value: the coroutine outlives the call that starts it, so its frame
// has to own the callback.
engine::Routine WaitThen(float seconds, std::function<void()> onComplete) {
    co_await engine::WaitForSecondsRealtime{seconds};
    if (onComplete) onComplete();
}

}  // namespace

Popup::Popup(engine::GameObject& owner) : ScreenOf(owner) { isPopup = true; }

engine::Transform* Popup::Window() const {
    // Index 1 is the window because BuildPopupFrame adds the background first; swapping the two
    // there would animate the background.
    const engine::Transform& self = transform();
    return self.childCount() > 1 ? &self.GetChild(1) : nullptr;
}

void Popup::OnPopupCreated() {
    engine::Transform* window = Window();
    engine::Animator* found = window != nullptr ? window->gameObject().GetComponent<engine::Animator>() : nullptr;
    animator = found != nullptr ? engine::MakeHandle(*found) : engine::Handle<engine::Animator>();
    const engine::AnimatorController* controller = found != nullptr ? found->controller() : nullptr;
    if (controller == nullptr) return;
    // When several states use a clip of the same name, the last one read sets the time; a name
    // that never turns up leaves its time as it was.
    for (const engine::AnimatorLayer& layer : controller->layers)
        for (const engine::AnimatorState& state : layer.states)
            for (const engine::MotionChild& child : state.motion.children) {
                if (child.clip.name == "PopupClose") closeTime = child.clip.length;
                if (child.clip.name == "PopupOpen") openTime = child.clip.length;
            }
}

void Popup::PlayWindow(std::string_view state, float endScale, float seconds) {
    engine::Animator* windowAnimator = animator.get();
    if (windowAnimator == nullptr)
        engine::log::Error("Popup '" + gameObject().name() + "': its window has no animator to play '" + std::string(state) +
                           "'; the transition only waits");
    else
        windowAnimator->Play(state, -1, 0.0f);
    // The window's scale follows the clip: 0 to 1 while opening, back to 0 while closing.
    engine::Transform* window = Window();
    if (window == nullptr) return;
    // A close may begin while the opening tween still runs, and two tweens would then write the
    // same scale.
    windowTween_.Kill();
    windowTween_ = engine::TweenModule::Of(engine())
                       .ScaleTo(*window, endScale, seconds)
                       .SetEase(endScale > 0.0f ? engine::Ease::OutBack : engine::Ease::InBack)
                       .SetClock(engine::TweenClock::Real);
}

void Popup::OnAnimationIn() {
    if (engine::Transform* window = Window()) window->SetLocalScale(engine::Vector3::Zero());
    PlayWindow("Open", 1.0f, openTime);
    // The handle covers a popup destroyed during the wait. The call names BaseScreen because a
    // plain virtual call would land in this override again and restart the opening.
    RunPopup(openTime, [self = engine::MakeHandle(*this)] {
        if (Popup* popup = self.get()) popup->BaseScreen::OnAnimationIn();
    });
}

void Popup::OnAnimationOut() {
    PlayWindow("Close", 0.0f, closeTime);
    RunPopup(closeTime, [self = engine::MakeHandle(*this)] {
        if (Popup* popup = self.get()) popup->BaseScreen::OnAnimationOut();
    });
}

void Popup::RunPopup(float waitTime, std::function<void()> onComplete) {
    StartRoutine(WaitThen(waitTime, std::move(onComplete)));
}

engine::GameObject& BuildPopupFrame(engine::GameObject& root, engine::Vector2 size) {
    engine::Engine& world = root.engine();
    engine::GameObject& background = world.CreateGameObject("Background", &root.transform());
    Game01::Scripts::UI::StretchToParent(background);
    background.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});

    engine::GameObject& window = world.CreateGameObject("Window", &root.transform());
    Game01::Scripts::UI::PlaceInParent(window, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    window.AddComponent<engine::Image>().SetColor({0.16f, 0.18f, 0.26f, 1.0f});
    engine::Animator& windowAnimator = window.AddComponent<engine::Animator>();
    windowAnimator.LoadController(Popup::kAnimatorAsset);
    return window;
}

}  // namespace ScreenMgr
