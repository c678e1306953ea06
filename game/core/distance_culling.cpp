/*
 * Switches renderers, effects or a whole object by distance to a camera. The mesh and particle
 * variants collect handles in Start and apply one distance result to them in Tick, while the
 * object variant runs its own timer in Update and toggles a target. They share the camera handle
 * and the distance test in the base class, so Start has to run before the first useful test.
 */
#include "game/core/distance_culling.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/world_text.h"

namespace {

template <class T>
void CollectUnder(const engine::GameObject& root, std::vector<engine::Handle<T>>& into) {
    for (T* found : root.GetComponentsInChildren<T>(true)) into.push_back(engine::MakeHandle(*found));
}

// Stored as plain Component handles so that one list can hold mesh, line and text renderers;
// SetEnabled on the base is enough for Tick.
template <class T>
void CollectRenderersUnder(const engine::GameObject& root, std::vector<engine::Handle<engine::Component>>& into) {
    for (T* found : root.GetComponentsInChildren<T>(true))
        into.push_back(engine::MakeHandle(static_cast<engine::Component&>(*found)));
}

}  // namespace

// A camera assigned before Start wins. With no main camera at that moment the handle stays empty,
// and tests do nothing until targetCamera is assigned.
void DistanceCullingBase::TakeMainCameraIfUnset() {
    if (targetCamera.get() != nullptr) return;
    if (engine::Camera* main = engine::Camera::Main(engine())) targetCamera = main->gameObject().handle();
}

bool DistanceCullingBase::WithinDistance(const engine::Transform& from) const {
    const engine::GameObject* camera = targetCamera.get();
    // Callers test HasCamera first; no camera counts as out of range.
    if (camera == nullptr) return false;
    return engine::Vector3::Distance(from.position(), camera->transform().position()) <= cullDistance;
}

// ---------------------------------------------------------------- meshes

void MeshDistanceCulling::Start() {
    TakeMainCameraIfUnset();
    // Cleared first, so running Start again does not list a renderer twice.
    meshRenderers_.clear();
    CollectUnder(gameObject(), meshRenderers_);
}

void MeshDistanceCulling::Tick() {
    // WithinDistance also returns false without a camera, so leaving here keeps the current state
    // instead of hiding everything.
    if (!HasCamera()) return;
    const bool visible = WithinDistance(transform());
    for (const auto& handle : meshRenderers_)
        if (engine::MeshRenderer* renderer = handle.get()) renderer->SetEnabled(visible);
}

// ---------------------------------------------------------------- particles

void ParticleCulling::Start() {
    TakeMainCameraIfUnset();
    particleSystems_.clear();
    renderers_.clear();
    CollectUnder(gameObject(), particleSystems_);
    CollectRenderersUnder<engine::MeshRenderer>(gameObject(), renderers_);
    CollectRenderersUnder<engine::LineRenderer>(gameObject(), renderers_);
    CollectRenderersUnder<engine::WorldText>(gameObject(), renderers_);
}

void ParticleCulling::Tick() {
    if (!HasCamera()) return;
    const bool visible = WithinDistance(transform());
    for (const auto& handle : renderers_)
        if (engine::Component* renderer = handle.get()) renderer->SetEnabled(visible);
    for (const auto& handle : particleSystems_) {
        engine::ParticleEffect* effect = handle.get();
        if (effect == nullptr) continue;
        // A paused effect is a switched-off one: its particles hold still and are not drawn, and
        // switching it on again resumes them where they stopped.
        if (visible) {
            if (!effect->enabled()) effect->SetEnabled(true);
            // An effect in range that is not playing is started, whatever stopped it. Out of
            // range, one that is not playing keeps its enabled state.
            if (!effect->isPlaying()) effect->Play();
        } else if (effect->enabled() && effect->isPlaying()) {
            effect->SetEnabled(false);
        }
    }
}

// ---------------------------------------------------------------- whole objects

void ObjDistanceCulling::Update() {
    // The timer starts at zero, so the first Update tests at once. It is reset rather than topped
    // up: with 0.4 s frames it runs 0.6, 0.2, -0.2 and tests every 1.2 s.
    timer_ -= engine().time().deltaTime();
    if (timer_ > 0.0f) return;
    timer_ = kTestInterval;
    Test();
}

void ObjDistanceCulling::Test() {
    engine::GameObject* object = target.get();
    if (object == nullptr || !HasCamera()) return;
    // Switched off, it would never test again to come back.
    if (object == &gameObject()) {
        if (!reportedSelfTarget_)
            engine::log::Error("ObjDistanceCulling: '" + gameObject().name() + "' targets its own object; it is left on");
        reportedSelfTarget_ = true;
        return;
    }
    // Distance is taken from the target's transform, not this component's, so the holder may stand
    // anywhere.
    object->SetActive(WithinDistance(object->transform()));
}
