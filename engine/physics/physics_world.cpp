/*
 * Checks the arguments of the public physics calls and passes them on to WorldState, which does
 * the work and holds the state. Rays, spheres and capsules all become one capsule shape, so casts
 * share two paths: the first hit or all hits. Casts first turn the direction into a unit vector,
 * which WorldState expects of its callers. Rejected input is logged and answered with an empty or
 * false result, and a rejected setter leaves the old state as it was.
 */
#include "engine/physics/physics_world.h"

#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/checks.h"
#include "engine/physics/internal/world_state.h"

namespace engine {

namespace {

using physics_detail::CapsuleShape;
using physics_detail::IsFinite;

// `call` is the public method's name, so the log line points to what the user wrote. Layers are
// bits of a 32-bit mask, hence the range.
bool ValidLayer(int layer, const char* call) {
    if (layer >= 0 && layer < 32) return true;
    log::Error(std::string(call) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

// A cast's arguments, checked: bad ones are logged and the query finds nothing.
std::optional<Vector3> CheckCast(const char* query, Vector3 origin, Vector3 direction, float maxDistance,
                                 float radius) {
    if (!IsFinite(origin)) {
        log::Warning(std::string(query) + ": the origin is not finite; nothing is hit");
        return std::nullopt;
    }
    // A direction that is not finite is turned into zero, so the one test below catches both it
    // and a direction without length.
    const Vector3 unit = IsFinite(direction) ? direction.Normalized() : Vector3::Zero();
    if (unit == Vector3::Zero()) {
        log::Warning(std::string(query) + ": the direction has no length; nothing is hit");
        return std::nullopt;
    }
    // NaN needs its own test, because comparing it with zero is false. Infinity passes and means a
    // cast without a limit.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        log::Warning(std::string(query) + ": maximum distance " + std::to_string(maxDistance) +
                     " is not a distance; nothing is hit");
        return std::nullopt;
    }
    // Rays pass a radius of 0, which is allowed.
    if (!IsFinite(radius) || radius < 0.0f) {
        log::Warning(std::string(query) + ": radius " + std::to_string(radius) + " is not a size; nothing is hit");
        return std::nullopt;
    }
    return unit;
}

bool CheckShape(const char* query, Vector3 a, Vector3 b, float radius) {
    // A radius of 0 passes, and the shape is then a point or a line segment.
    if (IsFinite(a) && IsFinite(b) && IsFinite(radius) && radius >= 0.0f) return true;
    log::Warning(std::string(query) + ": the shape is not finite or has a negative size; nothing overlaps");
    return false;
}

// Reduces the mode to the flag WorldState takes; every value other than Collide leaves triggers
// out.
bool Triggers(QueryTriggerInteraction mode) { return mode == QueryTriggerInteraction::Collide; }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : state_(std::make_unique<physics_detail::WorldState>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

// Adds the module on first use, so callers need not set up physics beforehand. Later calls on the
// same engine find the one already there.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* world = engine.GetModule<PhysicsWorld>()) return *world;
    return engine.AddModule<PhysicsWorld>(engine);
}

void PhysicsWorld::OnFixedStep() { state_->FixedStep(); }

Vector3 PhysicsWorld::gravity() const { return state_->gravity(); }

void PhysicsWorld::SetGravity(Vector3 gravity) {
    // A value that is not finite would spread into the velocity and position of the bodies it acts
    // on.
    if (!IsFinite(gravity)) {
        log::Error("SetGravity: the gravity is not finite; keeping the old one");
        return;
    }
    state_->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The second check is skipped when the first fails, so a call with two bad layers logs one
    // error.
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
    state_->layers().SetIgnore(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // A bad layer is reported as not ignored.
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) return false;
    // The matrix answers whether two layers collide, which is the opposite of this question.
    return !state_->layers().Collide(layerA, layerB);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b) {
        log::Warning("IgnoreCollision: a collider cannot ignore itself");
        return;
    }
    // Stored by instance id, not by pointer. WorldState drops the pairs of a collider when it is
    // unregistered, so a setting lasts no longer than that.
    state_->SetPairIgnored(a.instanceId(), b.instanceId(), ignore);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return state_->PairIgnored(a.instanceId(), b.instanceId());
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const auto unit = CheckCast("Raycast", origin, direction, maxDistance, 0.0f);
    if (!unit) return std::nullopt;
    // A ray is a capsule with both ends at the origin and a radius of 0, so it needs no code of
    // its own in WorldState.
    return state_->CastFirst(CapsuleShape{origin, origin, 0.0f}, *unit, maxDistance, layerMask, Triggers(triggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const auto unit = CheckCast("RaycastAll", origin, direction, maxDistance, 0.0f);
    if (!unit) return {};
    return state_->CastAll(CapsuleShape{origin, origin, 0.0f}, *unit, maxDistance, layerMask, Triggers(triggers));
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const auto unit = CheckCast("SphereCast", origin, direction, maxDistance, radius);
    if (!unit) return std::nullopt;
    // Equal ends with a real radius make the capsule a sphere.
    return state_->CastFirst(CapsuleShape{origin, origin, radius}, *unit, maxDistance, layerMask, Triggers(triggers));
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                    std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const auto unit = CheckCast("SphereCastAll", origin, direction, maxDistance, radius);
    if (!unit) return {};
    return state_->CastAll(CapsuleShape{origin, origin, radius}, *unit, maxDistance, layerMask, Triggers(triggers));
}

std::optional<RaycastHit> PhysicsWorld::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                                    float maxDistance, std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    const auto unit = CheckCast("CapsuleCast", point1, direction, maxDistance, radius);
    // CheckCast sees only the first end of the capsule, so the second is checked here. The `||`
    // stops at a failed cast check, which keeps one bad call from logging two warnings.
    if (!unit || !CheckShape("CapsuleCast", point1, point2, radius)) return std::nullopt;
    return state_->CastFirst(CapsuleShape{point1, point2, radius}, *unit, maxDistance, layerMask, Triggers(triggers));
}

std::vector<RaycastHit> PhysicsWorld::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                                     float maxDistance, std::uint32_t layerMask,
                                                     QueryTriggerInteraction triggers) {
    const auto unit = CheckCast("CapsuleCastAll", point1, direction, maxDistance, radius);
    if (!unit || !CheckShape("CapsuleCastAll", point1, point2, radius)) return {};
    return state_->CastAll(CapsuleShape{point1, point2, radius}, *unit, maxDistance, layerMask, Triggers(triggers));
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
    if (!CheckShape("CheckSphere", center, center, radius)) return false;
    // Only whether something overlaps matters, so WorldState is asked for a single collider with
    // the last argument. The Overlap methods pass false there to get them all.
    return !state_->Overlap(CapsuleShape{center, center, radius}, layerMask, Triggers(triggers), true).empty();
}

bool PhysicsWorld::CheckCapsule(Vector3 point1, Vector3 point2, float radius, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    if (!CheckShape("CheckCapsule", point1, point2, radius)) return false;
    return !state_->Overlap(CapsuleShape{point1, point2, radius}, layerMask, Triggers(triggers), true).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!CheckShape("OverlapSphere", center, center, radius)) return {};
    return state_->Overlap(CapsuleShape{center, center, radius}, layerMask, Triggers(triggers), false);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vector3 point1, Vector3 point2, float radius,
                                                    std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!CheckShape("OverlapCapsule", point1, point2, radius)) return {};
    return state_->Overlap(CapsuleShape{point1, point2, radius}, layerMask, Triggers(triggers), false);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // The quaternion is tested by component, since one NaN in it would spoil the whole rotation.
    if (!IsFinite(center) || !IsFinite(halfExtents) ||
        !(std::isfinite(orientation.x) && std::isfinite(orientation.y) && std::isfinite(orientation.z) &&
          std::isfinite(orientation.w))) {
        log::Warning("OverlapBox: the box is not finite; nothing overlaps");
        return {};
    }
    // Normalised so that a quaternion of another length still gives a pure rotation: (0, 0, 0, 2)
    // acts like (0, 0, 0, 1).
    return state_->Overlap(physics_detail::BoxShape::Make(center, orientation.Normalized(), halfExtents), layerMask,
                           Triggers(triggers), false);
}

// Reads the current transforms directly, so it can be called between fixed steps without a sync.
// The points come in world space, three for each triangle.
std::vector<Vector3> PhysicsWorld::CollectStaticTriangles(std::uint32_t layerMask) const {
    return state_->StaticTriangles(layerMask);
}

}  // namespace engine
