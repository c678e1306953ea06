#pragma once
// The tween module: makes tweens and advances them in the frame's tween step (engine.h, step 7).
//
//   auto& tweens = TweenModule::Of(engine);
//   tweens.To([&] { return gold; }, [&](std::int64_t v) { gold = v; }, target, 0.3f);
//   tweens.ScaleTo(button.transform(), 1.05f, 0.1f).SetEase(Ease::Linear);
//   tweens.FadeTo(group, 1.0f, 0.5f).OnComplete([&] { ... });
//
// Defaults: the module's default ease (OutQuad unless changed), one pass, no delay, game time.
// A tween's value type comes from its getter: integers tween as 64-bit integers and land exactly
// on their end value, floating-point values as floats; vectors, colours and rotations as they
// are. Shortcuts on a transform or on an engine object target that object, so they are killed
// silently when it is destroyed; a tween built from a bare getter and setter has no target
// unless SetTarget gives it one, and must not outlive what its setter writes to.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/kernel/engine_module.h"
#include "engine/kernel/object.h"
#include "engine/kernel/transform.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_values.h"
#include "engine/tween/value_tween.h"

namespace engine {

class Engine;
class TweenRegistry;

class TweenModule final : public EngineModule {
public:
    explicit TweenModule(Engine& engine);
    ~TweenModule() override;
    TweenModule(const TweenModule&) = delete;
    TweenModule& operator=(const TweenModule&) = delete;

    // The engine's tween module, added on first use.
    static TweenModule& Of(Engine& engine);

    void OnTweens() override;

    // --- making tweens ---
    template <class Getter, class Setter, class End>
        requires std::invocable<Getter&>
    Tween To(Getter getter, Setter setter, End end, float durationSeconds);

    // World position.
    Tween MoveTo(Transform& transform, Vector3 end, float durationSeconds);
    Tween LocalMoveTo(Transform& transform, Vector3 end, float durationSeconds);
    Tween ScaleTo(Transform& transform, Vector3 end, float durationSeconds);
    Tween ScaleTo(Transform& transform, float uniformEnd, float durationSeconds);
    // World rotation, along the shorter arc.
    Tween RotateTo(Transform& transform, Quaternion end, float durationSeconds);
    Tween LocalRotateTo(Transform& transform, Quaternion end, float durationSeconds);
    // Anything with alpha() and SetAlpha(float), such as a canvas group; targets it when it is
    // an engine object.
    template <class Group>
    Tween FadeTo(Group& group, float endAlpha, float durationSeconds);

    // An empty sequence; fill it with Append, Join, Insert and the rest before it starts.
    Sequence CreateSequence();

    // --- killing ---
    void Kill(const TweenHandle& tween, bool complete = false) { tween.Kill(complete); }
    // Every top-level tween and sequence whose target is `target`; returns how many.
    int KillTarget(const Object& target, bool complete = false);
    int KillTarget(const Transform& transform, bool complete = false);
    int KillAll(bool complete = false);

    // --- settings and state ---
    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    // Running top-level tweens; a sequence counts as one.
    std::size_t activeCount() const;

private:
    Tween Adopt(std::unique_ptr<TweenCore> tween, const Object* target);

    std::shared_ptr<TweenRegistry> registry_;
    Ease defaultEase_ = Ease::OutQuad;
};

template <class Getter, class Setter, class End>
    requires std::invocable<Getter&>
Tween TweenModule::To(Getter getter, Setter setter, End end, float durationSeconds) {
    using Value = TweenValueType<std::invoke_result_t<Getter&>>;
    static_assert(TweenableValue<Value>,
                  "tweens animate floats, integers, Vector2, Vector3, Color and Quaternion values");
    static_assert(std::is_convertible_v<End, Value> || std::is_arithmetic_v<End>,
                  "the end value must be of the getter's kind");
    static_assert(std::is_invocable_v<Setter&, Value>, "the setter must take the getter's kind of value");
    auto tween = std::make_unique<ValueTween<Value>>(std::function<Value()>(std::move(getter)),
                                                     std::function<void(Value)>(std::move(setter)),
                                                     static_cast<Value>(end),
                                                     TweenSecondsToMicros(durationSeconds, "duration"));
    return Adopt(std::move(tween), nullptr);
}

template <class Group>
Tween TweenModule::FadeTo(Group& group, float endAlpha, float durationSeconds) {
    Group* faded = &group;
    auto tween = std::make_unique<ValueTween<float>>([faded] { return static_cast<float>(faded->alpha()); },
                                                     [faded](float alpha) { faded->SetAlpha(alpha); }, endAlpha,
                                                     TweenSecondsToMicros(durationSeconds, "duration"));
    const Object* target = nullptr;
    if constexpr (std::is_base_of_v<Object, Group>) target = &group;
    return Adopt(std::move(tween), target);
}

}  // namespace engine
