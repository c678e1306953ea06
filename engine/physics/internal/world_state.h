#pragma once
// What stands behind PhysicsWorld: Bullet's dynamics world for rigid bodies, two trees of the
// enabled colliders (the still ones apart) for our own exact queries and trigger tests, two small
// trees of loose boxes for the trigger pass (the enabled triggers, and what moves with a body),
// and the records that tie colliders and bodies to all of them. Private to the physics module.
//
// Colliders are mirrored lazily: the next query or fixed step recomputes the world shape of the
// colliders at and below the transforms the engine reports as written since (Sync), so a collider
// that never moves costs nothing per step. Who belongs to which body, and who is static in the
// dynamics world, is settled at the start of a fixed step, and only for colliders where something
// that decides it changed: enabling, the trigger flag, a body coming or going, its kinematic
// switch, a change of parent or layer. Bullet's dynamics world is stepped only while it has a
// body to simulate; kinematic bodies alone push nothing. Static and controller colliders join it
// only once it has had one.
//
// Colliders live in a dense vector (a removal moves the last one into the gap); whatever must
// come out the same from run to run (pair lists, triangles for the navigation mesh, a body's
// parts) is put in instance id order where it is made. Bodies are kept in instance id order.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/internal/layer_matrix.h"
#include "engine/physics/internal/overlaps.h"
#include "engine/physics/internal/query_tree.h"
#include "engine/physics/internal/shapes.h"
#include "engine/physics/internal/sweeps.h"
#include "engine/physics/internal/trigger_tracker.h"
#include "engine/physics/query_filter.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class Collider;
class Engine;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

class WorldState;
struct BodyEntry;
struct ColliderEntry;

// A mesh collider sits at its object's position and rotation; its scale is baked into MeshData.
struct MeshFrame {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool operator==(const MeshFrame&) const = default;
};
using WorldGeometry = std::variant<std::monostate, CapsuleShape, BoxShape, MeshFrame>;

// The numbers a Bullet shape is built from (SizeKey); kept by value, as it is compared each time
// a collider moves.
struct ShapeSize {
    std::array<float, 3> values{};
    std::uint8_t count = 0;
    bool operator==(const ShapeSize&) const = default;
};
using QueryShape = std::variant<CapsuleShape, BoxShape>;

// Where Bullet's user pointers lead.
struct DynamicsOwner {
    WorldState* world = nullptr;
    ColliderEntry* collider = nullptr;
    BodyEntry* body = nullptr;
};

struct MeshData {
    Vector3 scale;
    std::vector<float> vertices;  // x, y, z per vertex, scaled
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

enum class DynamicsRole : std::uint8_t { None, Static, BodyPart, Controller };

struct ColliderEntry {
    Collider* collider = nullptr;
    std::uint64_t id = 0;
    bool active = false;  // enabled on an active object: in the query tree
    bool shapeDirty = true;
    WorldGeometry geometry;
    Aabb bounds{};
    QueryTrees::Place place;  // in the query trees while active
    std::unique_ptr<MeshData> mesh;

    // As settled at the last fixed step: the active body it moves with (triggers included), and
    // its part in the dynamics world (a BodyPart belongs to `attached`).
    BodyEntry* attached = nullptr;
    DynamicsRole role = DynamicsRole::None;
    DynamicsOwner owner;
    std::unique_ptr<btCollisionShape> dynamicsShape;
    std::unique_ptr<btCollisionObject> dynamicsObject;
    ShapeSize dynamicsSize;  // what dynamicsShape was built for
    bool warnedMesh = false;

    // Bookkeeping of the passes that look only at what changed.
    std::uint64_t syncRound = 0;     // the last Sync that updated it
    bool movedSinceTriggers = false;  // its shape changed since the last trigger pass
    bool rolePending = false;         // its role is settled again at the next fixed step
    bool listedTrigger = false;       // in the world's list of enabled triggers
    // Its places in the trees the trigger pass looks in for what a collider that moved may pair
    // with: the enabled triggers, and the enabled colliders that move with a body.
    btBroadphaseProxy* triggerProxy = nullptr;
    btBroadphaseProxy* moverProxy = nullptr;
    std::size_t slot = 0;             // its place in the world's dense vector
    // The next enabled collider on the same transform; the transform's mirror record is the
    // first. Only enabled colliders are listed there, so that a walk of a moved hierarchy leaves
    // out the branches that hold only disabled ones (a character's ragdoll bones).
    ColliderEntry* nextOnTransform = nullptr;
};

struct BodyEntry {
    Rigidbody* component = nullptr;
    std::uint64_t id = 0;
    bool active = false;  // in the dynamics world
    bool dirty = true;    // its shape must be rebuilt before the next step
    DynamicsOwner owner;
    std::vector<ColliderEntry*> parts;
    std::vector<std::unique_ptr<btCollisionShape>> partShapes;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rigid;
    btTransform principal = btTransform::getIdentity();  // centre of mass in the object's frame
    btVector3 inertia{0.0f, 0.0f, 0.0f};
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    bool written = false;
};

// A collider met by a cast: where, or that it overlapped the start (with the way out of it).
struct EntryContact {
    bool startOverlap = false;
    SweepHit hit;
};

class WorldState {
public:
    explicit WorldState(Engine& engine);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    Engine& engine() const { return engine_; }

    // --- colliders ---
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void SetActive(Collider& collider, bool active);
    void MarkShapeChanged(Collider& collider);
    void MarkRoleChanged(Collider& collider);
    std::optional<Aabb> BoundsOf(const Collider& collider);
    ColliderEntry* EntryOf(const Collider& collider) const;

    // --- bodies ---
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void SetActive(Rigidbody& body, bool active);
    // Mass, damping, gravity and frozen rotation, applied at once.
    void ApplySettings(Rigidbody& body);
    void ApplyKinematic(Rigidbody& body);
    btRigidBody* RigidOf(const Rigidbody& body) const;

    // --- transforms ---
    void Sync();
    // After writing the transforms of `root` and below, for callers that read the result at once.
    void SyncAfterOwnWrite(std::uint64_t epochBefore, Transform& root);

    void FixedStep();

    // --- gravity and pair filters ---
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);
    // Changing the matrix makes the next trigger pass test every pair again.
    LayerMatrix& layers() {
        filtersChanged_ = true;
        return layers_;
    }
    const LayerMatrix& layers() const { return layers_; }
    void SetPairIgnored(std::uint64_t a, std::uint64_t b, bool ignore);
    bool PairIgnored(std::uint64_t a, std::uint64_t b) const;
    // Layers that collide and a pair that is not ignored.
    bool Meet(const ColliderEntry& a, const ColliderEntry& b) const;
    // Bullet's near callback asks this before it makes contacts.
    bool ContactsAllowed(const DynamicsOwner& a, const DynamicsOwner& b) const;

    // --- queries; the caller has checked and normalised the arguments ---
    std::vector<RaycastHit> CastAll(const CapsuleShape& caster, Vector3 direction, float maxDistance,
                                    std::uint32_t layerMask, bool triggers);
    std::optional<RaycastHit> CastFirst(const CapsuleShape& caster, Vector3 direction, float maxDistance,
                                        std::uint32_t layerMask, bool triggers);
    std::vector<Collider*> Overlap(const QueryShape& shape, std::uint32_t layerMask, bool triggers, bool firstOnly);

    // --- the character controller ---
    // The first collider that blocks `self` moving its capsule; a collider it overlaps counts only
    // when the move goes into it (then at distance 0 with the way out as its normal).
    std::optional<SweepHit> SweepForController(const ColliderEntry& self, const CapsuleShape& capsule,
                                               Vector3 direction, float distance);
    std::optional<Separation> DeepestPenetrationForController(const ColliderEntry& self, const CapsuleShape& capsule);

    // --- navigation ---
    std::vector<Vector3> StaticTriangles(std::uint32_t layerMask) const;

private:
    // f(const TriangleShape&) in world space for the mesh triangles near a region of the mesh's
    // own frame, or near the path of a cast.
    template <class F>
    void ForEachMeshTriangle(const ColliderEntry& entry, const Aabb& localRegion, F&& f) const;
    template <class F>
    void ForEachMeshTriangleAlong(const ColliderEntry& entry, const CapsuleShape& caster, Vector3 direction,
                                  float distance, F&& f) const;

    ColliderEntry* FindCollider(std::uint64_t id) const;
    // An enabled collider is listed on its transform while it is enabled, and only then.
    void LinkToTransform(ColliderEntry& entry);
    void UnlinkFromTransform(ColliderEntry& entry);
    // Keeps the list of enabled triggers up to date after `entry` was enabled, disabled or
    // switched between trigger and solid.
    void ListTrigger(ColliderEntry& entry);
    void SyncSubtree(Transform& root, std::vector<ColliderEntry*>& touched);
    void UpdateGeometry(ColliderEntry& entry);
    void RebuildMesh(ColliderEntry& entry, Vector3 scale);
    void Deactivate(ColliderEntry& entry);
    bool Accepts(const ColliderEntry& entry, std::uint32_t layerMask, bool triggers) const;
    std::optional<EntryContact> SweepEntry(const ColliderEntry& entry, const CapsuleShape& caster, Vector3 direction,
                                           float maxDistance) const;
    bool OverlapEntry(const ColliderEntry& entry, const QueryShape& shape) const;
    bool EntriesOverlap(const ColliderEntry& a, const ColliderEntry& b) const;

    // dynamics
    void SettleRoles();
    void SettleRole(ColliderEntry& entry);
    void QueueRole(ColliderEntry& entry);
    template <class F>
    void ForEachColliderBelow(const Transform& root, F&& f);
    int SimulatedBodies();
    void CatchUpKinematicBodies();
    // Static and controller colliders enter Bullet's world the first time it has a body to
    // simulate, in instance id order; until then nothing reads them, and every controller move
    // would pay for a broadphase that holds the whole level.
    void BringStaticObjectsIn();
    void SetRole(ColliderEntry& entry, DynamicsRole role, BodyEntry* attached);
    void RemoveDynamicsObject(ColliderEntry& entry);
    void UpdateDynamicsObject(ColliderEntry& entry);
    void RebuildBody(BodyEntry& body);
    void AddBodyToWorld(BodyEntry& body);
    void RemoveBodyFromWorld(BodyEntry& body);
    void PrepareBodies();
    void WriteBackBodies();

    // triggers
    bool TriggerPairEligible(const ColliderEntry& a, const ColliderEntry& b) const;
    // Puts `entry` in, moves it within or takes it out of the trigger pass's own trees, after its
    // bounds, its enabling, its trigger flag or the body it moves with changed.
    void PlaceForTriggers(ColliderEntry& entry);
    void RunTriggers();

    Engine& engine_;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    QueryTrees tree_;
    QueryTree triggerTree_;  // enabled triggers
    QueryTree moverTree_;    // enabled colliders that move with a body, and character controllers

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // dense, in no particular order
    std::unordered_map<std::uint64_t, ColliderEntry*> colliderById_;
    std::vector<ColliderEntry*> enabledTriggers_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;         // ordered by instance id
    LayerMatrix layers_;
    std::set<ColliderPair> ignoredPairs_;
    TriggerTracker triggers_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};

    std::vector<Transform*> moved_;                    // scratch for Sync
    std::vector<ColliderEntry*> touched_;              // scratch for Sync
    std::vector<Transform*> walk_;                     // scratch for Sync
    std::vector<ColliderEntry*> pendingShapes_;        // shape settings changed since the last Sync
    std::vector<ColliderEntry*> movedSinceTriggers_;   // shapes changed since the last trigger pass
    std::vector<ColliderEntry*> pendingRoles_;         // roles to settle at the next fixed step
    std::uint64_t syncRound_ = 0;
    std::uint64_t syncedHierarchy_ = 0;  // the engine's hierarchy epoch at the last Sync
    bool filtersChanged_ = true;          // test every trigger pair at the next trigger pass
    int simulatedBodies_ = -1;            // active non-kinematic bodies; -1 until counted again
    bool kinematicPosesStale_ = false;    // steps were skipped since Bullet last saw them
    bool staticObjectsLive_ = false;      // static and controller colliders are in Bullet's world
};

}  // namespace engine::physics_detail
