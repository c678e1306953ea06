#pragma once
// The physics world: an engine module that owns the Bullet world, steps rigid bodies at the fixed
// step, raises trigger callbacks, and answers queries exactly.
//
// Queries take an explicit layer mask and trigger mode. Casts normalise their direction. The
// first-hit forms skip colliders that overlap the start; the all-hits forms return one hit per
// collider, ordered by distance and then by the collider's instance id, and give a collider that
// overlaps the start distance 0, point zero and normal -direction. Touching counts as overlapping.
// Disabled colliders are invisible. Ignored collider pairs do not affect queries.
//
// Triggers: each fixed step, after the bodies move, every pair with at least one trigger is tested
// for exact overlap and compared with the previous step. A pair counts when at least one of the
// two has an attached rigid body (kinematic or not) or is a character controller, when their
// layers collide, when the pair is not ignored, and when they are not on one object or one body.
// OnTriggerEnter / OnTriggerExit go to every component of both objects (and of the body's object,
// when that is another one), naming the other collider, exits before enters, in pair order.
// Disabling or destroying a collider forgets its pairs without an exit, so enabling it again
// while it overlaps raises a new enter.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/kernel/engine_module.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/query_filter.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Engine;

namespace physics_detail {
class WorldState;
}

class PhysicsWorld final : public EngineModule {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics world, added on first use.
    static PhysicsWorld& Of(Engine& engine);

    void OnFixedStep() override;

    // --- gravity (applies at once to every body, asleep or not) ---
    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);

    // --- which pairs meet: contacts, the character controller and triggers; not queries ---
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Kept while the colliders are disabled; forgotten when one of them is destroyed.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // --- casts ---
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                                      QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                                       QueryTriggerInteraction triggers);
    std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                         std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                          std::uint32_t layerMask, QueryTriggerInteraction triggers);
    // The capsule is given by the centres of its two end spheres, in either order and any tilt.
    std::optional<RaycastHit> CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                          float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                           float maxDistance, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers);

    // --- overlaps (results ordered by instance id) ---
    bool CheckSphere(Vector3 center, float radius, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    bool CheckCapsule(Vector3 point1, Vector3 point2, float radius, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapCapsule(Vector3 point1, Vector3 point2, float radius, std::uint32_t layerMask,
                                          QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                      std::uint32_t layerMask, QueryTriggerInteraction triggers);

    // --- for the navigation mesh ---
    // World-space triangles, as consecutive vertex triples wound so that the cross product of
    // (second - first) and (third - first) points out of the solid, of every enabled non-trigger
    // collider on a layer of the mask that does not move with a dynamic body. Boxes, spheres and
    // capsules are tessellated; meshes come as they are; character controllers are left out.
    std::vector<Vector3> CollectStaticTriangles(std::uint32_t layerMask) const;

    // For the physics components.
    physics_detail::WorldState& state() { return *state_; }

private:
    std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace engine
