/*
 * Passes a collider's life cycle and setting changes on to the physics world that holds its
 * record. Awake registers it; later calls reach the world through that record and do nothing while
 * entry_ is null, so settings may change before the collider wakes.
 */
#include "engine/physics/collider.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider(GameObject& owner) : Component(owner) {}

Collider::~Collider() {
    // Covers a collider that goes away while still registered; once OnDestroy has run, entry_ is
    // null and this does nothing.
    if (entry_ != nullptr) entry_->owner.world->Unregister(*this);
}

void Collider::Awake() { PhysicsWorld::Of(engine()).state().Register(*this); }

void Collider::OnEnable() {
    if (entry_ != nullptr) entry_->owner.world->SetActive(*this, true);
}

void Collider::OnDisable() {
    if (entry_ != nullptr) entry_->owner.world->SetActive(*this, false);
}

void Collider::OnDestroy() {
    if (entry_ != nullptr) entry_->owner.world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Queries and triggers read the flag as they go; only its place among the bodies changes.
    if (entry_ != nullptr) entry_->owner.world->MarkRoleChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so a body there wins over one on a parent; an inactive
    // body is passed over and the walk continues upward.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>())
            if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (entry_ != nullptr)
        if (const auto box = entry_->owner.world->BoundsOf(*this)) return {box->Center(), box->Extents()};
    return {transform().position(), Vector3::Zero()};
}

void Collider::ShapeChanged() {
    if (entry_ != nullptr) entry_->owner.world->MarkShapeChanged(*this);
}

}  // namespace engine
