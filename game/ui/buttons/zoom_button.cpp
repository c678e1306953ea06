#include "game/ui/buttons/zoom_button.h"

#include "engine/kernel/engine.h"
#include "engine/tween/tween_module.h"

void ZoomButton::Start() { StartPulse(); }

void ZoomButton::OnValidate() {
    // Before its first frame the button has no pulse yet; Start makes it with the new values.
    if (!started()) return;
    tween.Kill();
    StartPulse();
}

void ZoomButton::StartPulse() {
    engine::GameObject* target = btnTransform.get();
    if (target == nullptr) target = &gameObject();
    engine::Transform& pulsing = target->transform();
    pulsing.SetLocalScale(engine::Vector3::One() * minSize);
    tween = engine::TweenModule::Of(engine())
                .ScaleTo(pulsing, maxSize, duration)
                .SetEase(ease)
                .SetLoops(-1, engine::TweenLoop::Yoyo);
}
