/*
 * Builds tweens and hands them to a registry that owns and advances them. The transform shortcuts
 * wrap a getter and a setter in a ValueTween, then Adopt sets its ease and target, registers it
 * and returns a handle made of slot and generation. OnTweens runs one registry step, and the kill
 * methods forward to the same registry.
 */
#include "engine/tween/tween_module.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/tween/sequence_tween.h"
#include "engine/tween/tween_registry.h"

namespace engine {

// The registry keeps a pointer to this time object, so the engine's time must outlive it.
TweenModule::TweenModule(Engine& engine) : registry_(std::make_shared<TweenRegistry>(engine.time())) {}

TweenModule::~TweenModule() = default;

TweenModule& TweenModule::Of(Engine& engine) {
    // GetModule gives null until the module has been added, so the first call adds it and later
    // calls find it.
    if (TweenModule* module = engine.GetModule<TweenModule>()) return *module;
    return engine.AddModule<TweenModule>(engine);
}

void TweenModule::OnTweens() { registry_->Advance(); }

std::size_t TweenModule::activeCount() const { return registry_->activeCount(); }

// Takes ownership of the tween. The default ease is applied now, so a later SetDefaultEase does
// not change tweens already made. A null target ties the tween to no object.
Tween TweenModule::Adopt(std::unique_ptr<TweenCore> tween, const Object* target) {
    tween->SetEase(defaultEase_);
    if (target != nullptr) tween->SetTarget(*target);
    // The move empties the local pointer; the returned reference stays good because the tween
    // itself lives on the heap.
    TweenCore& added = registry_->Add(std::move(tween));
    return Tween(registry_, added.slot(), registry_->GenerationOf(added.slot()));
}

Sequence TweenModule::CreateSequence() {
    // Bypasses Adopt, so a sequence starts with neither the module's default ease nor a target.
    TweenCore& added = registry_->Add(std::make_unique<SequenceTween>());
    return Sequence(registry_, added.slot(), registry_->GenerationOf(added.slot()));
}

Tween TweenModule::MoveTo(Transform& transform, Vector3 end, float durationSeconds) {
    // The closures hold a bare pointer to the transform. Targeting its game object is what lets
    // the registry drop the tween before it writes through that pointer after destruction. The
    // start position is read when the tween first plays, not here.
    Transform* moved = &transform;
    return Adopt(std::make_unique<ValueTween<Vector3>>([moved] { return moved->position(); },
                                                       [moved](Vector3 v) { moved->SetPosition(v); }, end,
                                                       TweenSecondsToMicros(durationSeconds, "duration")),
                 &transform.gameObject());
}

Tween TweenModule::LocalMoveTo(Transform& transform, Vector3 end, float durationSeconds) {
    Transform* moved = &transform;
    return Adopt(std::make_unique<ValueTween<Vector3>>([moved] { return moved->localPosition(); },
                                                       [moved](Vector3 v) { moved->SetLocalPosition(v); }, end,
                                                       TweenSecondsToMicros(durationSeconds, "duration")),
                 &transform.gameObject());
}

Tween TweenModule::ScaleTo(Transform& transform, Vector3 end, float durationSeconds) {
    Transform* scaled = &transform;
    return Adopt(std::make_unique<ValueTween<Vector3>>([scaled] { return scaled->localScale(); },
                                                       [scaled](Vector3 v) { scaled->SetLocalScale(v); }, end,
                                                       TweenSecondsToMicros(durationSeconds, "duration")),
                 &transform.gameObject());
}

Tween TweenModule::ScaleTo(Transform& transform, float uniformEnd, float durationSeconds) {
    return ScaleTo(transform, Vector3{uniformEnd, uniformEnd, uniformEnd}, durationSeconds);
}

Tween TweenModule::RotateTo(Transform& transform, Quaternion end, float durationSeconds) {
    Transform* turned = &transform;
    return Adopt(std::make_unique<ValueTween<Quaternion>>([turned] { return turned->rotation(); },
                                                          [turned](Quaternion q) { turned->SetRotation(q); }, end,
                                                          TweenSecondsToMicros(durationSeconds, "duration")),
                 &transform.gameObject());
}

Tween TweenModule::LocalRotateTo(Transform& transform, Quaternion end, float durationSeconds) {
    Transform* turned = &transform;
    return Adopt(std::make_unique<ValueTween<Quaternion>>([turned] { return turned->localRotation(); },
                                                          [turned](Quaternion q) { turned->SetLocalRotation(q); },
                                                          end, TweenSecondsToMicros(durationSeconds, "duration")),
                 &transform.gameObject());
}

int TweenModule::KillTarget(const Object& target, bool complete) {
    return registry_->KillTarget(target.instanceId(), complete);
}

int TweenModule::KillTarget(const Transform& transform, bool complete) {
    // The transform shortcuts register the game object as target, so the kill has to go by that
    // object's id.
    return KillTarget(transform.gameObject(), complete);
}

int TweenModule::KillAll(bool complete) { return registry_->KillAll(complete); }

}  // namespace engine
