/*
 * Keeps one record per registered collider and carries transform and shape changes from the
 * component into the query tree and Bullet's objects. Registering makes the record, activation
 * computes its geometry and puts it in the tree, and deactivation takes it out of both again.
 * Changes in between only set flags or raise the engine's epoch. Sync compares these with what it
 * saw last and hands stale colliders to UpdateGeometry, which passes the result on. Anything that
 * reads stored bounds or geometry therefore has to sync first. Pair filters are kept as plain data
 * and asked for afresh by the near callback.
 */
#include "engine/physics/internal/world_state.h"

#include <algorithm>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/collider_geometry.h"
#include "engine/physics/internal/tessellation.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

// Contacts between pairs that the layer matrix or an ignored pair keeps apart are dropped here,
// every step, so that changes made at run time apply at once.
void FilteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const auto* ownerA = static_cast<const DynamicsOwner*>(a->getUserPointer());
    const auto* ownerB = static_cast<const DynamicsOwner*>(b->getUserPointer());
    // An object without an owner record is not filtered and takes Bullet's default path.
    if (ownerA != nullptr && ownerB != nullptr && !ownerA->world->ContactsAllowed(*ownerA, *ownerB)) {
        // Bullet keeps the algorithm and its manifolds with the pair from step to step. A pair
        // that was touching when it became filtered would still hold its old contact points, and
        // the solver would go on using them, so they are cleared.
        if (pair.m_algorithm != nullptr) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Boxes the scaled vertices in the mesh's own frame, turns that box into the world and takes the
// box around it. The result can be larger than the tightest fit but never cuts off a vertex.
// Vertices (0,0,0) and (2,4,6) give a centre and half extents of (1,2,3) before rotation. An empty
// mesh shrinks to the point of its position.
Aabb MeshBounds(const MeshData& mesh, const MeshFrame& frame) {
    if (mesh.vertices.empty()) return {frame.position, frame.position};
    Vector3 lo{mesh.vertices[0], mesh.vertices[1], mesh.vertices[2]};
    Vector3 hi = lo;
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const Vector3 p{mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const BoxShape box =
        BoxShape::Make(frame.position + frame.rotation * ((lo + hi) * 0.5f), frame.rotation, (hi - lo) * 0.5f);
    return Aabb::Of(box);
}

}  // namespace

// The dynamics world keeps raw pointers to the four objects built before it. The members are
// declared in this same order, so destruction in reverse lets the world go first.
WorldState::WorldState(Engine& engine)
    : engine_(engine),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())) {
    dispatcher_->setNearCallback(&FilteredNearCallback);
    dynamics_->setGravity(ToBullet(gravity_));
}

WorldState::~WorldState() {
    // Bullet objects leave the worlds before anything they point at goes.
    for (auto& [id, body] : bodies_) {
        RemoveBodyFromWorld(*body);
        // The components can outlive this object, so they must not keep a pointer to a record that
        // is about to be freed.
        body->component->entry_ = nullptr;
    }
    for (auto& [id, entry] : colliders_) {
        RemoveDynamicsObject(*entry);
        if (entry->proxy != nullptr) tree_.Remove(entry->proxy);
        entry->collider->entry_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
}

// ---------------------------------------------------------------- colliders

void WorldState::Register(Collider& collider) {
    if (collider.entry_ != nullptr) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->id = collider.instanceId();
    // Bullet's near callback gets back to this world and record through the owner. Both pointers
    // stay good after the move into the map, because only the unique_ptr moves and not the record
    // itself.
    entry->owner = {this, entry.get(), nullptr};
    collider.entry_ = entry.get();
    colliders_[entry->id] = std::move(entry);
}

void WorldState::Unregister(Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (entry == nullptr) return;
    // The tree holds a raw pointer to the record, so it has to be taken out before the record is
    // erased below.
    Deactivate(*entry);
    // Copied because erasing by id frees the entry it is read from.
    const std::uint64_t id = entry->id;
    std::erase_if(ignoredPairs_, [id](const ColliderPair& pair) { return pair.first == id || pair.second == id; });
    collider.entry_ = nullptr;
    colliders_.erase(id);
}

void WorldState::SetActive(Collider& collider, bool active) {
    ColliderEntry* entry = collider.entry_;
    if (entry == nullptr || entry->active == active) return;
    if (!active) {
        Deactivate(*entry);
        return;
    }
    entry->active = true;
    // Sync passes over inactive colliders, so the stored geometry may be out of date. The flag
    // gets UpdateGeometry past its early return even when the geometry compares equal.
    entry->shapeDirty = true;
    // Has to run before the insert, which needs current bounds. The proxy is still null here, so
    // UpdateGeometry does not try to move it in the tree.
    UpdateGeometry(*entry);
    entry->proxy = tree_.Insert(entry->bounds, entry);
    rolesDirty_ = true;
}

void WorldState::Deactivate(ColliderEntry& entry) {
    if (!entry.active) return;
    entry.active = false;
    if (entry.proxy != nullptr) tree_.Remove(entry.proxy);
    entry.proxy = nullptr;
    triggers_.Forget(entry.id);
    SetRole(entry, DynamicsRole::None, nullptr);
    entry.attached = nullptr;
    rolesDirty_ = true;
}

// Only sets flags, so several edits in a row cost one recomputation at the next sync. An inactive
// collider keeps its flag until it is activated.
void WorldState::MarkShapeChanged(Collider& collider) {
    if (collider.entry_ == nullptr) return;
    collider.entry_->shapeDirty = true;
    // A shape edit need not raise the transform epoch, and without this Sync could return early.
    needsSync_ = true;
    rolesDirty_ = true;
}

ColliderEntry* WorldState::EntryOf(const Collider& collider) const { return collider.entry_; }

std::optional<Aabb> WorldState::BoundsOf(const Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (entry == nullptr || !entry->active) return std::nullopt;
    Sync();
    return entry->bounds;
}

// ---------------------------------------------------------------- transforms

void WorldState::Sync() {
    const std::uint64_t epoch = engine_.transformEpoch();
    if (!needsSync_ && epoch == syncedEpoch_) return;
    // Only colliders whose transform (or a parent's) was written since the last sync can have
    // moved, unless something else asked for a full pass.
    for (auto& [id, entry] : colliders_) {
        if (!entry->active) continue;
        // With a last sync at epoch 10 and the engine now at 12, a collider stamped 11 is
        // recomputed and one stamped 9 is left alone.
        if (needsSync_ || entry->shapeDirty || entry->collider->transform().hierarchyChangeStamp() > syncedEpoch_)
            UpdateGeometry(*entry);
    }
    syncedEpoch_ = epoch;
    needsSync_ = false;
}

// The caller passes the epoch it read before its own writes. If that equals the synced epoch,
// everything was current at that moment and only the tree below `root` can be stale. Synced at 40,
// read at 40 and written up to 43: the subtree is refreshed and 43 becomes the synced epoch, so
// the next Sync has nothing to do. Had the caller read 41, this returns and leaves the work to
// Sync.
void WorldState::SyncAfterOwnWrite(std::uint64_t epochBefore, Transform& root) {
    if (needsSync_ || epochBefore != syncedEpoch_) return;  // others moved too: the next Sync sees all
    std::vector<Transform*> pending{&root};
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        for (Collider* collider : t->gameObject().GetComponents<Collider>())
            if (collider->entry_ != nullptr && collider->entry_->active) UpdateGeometry(*collider->entry_);
        for (Transform* child : t->children()) pending.push_back(child);
    }
    syncedEpoch_ = engine_.transformEpoch();
}

void WorldState::UpdateGeometry(ColliderEntry& entry) {
    WorldGeometry geometry = ComputeGeometry(*entry.collider);
    // A transform write that leads to the same world shape stops here and touches neither the tree
    // nor Bullet.
    if (!entry.shapeDirty && geometry == entry.geometry) return;
    if (const auto* frame = std::get_if<MeshFrame>(&geometry)) {
        // Position and rotation live in the frame, so moving a mesh keeps its triangle tree. Only
        // a new scale or an edited shape pays for a rebuild.
        if (entry.shapeDirty || !entry.mesh || !(entry.mesh->scale == frame->scale)) RebuildMesh(entry, frame->scale);
        entry.bounds = MeshBounds(*entry.mesh, *frame);
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&geometry)) {
        entry.bounds = Aabb::Of(*capsule);
    } else if (const auto* box = std::get_if<BoxShape>(&geometry)) {
        entry.bounds = Aabb::Of(*box);
    }
    // Must be worked out before the old geometry is overwritten and the flag is cleared.
    const bool sizeChanged = entry.shapeDirty || SizeKey(geometry) != SizeKey(entry.geometry);
    entry.geometry = std::move(geometry);
    entry.shapeDirty = false;
    if (entry.proxy != nullptr) tree_.Move(entry.proxy, entry.bounds);
    // RebuildMesh may have set the role to None above. In that case neither branch applies, and
    // the object waits for the roles to be settled again.
    if (entry.role == DynamicsRole::Static || entry.role == DynamicsRole::Controller) UpdateDynamicsObject(entry);
    // A body part has its shape inside the body, so a new size marks the whole body for
    // rebuilding, while a move alone does not.
    if (entry.role == DynamicsRole::BodyPart && sizeChanged && entry.attached != nullptr) entry.attached->dirty = true;
}

void WorldState::RebuildMesh(ColliderEntry& entry, Vector3 scale) {
    // The dynamics world may still use the old tree; take the object out first.
    if (entry.dynamicsObject) {
        SetRole(entry, DynamicsRole::None, nullptr);
        rolesDirty_ = true;
    }
    const auto& collider = static_cast<const MeshCollider&>(*entry.collider);
    auto mesh = std::make_unique<MeshData>();
    mesh->scale = scale;
    for (const Vector3& v : collider.vertices()) {
        const Vector3 scaled = Vector3::Scale(v, scale);
        mesh->vertices.insert(mesh->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    mesh->indices = collider.triangles();
    if (!mesh->indices.empty()) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
        // Bullet reads the triangles and vertices through these pointers without copying them. The
        // two vectors must not be changed or resized while the shape exists; moving the unique_ptr
        // into the entry leaves them where they are.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
        part.m_numVertices = static_cast<int>(mesh->vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
        part.m_vertexStride = 3 * static_cast<int>(sizeof(float));
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        mesh->arrays = std::make_unique<btTriangleIndexVertexArray>();
        mesh->arrays->addIndexedMesh(part, PHY_INTEGER);
        mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->arrays.get(), true);
    }
    entry.mesh = std::move(mesh);
}

// ---------------------------------------------------------------- filters

void WorldState::SetPairIgnored(std::uint64_t a, std::uint64_t b, bool ignore) {
    if (ignore)
        ignoredPairs_.insert(MakePair(a, b));
    else
        ignoredPairs_.erase(MakePair(a, b));
}

bool WorldState::PairIgnored(std::uint64_t a, std::uint64_t b) const {
    // The usual case of no ignored pairs skips building a key and searching the set.
    return !ignoredPairs_.empty() && ignoredPairs_.count(MakePair(a, b)) != 0;
}

bool WorldState::Meet(const ColliderEntry& a, const ColliderEntry& b) const {
    return layers_.Collide(a.collider->gameObject().layer(), b.collider->gameObject().layer()) &&
           !PairIgnored(a.id, b.id);
}

// A body stands for all its parts, so one pair of members that may not meet keeps the two objects
// apart altogether. A body of two parts against one static collider makes two tests, and both must
// pass. An owner without members leaves nothing to forbid and is allowed.
bool WorldState::ContactsAllowed(const DynamicsOwner& a, const DynamicsOwner& b) const {
    const auto membersOf = [](const DynamicsOwner& owner) {
        std::vector<const ColliderEntry*> members;
        if (owner.collider != nullptr) members.push_back(owner.collider);
        if (owner.body != nullptr) members.insert(members.end(), owner.body->parts.begin(), owner.body->parts.end());
        return members;
    };
    for (const ColliderEntry* x : membersOf(a))
        for (const ColliderEntry* y : membersOf(b))
            if (!Meet(*x, *y)) return false;
    return true;
}

// ---------------------------------------------------------------- navigation

std::vector<Vector3> WorldState::StaticTriangles(std::uint32_t layerMask) const {
    std::vector<Vector3> out;
    for (const auto& [id, entry] : colliders_) {
        const Collider& collider = *entry->collider;
        if (!entry->active || collider.isTrigger() || collider.kind() == ColliderKind::Controller) continue;
        if ((layerMask & LayerBit(collider.gameObject().layer())) == 0) continue;
        // Asks the component rather than the record, whose `attached` is only settled at a fixed
        // step. Kinematic bodies count as static here; other bodies are left out.
        if (const Rigidbody* body = collider.attachedRigidbody(); body != nullptr && !body->isKinematic()) continue;
        // Straight from the transforms, so that nothing needs syncing here.
        const WorldGeometry geometry = ComputeGeometry(collider);
        if (const auto* capsule = std::get_if<CapsuleShape>(&geometry)) {
            AppendCapsuleTriangles(*capsule, out);
        } else if (const auto* box = std::get_if<BoxShape>(&geometry)) {
            AppendBoxTriangles(*box, out);
        } else if (std::holds_alternative<MeshFrame>(geometry)) {
            // Uses the collider's own unscaled vertices, since the baked copy may be behind the
            // transform. TransformPoint applies the scale instead. Each three points in a row make
            // one triangle.
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            const Transform& t = collider.transform();
            for (const int index : mesh.triangles())
                out.push_back(t.TransformPoint(mesh.vertices()[static_cast<std::size_t>(index)]));
        }
    }
    return out;
}

}  // namespace engine::physics_detail
