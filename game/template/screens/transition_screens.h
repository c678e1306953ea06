#pragma once
// Screens whose transitions are animator states or tweens.
//
// AnimatorScreen: plays `animationIn` ("In") or `animationOut` ("Out") from the start and waits
// the length of the state then current on layer 0, in game time. A new transition started
// meanwhile replaces the running one.
// SimpleTweenScreen: scales the screen from 0 to 1 over 0.5 s (out-back) and back to 0 over 0.3 s
// (out-cubic).
// TweenedScreen: pops every object below the screen in from scale 0, each after a random delay
// (0 to 0.6 s) over a random time (0.2 to 0.7 s); its in-transition counts as ended after 0.5 s,
// whether or not every child has finished. It fades its canvas group out over 0.5 s.

#include <string>

#include "engine/animation/animator.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "game/template/screens/base_screen.h"

namespace ScreenMgr {

class AnimatorScreen : public ScreenOf<AnimatorScreen, "ScreenMgr.AnimatorScreen"> {
public:
    using ScreenOf::ScreenOf;

    engine::Handle<engine::Animator> animator;
    std::string animationIn = "In";
    std::string animationOut = "Out";

    void OnAnimationIn() override;
    void OnAnimationOut() override;

private:
    engine::Routine PlayThenEnd(std::string state, bool in);

    engine::RoutineHandle inRoutine_;
    engine::RoutineHandle outRoutine_;
};

class SimpleTweenScreen : public ScreenOf<SimpleTweenScreen, "ScreenMgr.SimpleTweenScreen"> {
public:
    static constexpr float kInSeconds = 0.5f;
    static constexpr float kOutSeconds = 0.3f;

    using ScreenOf::ScreenOf;

    void OnAnimationIn() override;
    void OnAnimationOut() override;
};

class TweenedScreen : public ScreenOf<TweenedScreen, "ScreenMgr.TweenedScreen"> {
public:
    static constexpr float kInEndsAfterSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 0.5f;

    using ScreenOf::ScreenOf;

    void OnAnimationIn() override;
    void OnAnimationOut() override;
};

}  // namespace ScreenMgr
