/*
 * Animates screens in and out with animator states or tweens, and ends each transition by calling
 * the BaseScreen version of OnAnimationIn or OnAnimationOut. The overrides start the motion, and
 * the base call follows later from a routine or a tween's completion callback; a TweenedScreen
 * with no canvas group ends its out-transition at once. Callbacks that run later hold a handle to
 * the screen and do nothing when it is gone.
 */
#include "game/template/screens/transition_screens.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "engine/tween/tween_module.h"

namespace ScreenMgr {

namespace {

// The base class's end of a transition (not the override), called later if the screen is still
// there.
std::function<void()> EndInLater(BaseScreen& screen) {
    return [self = engine::MakeHandle(screen)] {
        if (BaseScreen* alive = self.get()) alive->BaseScreen::OnAnimationIn();
    };
}
std::function<void()> EndOutLater(BaseScreen& screen) {
    return [self = engine::MakeHandle(screen)] {
        if (BaseScreen* alive = self.get()) alive->BaseScreen::OnAnimationOut();
    };
}

engine::Routine WaitGameTimeThen(float seconds, std::function<void()> then) {
    co_await engine::WaitForSeconds{seconds};
    then();
}

// Depth first, each parent before its children; the starting transform itself is left out.
void CollectBelow(engine::Transform& transform, std::vector<engine::Transform*>& into) {
    for (engine::Transform* child : transform.children()) {
        into.push_back(child);
        CollectBelow(*child, into);
    }
}

}  // namespace

// --- AnimatorScreen ---

engine::Routine AnimatorScreen::PlayThenEnd(std::string state, bool in) {
    engine::Animator* playing = animator.get();
    if (playing == nullptr) {
        // Without an animator the code still goes on to the base call below, so the transition
        // ends at once instead of hanging.
        engine::log::Error("AnimatorScreen '" + gameObject().name() + "' has no animator to play '" + state + "'");
    } else {
        playing->Play(state, -1, 0.0f);
        // The state's length is read one frame after Play, when the animator has had a frame to
        // enter the state.
        co_await engine::NextFrame{};
        // The handle is resolved again because the animator may have been destroyed during that
        // frame.
        if ((playing = animator.get()) != nullptr)
            co_await engine::WaitForSeconds{playing->GetCurrentAnimatorStateInfo(0).length};
    }
    if (in)
        BaseScreen::OnAnimationIn();
    else
        BaseScreen::OnAnimationOut();
}

void AnimatorScreen::OnAnimationIn() {
    // Stops an earlier in-routine, so that just the newest one reaches the base call.
    StopRoutine(inRoutine_);
    inRoutine_ = StartRoutine(PlayThenEnd(animationIn, true));
}

void AnimatorScreen::OnAnimationOut() {
    StopRoutine(outRoutine_);
    outRoutine_ = StartRoutine(PlayThenEnd(animationOut, false));
}

// --- SimpleTweenScreen ---

void SimpleTweenScreen::OnAnimationIn() {
    transform().SetLocalScale(engine::Vector3::Zero());
    engine::TweenModule::Of(engine())
        .ScaleTo(transform(), 1.0f, kInSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(EndInLater(*this));
}

void SimpleTweenScreen::OnAnimationOut() {
    // No start scale is set, so a screen still growing shrinks from the size it has reached.
    engine::TweenModule::Of(engine())
        .ScaleTo(transform(), 0.0f, kOutSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(EndOutLater(*this));
}

// --- TweenedScreen ---

void TweenedScreen::OnAnimationIn() {
    // An earlier out-transition leaves the alpha at 0, and without this the screen would come back
    // invisible.
    if (engine::CanvasGroup* group = canvasGroup()) group->SetAlpha(1.0f);
    std::vector<engine::Transform*> below;
    CollectBelow(transform(), below);
    engine::TweenModule& tweens = engine::TweenModule::Of(engine());
    engine::Random& random = engine().random();
    for (engine::Transform* child : below) {
        // Scales multiply down the hierarchy, so a nested object shows only once its parents have
        // grown too.
        child->SetLocalScale(engine::Vector3::Zero());
        const float seconds = random.Range(0.2f, 0.7f);
        const float delay = random.Range(0.0f, 0.6f);
        tweens.ScaleTo(*child, 1.0f, seconds).SetDelay(delay).SetEase(engine::Ease::OutBack);
    }
    // Runs apart from the child tweens, which can last up to 0.6 + 0.7 = 1.3 s, and so also ends
    // the transition of a screen with no children.
    StartRoutine(WaitGameTimeThen(kInEndsAfterSeconds, EndInLater(*this)));
}

void TweenedScreen::OnAnimationOut() {
    engine::CanvasGroup* group = canvasGroup();
    if (group == nullptr) {
        BaseScreen::OnAnimationOut();
        return;
    }
    group->SetAlpha(1.0f);
    engine::TweenModule::Of(engine())
        .FadeTo(*group, 0.0f, kFadeOutSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(EndOutLater(*this));
}

}  // namespace ScreenMgr
