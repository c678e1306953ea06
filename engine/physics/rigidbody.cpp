/*
 * Holds a body's settings in its own members and passes them on to the Bullet body in the physics
 * world. Awake registers the component there, and entry_ then leads back to the world; OnDestroy
 * and the destructor unregister it. A setter stores its value before calling the world, because
 * the world is handed the component and not the value. With no entry or no world, a setter only
 * stores.
 */
#include "engine/physics/rigidbody.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/checks.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Null before registration, when entry_ is still null, and for an entry whose owner has no world.
// Callers test the result and then skip the Bullet side.
physics_detail::WorldState* WorldOf(physics_detail::BodyEntry* entry) {
    return entry != nullptr ? entry->owner.world : nullptr;
}
}  // namespace

Rigidbody::Rigidbody(GameObject& owner) : Component(owner) {}

Rigidbody::~Rigidbody() {
    if (auto* world = WorldOf(entry_)) world->Unregister(*this);
}

void Rigidbody::Awake() { PhysicsWorld::Of(engine()).state().Register(*this); }

void Rigidbody::OnEnable() {
    if (auto* world = WorldOf(entry_)) world->SetActive(*this, true);
}

void Rigidbody::OnDisable() {
    if (auto* world = WorldOf(entry_)) world->SetActive(*this, false);
}

void Rigidbody::OnDestroy() {
    if (auto* world = WorldOf(entry_)) world->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    // The finite test is needed because NaN compares false with everything, so mass <= 0 alone
    // would let it through. Zero is refused too, since Bullet takes a mass of zero to mean a
    // static body.
    if (!physics_detail::IsFinite(mass) || mass <= 0.0f) {
        log::Error("Rigidbody of '" + name() + "': mass " + std::to_string(mass) + " must be positive; keeping " +
                   std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (entry_ != nullptr) entry_->dirty = true;  // inertia follows at the next step
}

void Rigidbody::SetDrag(float drag) {
    if (!physics_detail::IsFinite(drag) || drag < 0.0f) {
        log::Error("Rigidbody of '" + name() + "': drag " + std::to_string(drag) + " must be 0 or more");
        return;
    }
    drag_ = drag;
    if (auto* world = WorldOf(entry_)) world->ApplySettings(*this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!physics_detail::IsFinite(angularDrag) || angularDrag < 0.0f) {
        log::Error("Rigidbody of '" + name() + "': angular drag " + std::to_string(angularDrag) + " must be 0 or more");
        return;
    }
    angularDrag_ = angularDrag;
    if (auto* world = WorldOf(entry_)) world->ApplySettings(*this);
}

// Reads Bullet while a body exists, since the simulation changes the velocity there; velocity_ is
// only the fallback.
Vector3 Rigidbody::velocity() const {
    if (const auto* world = WorldOf(entry_))
        if (const btRigidBody* rigid = world->RigidOf(*this))
            return physics_detail::FromBullet(rigid->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!physics_detail::IsFinite(velocity)) {
        log::Error("Rigidbody of '" + name() + "': the velocity is not finite; ignored");
        return;
    }
    // Stored even for a kinematic body, whose Bullet velocity is left alone below.
    velocity_ = velocity;
    if (auto* world = WorldOf(entry_))
        if (btRigidBody* rigid = world->RigidOf(*this); rigid != nullptr && !isKinematic_) {
            rigid->setLinearVelocity(physics_detail::ToBullet(velocity));
            // Setting a velocity does not wake a sleeping Bullet body, and a sleeping one would
            // not move.
            rigid->activate(true);
        }
}

Vector3 Rigidbody::angularVelocity() const {
    if (const auto* world = WorldOf(entry_))
        if (const btRigidBody* rigid = world->RigidOf(*this))
            return physics_detail::FromBullet(rigid->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    if (!physics_detail::IsFinite(angularVelocity)) {
        log::Error("Rigidbody of '" + name() + "': the angular velocity is not finite; ignored");
        return;
    }
    angularVelocity_ = angularVelocity;
    if (auto* world = WorldOf(entry_))
        if (btRigidBody* rigid = world->RigidOf(*this); rigid != nullptr && !isKinematic_) {
            // A body with frozen rotation is given zero, while angularVelocity_ keeps the value
            // asked for.
            rigid->setAngularVelocity(physics_detail::ToBullet(freezeRotation_ ? Vector3::Zero() : angularVelocity));
            rigid->activate(true);
        }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (auto* world = WorldOf(entry_)) world->ApplySettings(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Only a real change of mode reaches ApplyKinematic.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (auto* world = WorldOf(entry_)) world->ApplyKinematic(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (auto* world = WorldOf(entry_)) world->ApplySettings(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!physics_detail::IsFinite(force)) {
        log::Error("Rigidbody of '" + name() + "': the force is not finite; ignored");
        return;
    }
    if (isKinematic_) return;
    auto* world = WorldOf(entry_);
    btRigidBody* rigid = world != nullptr ? world->RigidOf(*this) : nullptr;
    if (rigid == nullptr) {
        log::Warning("Rigidbody of '" + name() + "' is not in the physics world; the force is ignored");
        return;
    }
    const btVector3 f = physics_detail::ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            rigid->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the summed force by the mass when it steps, so multiplying here
            // cancels that: with mass 4, an acceleration of 3 becomes a force of 12 and then 3
            // again.
            rigid->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            rigid->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // An impulse changes the velocity by impulse / mass at once: with mass 4, a change of
            // 2 needs an impulse of 8.
            rigid->applyCentralImpulse(f * mass_);
            break;
    }
    rigid->activate(true);
}

}  // namespace engine
