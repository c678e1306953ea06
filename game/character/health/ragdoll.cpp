/*
 * Keeps a character's bone physics switched off until its Health reports death, then hands the
 * bones to the simulation. Awake collects the bodies and colliders and puts them in the living
 * state; OnEnable and OnDisable add and remove the death listener; ActivateRagdoll flips what
 * Awake collected. Handles are stored, so a part destroyed in between is skipped.
 */
#include "game/character/health/ragdoll.h"

#include "engine/animation/human_body_bones.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"

namespace Vellotrix::Components {

void Ragdoll::Awake() {
    health_ = engine::MakeHandle(gameObject().GetComponent<Health>());
    animator_ = engine::MakeHandle(gameObject().GetComponent<engine::Animator>());
    engine::Animator* animator = animator_.get();
    if (animator == nullptr) return;
    // The role number is cast straight to the animator's enum, so roles 0 to 17 are visited. A
    // bone may have a body, a collider, both or neither; each is listed separately.
    for (int role = 0; role < kRagdollBoneCount; ++role) {
        engine::Transform* bone = animator->GetBoneTransform(static_cast<engine::HumanBodyBones>(role));
        if (bone == nullptr) continue;
        engine::GameObject& part = bone->gameObject();
        if (engine::Rigidbody* body = part.GetComponent<engine::Rigidbody>()) {
            body->SetIsKinematic(true);
            rigidbodies_.push_back(engine::MakeHandle(body));
        }
        if (engine::Collider* collider = part.GetComponent<engine::Collider>()) {
            collider->SetEnabled(false);
            colliders_.push_back(engine::MakeHandle(collider));
        }
    }
}

void Ragdoll::OnEnable() {
    // A Health added after the ragdoll (outside a template) is found here.
    if (!health_) health_ = engine::MakeHandle(gameObject().GetComponent<Health>());
    Health* health = health_.get();
    if (health == nullptr) return;
    subscribedTo_ = health_;
    listener_ = health->OnDead.Add([this] { ActivateRagdoll(); });
}

void Ragdoll::OnDisable() {
    if (Health* health = subscribedTo_.get()) health->OnDead.Remove(listener_);
    subscribedTo_.Reset();
    listener_ = kNoEventToken;
}

// Runs again on every further hit to a dead character, which only sets the same values once more.
// The animator goes off first, so that it no longer poses the bones that physics is about to move.
void Ragdoll::ActivateRagdoll() {
    active_ = true;
    if (engine::Animator* animator = animator_.get()) animator->SetEnabled(false);
    for (const auto& handle : rigidbodies_) {
        if (engine::Rigidbody* body = handle.get()) {
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
        }
    }
    for (const auto& handle : colliders_)
        if (engine::Collider* collider = handle.get()) collider->SetEnabled(true);
}

}  // namespace Vellotrix::Components
