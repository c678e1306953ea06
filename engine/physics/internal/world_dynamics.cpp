// Rigid bodies and the static and controller objects they collide with, in Bullet's dynamics
// world. Who belongs where is settled at the start of each fixed step.
#include <algorithm>
#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/collider_geometry.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

btTransform ObjectPose(const Transform& t) { return MakeTransform(t.position(), t.rotation()); }

// Bullet damps by (1 - d) per second; we speak of drag as 1 / (1 + drag * dt) per step.
float BulletDamping(float drag, float step) {
    // Zero or negative drag means no damping, and returning here also keeps the division below
    // away from a zero or negative base.
    if (drag <= 0.0f) return 0.0f;
    // The per-step factor is raised to the number of steps in a second. With drag 1 and a step of
    // 0.02, a step keeps 1 / 1.02 = 0.980 of the velocity; to the 50th power that is 0.372, so the
    // damping is 0.628. Bullet then keeps (1 - 0.628) to the power 0.02, which is 0.980 again.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step), 0.0f, 1.0f);
}

// Tells a transform that still holds what WriteBackBodies stored from one that other code has
// moved. The distance is compared squared, which saves a square root, and the dot product is taken
// absolute because q and -q are the same rotation.
bool SamePose(const Transform& t, Vector3 position, Quaternion rotation) {
    constexpr float kTolerance = 1e-5f;
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    return (p - position).SqrMagnitude() <= kTolerance * kTolerance &&
           std::fabs(Quaternion::Dot(q, rotation)) >= 1.0f - 1e-6f;
}

}  // namespace

// ---------------------------------------------------------------- static and controller objects

void WorldState::SetRole(ColliderEntry& entry, DynamicsRole role, BodyEntry* attached) {
    if (attached != entry.attached) filtersChanged_ = true;  // trigger pairs count moving colliders only
    // Nothing to undo when role and body are the same, but the Bullet object may still be absent,
    // for instance because the role was set before static objects were live.
    if (role == entry.role && attached == entry.attached) {
        if ((role == DynamicsRole::Static || role == DynamicsRole::Controller) && !entry.dynamicsObject)
            UpdateDynamicsObject(entry);
        return;
    }
    // The old role is undone while entry.role and entry.attached still describe it. Writing the
    // new values first would leave the entry in the old body's part list.
    if (entry.role == DynamicsRole::Static || entry.role == DynamicsRole::Controller) RemoveDynamicsObject(entry);
    if (entry.role == DynamicsRole::BodyPart && entry.attached != nullptr) {
        std::erase(entry.attached->parts, &entry);
        // The old body's compound shape still contains this collider; the mark makes SettleRoles
        // build it again without it.
        entry.attached->dirty = true;
    }
    entry.role = role;
    entry.attached = attached;
    PlaceForTriggers(entry);
    if (role == DynamicsRole::Static || role == DynamicsRole::Controller) UpdateDynamicsObject(entry);
    if (role == DynamicsRole::BodyPart && attached != nullptr) {
        // The shape itself is not touched here, so a body that gains several parts in one pass is
        // rebuilt once, after the last of them.
        attached->parts.push_back(&entry);
        attached->dirty = true;
    }
}

// Goes from user to used: the world lets go of the object, the object is freed, then the shape it
// pointed at. For a mesh dynamicsShape is empty, because that shape belongs to entry.mesh and
// stays.
void WorldState::RemoveDynamicsObject(ColliderEntry& entry) {
    if (entry.dynamicsObject) dynamics_->removeCollisionObject(entry.dynamicsObject.get());
    entry.dynamicsObject.reset();
    entry.dynamicsShape.reset();
    entry.dynamicsSize = {};
}

// Creates the Bullet object on first need, replaces it when the size differs, and otherwise only
// moves it. Until BringStaticObjectsIn has run it does nothing, so a scene without simulated
// bodies pays nothing for static objects.
void WorldState::UpdateDynamicsObject(ColliderEntry& entry) {
    if (!staticObjectsLive_ || std::holds_alternative<std::monostate>(entry.geometry)) return;
    const ShapeSize size = SizeKey(entry.geometry);
    if (entry.dynamicsObject && size != entry.dynamicsSize) RemoveDynamicsObject(entry);
    if (!entry.dynamicsObject) {
        btCollisionShape* shape = nullptr;
        if (std::holds_alternative<MeshFrame>(entry.geometry)) {
            // Borrowed from entry.mesh, so the mesh has to outlive the object; RebuildMesh takes
            // the object out before it swaps the mesh.
            if (entry.mesh) shape = entry.mesh->shape.get();
        } else {
            entry.dynamicsShape = MakeBulletShape(entry.geometry);
            shape = entry.dynamicsShape.get();
        }
        // A mesh without triangles has no shape, and its collider then stays out of the dynamics
        // world.
        if (shape == nullptr) return;
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        // FilteredNearCallback casts this pointer back to a DynamicsOwner, so it must be one, and
        // it must stay at its address while the object is in the world.
        object->setUserPointer(&entry.owner);
        object->setWorldTransform(BulletPose(entry.geometry));
        if (entry.role == DynamicsRole::Controller) {
            object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            object->setActivationState(DISABLE_DEACTIVATION);
            // Bullet files dynamic bodies under the default group, the only one this mask admits.
            // Controllers therefore form no pairs with static objects or with each other, and
            // dynamic bodies still bump into them.
            dynamics_->addCollisionObject(object.get(), btBroadphaseProxy::KinematicFilter,
                                          btBroadphaseProxy::DefaultFilter);
        } else {
            object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            dynamics_->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        entry.dynamicsObject = std::move(object);
        entry.dynamicsSize = size;
        return;
    }
    // Same size, new pose: the object is kept, and its box in the broadphase is refreshed along
    // with the transform.
    entry.dynamicsObject->setWorldTransform(BulletPose(entry.geometry));
    dynamics_->updateSingleAabb(entry.dynamicsObject.get());
}

// The flag keeps an entry from being listed twice. The role itself changes later, when SettleRoles
// runs in the fixed step.
void WorldState::QueueRole(ColliderEntry& entry) {
    if (entry.rolePending) return;
    entry.rolePending = true;
    pendingRoles_.push_back(&entry);
}

// Walks depth first from the root, itself included, with an explicit stack, and leaves out
// branches that hold no collider. Colliders on one transform form a chain whose next link is read
// after f returns, so f must not unlink the entry it is given.
template <class F>
void WorldState::ForEachColliderBelow(const Transform& root, F&& f) {
    std::vector<const Transform*> pending{&root};
    while (!pending.empty()) {
        const Transform* t = pending.back();
        pending.pop_back();
        for (auto* entry = static_cast<ColliderEntry*>(t->mirrorRecord()); entry != nullptr;
             entry = entry->nextOnTransform)
            f(*entry);
        for (const Transform* child : t->children())
            if (child->HasMirrorRecordBelow()) pending.push_back(child);
    }
}

namespace {

// Collider::attachedRigidbody without building a list per object.
Rigidbody* NearestActiveBody(const Collider& collider) {
    // The search starts at the collider's own object and goes up. A disabled or dying body does
    // not end it, so a collider below one falls through to the next active body above.
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get());
                body != nullptr && !component->IsDestroyPending() && body->isActiveAndEnabled())
                return body;
    return nullptr;
}

}  // namespace

void WorldState::SettleRole(ColliderEntry& entry) {
    // Cleared before the activity check, because Deactivate leaves the entry in the queue.
    // Otherwise an entry switched off while waiting could never be queued again.
    entry.rolePending = false;
    if (!entry.active) return;
    Collider& collider = *entry.collider;
    const Rigidbody* component = NearestActiveBody(collider);
    BodyEntry* attached = component != nullptr ? component->entry_ : nullptr;
    // The component can count as enabled while its entry here is not active; such a body must not
    // gain parts.
    if (attached != nullptr && !attached->active) attached = nullptr;
    // The body is passed on whatever the role turns out to be. Under an active body a box becomes
    // a BodyPart, a trigger gets None and a mesh remains Static, yet all three keep the body in
    // entry.attached.
    DynamicsRole role = DynamicsRole::Static;
    if (collider.isTrigger())
        role = DynamicsRole::None;
    else if (collider.kind() == ColliderKind::Controller)
        role = DynamicsRole::Controller;
    else if (attached != nullptr && collider.kind() != ColliderKind::Mesh)
        role = DynamicsRole::BodyPart;
    // Given the choices above, Static with a body can only be a mesh. A kinematic body gives no
    // warning, and warnedMesh limits it to one for each entry.
    if (role == DynamicsRole::Static && attached != nullptr && !component->isKinematic() && !entry.warnedMesh) {
        log::Warning("Mesh collider '" + collider.name() + "' cannot move with a dynamic body; it stays static");
        entry.warnedMesh = true;
    }
    SetRole(entry, role, attached);
}

void WorldState::SettleRoles() {
    if (!pendingRoles_.empty()) {
        // The order of queueing depends on how things were switched on; sorting by id makes
        // objects enter Bullet's world in a repeatable order.
        std::sort(pendingRoles_.begin(), pendingRoles_.end(),
                  [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
        // Settling may queue more (a mesh rebuilt): take the list first.
        std::vector<ColliderEntry*> settling;
        settling.swap(pendingRoles_);
        for (ColliderEntry* entry : settling) SettleRole(*entry);
    }
    // Comes after all roles are settled, so that a rebuild sees the complete part list.
    for (auto& body : bodies_)
        if (body->active && body->dirty) RebuildBody(*body);
}

int WorldState::SimulatedBodies() {
    // A negative count means it is out of date. Whatever changes a body's presence, activity or
    // kinematic state sets it to -1, and the next call counts again.
    if (simulatedBodies_ < 0) {
        simulatedBodies_ = 0;
        for (const auto& body : bodies_)
            if (body->active && body->rigid && !body->component->isKinematic_) ++simulatedBodies_;
    }
    return simulatedBodies_;
}

// ---------------------------------------------------------------- bodies

void WorldState::Register(Rigidbody& component) {
    if (component.entry_ != nullptr) return;
    auto body = std::make_unique<BodyEntry>();
    body->component = &component;
    body->id = component.instanceId();
    // The entry lives on the heap, so this pointer and component.entry_ stay valid when the vector
    // of unique_ptrs grows or shifts.
    body->owner = {this, nullptr, body.get()};
    component.entry_ = body.get();
    const std::uint64_t id = body->id;
    // Keeps bodies_ in ascending id order, which the loops over it inherit. With ids 3, 7 and 9
    // present, id 5 goes in before 7.
    const auto at = std::lower_bound(bodies_.begin(), bodies_.end(), id,
                                     [](const auto& entry, std::uint64_t key) { return entry->id < key; });
    bodies_.insert(at, std::move(body));
    simulatedBodies_ = -1;
}

void WorldState::Unregister(Rigidbody& component) {
    BodyEntry* body = component.entry_;
    if (body == nullptr) return;
    // Deactivation comes first, while the entry is whole: it takes the body out of the world and
    // clears the pointers that colliders hold to it.
    SetActive(component, false);
    if (body->rigid) {
        // The velocities go back into the component, from where RebuildBody takes them if the body
        // is registered again.
        component.velocity_ = FromBullet(body->rigid->getLinearVelocity());
        component.angularVelocity_ = FromBullet(body->rigid->getAngularVelocity());
    }
    component.entry_ = nullptr;
    const std::uint64_t id = body->id;
    std::erase_if(bodies_, [id](const std::unique_ptr<BodyEntry>& entry) { return entry->id == id; });
    simulatedBodies_ = -1;
}

// Either way the colliders below are queued, since on activation they may join this body and on
// deactivation they may fall to one further up. On activation the part list is still empty, so the
// body starts with the empty shape and gets its compound at the next SettleRoles.
void WorldState::SetActive(Rigidbody& component, bool active) {
    BodyEntry* body = component.entry_;
    if (body == nullptr || body->active == active) return;
    body->active = active;
    simulatedBodies_ = -1;
    // Only colliders at or below the body's object can move with it.
    ForEachColliderBelow(component.transform(), [this](ColliderEntry& entry) { QueueRole(entry); });
    if (active) {
        body->dirty = true;
        RebuildBody(*body);  // so that velocities and forces apply before the first step
        return;
    }
    RemoveBodyFromWorld(*body);
    // Loops over a copy, because SetRole erases the entry from body->parts.
    for (ColliderEntry* part : std::vector<ColliderEntry*>(body->parts)) SetRole(*part, DynamicsRole::None, nullptr);
    // Triggers, meshes and controllers are attached without being parts, so the loop above misses
    // them. Their pointer has to go too, as Unregister frees the body right after this.
    ForEachColliderBelow(component.transform(), [this, body](ColliderEntry& entry) {
        if (entry.attached != body) return;
        entry.attached = nullptr;
        PlaceForTriggers(entry);
    });
    filtersChanged_ = true;
    body->parts.clear();
}

// Null while the body is unregistered or inactive, so callers need to check.
btRigidBody* WorldState::RigidOf(const Rigidbody& component) const {
    const BodyEntry* body = component.entry_;
    return body != nullptr && body->active ? body->rigid.get() : nullptr;
}

void WorldState::AddBodyToWorld(BodyEntry& body) {
    if (!body.rigid || body.rigid->isInWorld()) return;
    dynamics_->addRigidBody(body.rigid.get());
    // Must follow the add: addRigidBody hands the world's gravity to a dynamic body unless its
    // flag forbids it, and the component's own choice has to be the last word.
    ApplySettings(*body.component);
}

void WorldState::RemoveBodyFromWorld(BodyEntry& body) {
    if (body.rigid && body.rigid->isInWorld()) dynamics_->removeRigidBody(body.rigid.get());
}

// Builds the new shape completely, takes the body out of the world, exchanges shape and mass, and
// puts it back. The btRigidBody itself is reused, so a dynamic body keeps its velocity through a
// rebuild. The Bullet body sits at the centre of mass with its axes along the principal axes;
// body.principal is that frame as seen from the object.
void WorldState::RebuildBody(BodyEntry& body) {
    Rigidbody& component = *body.component;
    const Transform& t = component.transform();
    const btTransform objectPose = ObjectPose(t);
    const btTransform toObject = objectPose.inverse();
    const bool kinematic = component.isKinematic_;
    const float mass = component.mass_;

    // Parts in instance id order, as a pass over every collider would find them.
    std::sort(body.parts.begin(), body.parts.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });

    std::vector<std::unique_ptr<btCollisionShape>> partShapes;
    std::unique_ptr<btCollisionShape> shape;
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (body.parts.empty()) {
        // Falls like a small ball but touches nothing.
        shape = std::make_unique<btEmptyShape>();
        // Mass 2 gives 0.2 on each axis. Left at zero, Bullet would take the inertia as infinite
        // and torques would not turn the body.
        const float moment = 0.1f * mass;
        inertia = btVector3(moment, moment, moment);
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.parts.size()));
        std::vector<btScalar> masses;
        float volume = 0.0f;
        for (const ColliderEntry* part : body.parts) volume += VolumeOf(part->geometry);
        for (ColliderEntry* part : body.parts) {
            auto partShape = MakeBulletShape(part->geometry);
            // A part without a shape adds neither a child nor a mass, which keeps the two lists
            // index for index.
            if (!partShape) continue;
            compound->addChildShape(toObject * BulletPose(part->geometry), partShape.get());
            // Mass is shared out by volume: with mass 8 and volumes 1 and 3 the parts weigh 2 and
            // 6. If the total volume is zero the parts share it evenly.
            masses.push_back(volume > 0.0f ? mass * VolumeOf(part->geometry) / volume
                                           : mass / static_cast<float>(body.parts.size()));
            part->dynamicsSize = SizeKey(part->geometry);
            partShapes.push_back(std::move(partShape));
        }
        compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        // Children move into the frame of the centre of mass.
        const btTransform fromPrincipal = principal.inverse();
        // Only the last child asks for the compound's bounds to be recomputed; once is enough,
        // after all of them have moved.
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, fromPrincipal * compound->getChildTransform(i),
                                           i + 1 == compound->getNumChildShapes());
        shape = std::move(compound);
    }
    if (kinematic) inertia.setZero();
    // WriteBackBodies takes this product apart again with the inverse of principal.
    const btTransform bodyPose = objectPose * principal;

    // Bullet picks the collision group when a body is added, from its flags at that moment.
    // Changing between kinematic and dynamic in place would leave it in the wrong group.
    RemoveBodyFromWorld(body);
    if (!body.rigid) {
        body.motion = std::make_unique<btDefaultMotionState>(bodyPose);
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : mass, body.motion.get(), shape.get(), inertia);
        body.rigid = std::make_unique<btRigidBody>(info);
        body.rigid->setUserPointer(&body.owner);
        // Only a new Bullet body takes the velocities stored in the component; an existing one
        // already carries its own.
        body.rigid->setLinearVelocity(ToBullet(component.velocity_));
        body.rigid->setAngularVelocity(ToBullet(component.angularVelocity_));
    } else {
        body.rigid->setCollisionShape(shape.get());
        body.rigid->setMassProps(kinematic ? 0.0f : mass, inertia);
        // The centre of mass may have shifted although the object has not. All three poses are set
        // so that the shift is not taken for motion.
        body.rigid->setWorldTransform(bodyPose);
        body.rigid->setInterpolationWorldTransform(bodyPose);
        body.motion->setWorldTransform(bodyPose);
    }
    // The world inertia depends on the orientation, so this waits until the pose is in place.
    body.rigid->updateInertiaTensor();
    body.shape = std::move(shape);  // the old shapes go only now that the body no longer uses them
    body.partShapes = std::move(partShapes);
    body.principal = principal;
    body.inertia = inertia;

    // Read after setMassProps, which sets or clears the static flag according to the mass.
    int flags = body.rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
        body.rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.rigid->setCollisionFlags(flags);
        // Forced, because setActivationState would not leave the DISABLE_DEACTIVATION of an
        // earlier kinematic phase.
        body.rigid->forceActivationState(ACTIVE_TAG);
        body.rigid->setDeactivationTime(0.0f);
    }
    // Makes PrepareBodies write the pose again before the next step, even if the transform has not
    // moved.
    body.written = false;
    body.dirty = false;
    if (body.active) AddBodyToWorld(body);
}

void WorldState::ApplySettings(Rigidbody& component) {
    BodyEntry* body = component.entry_;
    if (body == nullptr || !body->rigid) return;
    btRigidBody& rigid = *body->rigid;
    const float step = engine_.time().fixedDeltaTime();
    rigid.setDamping(BulletDamping(component.drag_, step), BulletDamping(component.angularDrag_, step));
    // A factor of 0 cancels the effect of later torques, but not a spin that is already there;
    // that is cleared separately.
    const float turn = component.freezeRotation_ ? 0.0f : 1.0f;
    rigid.setAngularFactor(btVector3(turn, turn, turn));
    if (component.freezeRotation_) rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    if (component.useGravity_) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBullet(gravity_));
    } else {
        // The flag stops the world from handing out its gravity, and the zero below removes what
        // the body was given before.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // A sleeping body would otherwise not react to the new settings until something touched it.
    if (!component.isKinematic_) rigid.activate(true);
}

void WorldState::ApplyKinematic(Rigidbody& component) {
    BodyEntry* body = component.entry_;
    if (body == nullptr || !body->active) return;
    simulatedBodies_ = -1;
    // A body that turns dynamic starts from rest instead of keeping the velocity Bullet derived
    // from its kinematic movement.
    if (!component.isKinematic_ && body->rigid) {
        body->rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body->rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    RebuildBody(*body);
}

void WorldState::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    dynamics_->setGravity(ToBullet(gravity));
    // Bullet passes a new gravity only to bodies that are awake; ours reach every body.
    for (auto& body : bodies_) {
        // Inactive bodies can be left out: AddBodyToWorld applies gravity_ when they come back.
        if (!body->rigid || !body->active || body->component->isKinematic_ || !body->component->useGravity_) continue;
        body->rigid->setGravity(ToBullet(gravity));
        body->rigid->activate(true);
    }
}

void WorldState::PrepareBodies() {
    for (auto& body : bodies_) {
        if (!body->active || !body->rigid) continue;
        const Transform& t = body->component->transform();
        const btTransform pose = ObjectPose(t) * body->principal;
        if (body->component->isKinematic_) {
            // Bullet reads the motion state and works out the velocity that pushes others.
            body->motion->setWorldTransform(pose);
            continue;
        }
        // An untouched transform leaves Bullet's own pose alone, and a sleeping body asleep.
        if (body->written && SamePose(t, body->writtenPosition, body->writtenRotation)) continue;
        // Moved by code since the last step: a teleport.
        body->rigid->setWorldTransform(pose);
        // The interpolation pose jumps along, so the teleport does not look like speed. The
        // velocity the body had is kept.
        body->rigid->setInterpolationWorldTransform(pose);
        body->motion->setWorldTransform(pose);
        body->rigid->activate(true);
        body->written = true;
        body->writtenPosition = t.position();
        body->writtenRotation = t.rotation();
    }
}

void WorldState::WriteBackBodies() {
    for (auto& body : bodies_) {
        // A sleeping body has not moved, so its transform already holds the right pose.
        if (!body->active || !body->rigid || body->component->isKinematic_ || !body->rigid->isActive()) continue;
        const btTransform pose = body->rigid->getWorldTransform() * body->principal.inverse();
        Transform& t = body->component->transform();
        const std::uint64_t epochBefore = engine_.transformEpoch();
        t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()).Normalized());
        body->written = true;
        // Read back from the transform, since passing through a parent can round the values.
        // PrepareBodies compares with what the transform returns, not with Bullet's pose.
        body->writtenPosition = t.position();
        body->writtenRotation = t.rotation();
        SyncAfterOwnWrite(epochBefore, t);
    }
}

void WorldState::CatchUpKinematicBodies() {
    // Bullet works out a kinematic body's push from its last pose; after skipped steps that pose
    // is old, so it starts again from where the body is now.
    for (auto& body : bodies_) {
        if (!body->active || !body->rigid || !body->component->isKinematic_) continue;
        const btTransform pose = ObjectPose(body->component->transform()) * body->principal;
        // If a body moved 10 units while steps were skipped, a step of 0.02 would otherwise read
        // that as 500 units per second and fling whatever it touched.
        body->rigid->setWorldTransform(pose);
        body->rigid->setInterpolationWorldTransform(pose);
        body->motion->setWorldTransform(pose);
    }
}

void WorldState::BringStaticObjectsIn() {
    // Set before the loop, as UpdateDynamicsObject returns at once without it.
    staticObjectsLive_ = true;
    std::vector<ColliderEntry*> entries;
    for (const auto& entry : colliders_)
        if (entry->active && (entry->role == DynamicsRole::Static || entry->role == DynamicsRole::Controller))
            entries.push_back(entry.get());
    std::sort(entries.begin(), entries.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    for (ColliderEntry* entry : entries) UpdateDynamicsObject(*entry);
}

// The order matters: Sync brings the geometry up to date, SettleRoles builds bodies from it,
// Bullet steps, and the triggers run last on the poses the step produced.
void WorldState::FixedStep() {
    Sync();
    SettleRoles();
    // Without a dynamic body there is nothing for Bullet to move, so the step is skipped and
    // kinematic poses are merely marked as old.
    if (SimulatedBodies() > 0) {
        if (!staticObjectsLive_) BringStaticObjectsIn();
        if (kinematicPosesStale_) CatchUpKinematicBodies();
        kinematicPosesStale_ = false;
        PrepareBodies();
        // With 0 substeps Bullet advances once by exactly the given time, instead of cutting it
        // into its own fixed steps.
        dynamics_->stepSimulation(engine_.time().fixedDeltaTime(), 0);
        WriteBackBodies();
    } else if (!bodies_.empty()) {
        kinematicPosesStale_ = true;
    }
    RunTriggers();
    tree_.Optimize();
    triggerTree_.Optimize();
    moverTree_.Optimize();
}

}  // namespace engine::physics_detail
