/*
 * Mirrors the engine's colliders into a query tree, the trigger trees and Bullet's dynamics world,
 * and keeps that mirror current. Registering makes an entry, activating it links it to its
 * transform and inserts it in the tree, and later changes are only noted. Sync collects the
 * entries touched by moved transforms or changed shapes and recomputes them in id order, so bounds
 * are current only after it. Roles in the dynamics world are queued here and settled in the fixed
 * step. Contact filtering goes through a callback in Bullet's dispatcher that asks the layer
 * matrix and the ignored pairs. Triangles for navigation bypass the mirror and come straight from
 * the transforms.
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
    // Both kinds of object, bodies and single colliders, carry a DynamicsOwner here. A pair in
    // which either side has none gets the default treatment.
    const auto* ownerA = static_cast<const DynamicsOwner*>(a->getUserPointer());
    const auto* ownerB = static_cast<const DynamicsOwner*>(b->getUserPointer());
    if (ownerA != nullptr && ownerB != nullptr && !ownerA->world->ContactsAllowed(*ownerA, *ownerB)) {
        // A pair that touched before still has contact points from earlier steps, and the solver
        // would go on using them if they were not cleared.
        if (pair.m_algorithm != nullptr) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

Aabb MeshBounds(const MeshData& mesh, const MeshFrame& frame) {
    // Without vertices the bounds shrink to the frame's position.
    if (mesh.vertices.empty()) return {frame.position, frame.position};
    // Vertices are flat floats, three to a point, with the scale already applied by RebuildMesh.
    // The frame adds rotation and position only.
    Vector3 lo{mesh.vertices[0], mesh.vertices[1], mesh.vertices[2]};
    Vector3 hi = lo;
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const Vector3 p{mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Rotates the local box instead of each vertex, so the result encloses the mesh but can be
    // larger than the tightest fit. Local corners (0, 0, 0) and (2, 4, 6) give the centre (1, 2,
    // 3) and the same numbers as half extents.
    const BoxShape box =
        BoxShape::Make(frame.position + frame.rotation * ((lo + hi) * 0.5f), frame.rotation, (hi - lo) * 0.5f);
    return Aabb::Of(box);
}

}  // namespace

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
    for (auto& body : bodies_) {
        RemoveBodyFromWorld(*body);
        // The component can outlive this world. With a null entry_ its later calls into a world
        // fall into the early returns.
        body->component->entry_ = nullptr;
    }
    for (auto& entry : colliders_) {
        RemoveDynamicsObject(*entry);
        tree_.Remove(entry->place);
        if (entry->triggerProxy != nullptr) triggerTree_.Remove(entry->triggerProxy);
        if (entry->moverProxy != nullptr) moverTree_.Remove(entry->moverProxy);
        entry->collider->entry_ = nullptr;
        // Only active entries are linked to their transform. Clearing the head drops the whole
        // chain, which is fine as every entry goes.
        if (entry->active) entry->collider->transform().SetMirrorRecord(nullptr);
    }
    bodies_.clear();
    colliders_.clear();
}

// ---------------------------------------------------------------- colliders

void WorldState::Register(Collider& collider) {
    // A second registration is ignored. The new entry takes no part in queries until SetActive.
    if (collider.entry_ != nullptr) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->id = collider.instanceId();
    entry->owner = {this, entry.get(), nullptr};
    collider.entry_ = entry.get();
    colliderById_[entry->id] = entry.get();
    // The entry's own index in colliders_, so that Unregister finds it without a search.
    entry->slot = colliders_.size();
    colliders_.push_back(std::move(entry));
}

void WorldState::Unregister(Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (entry == nullptr) return;
    // First, while the entry is still complete: it leaves the trees, its transform's chain and
    // Bullet's world.
    Deactivate(*entry);
    const std::uint64_t id = entry->id;
    std::erase_if(ignoredPairs_, [id](const ColliderPair& pair) { return pair.first == id || pair.second == id; });
    // The waiting lists hold raw pointers and may contain inactive entries, so Deactivate does not
    // make this unnecessary.
    std::erase(pendingShapes_, entry);
    if (entry->rolePending) std::erase(pendingRoles_, entry);
    collider.entry_ = nullptr;
    colliderById_.erase(id);
    const std::size_t slot = entry->slot;
    // The last entry fills the gap. Removing slot 1 of 4 moves the entry from slot 3 into slot 1
    // and corrects its index. colliders_ is therefore in no particular order, and code that needs
    // id order sorts a copy.
    if (slot + 1 != colliders_.size()) {
        std::swap(colliders_[slot], colliders_.back());
        colliders_[slot]->slot = slot;
    }
    colliders_.pop_back();  // frees the entry
}

// Puts the entry at the head of the chain of colliders on this transform; the transform itself
// stores only that head.
void WorldState::LinkToTransform(ColliderEntry& entry) {
    Transform& t = entry.collider->transform();
    entry.nextOnTransform = static_cast<ColliderEntry*>(t.mirrorRecord());
    t.SetMirrorRecord(&entry);
}

void WorldState::UnlinkFromTransform(ColliderEntry& entry) {
    Transform& t = entry.collider->transform();
    // The head is replaced on the transform, any other entry is bridged by the one before it.
    if (t.mirrorRecord() == &entry) {
        t.SetMirrorRecord(entry.nextOnTransform);
    } else {
        for (auto* e = static_cast<ColliderEntry*>(t.mirrorRecord()); e != nullptr; e = e->nextOnTransform)
            if (e->nextOnTransform == &entry) {
                e->nextOnTransform = entry.nextOnTransform;
                break;
            }
    }
    entry.nextOnTransform = nullptr;
}

ColliderEntry* WorldState::FindCollider(std::uint64_t id) const {
    const auto found = colliderById_.find(id);
    return found != colliderById_.end() ? found->second : nullptr;
}

// Brings the list in line with the entry's activity and trigger state, so it may be called after
// any change to either. The flag spares a search and prevents duplicates.
void WorldState::ListTrigger(ColliderEntry& entry) {
    const bool listed = entry.active && entry.collider->isTrigger();
    if (listed == entry.listedTrigger) return;
    entry.listedTrigger = listed;
    if (listed)
        enabledTriggers_.push_back(&entry);
    else
        std::erase(enabledTriggers_, &entry);
}

void WorldState::SetActive(Collider& collider, bool active) {
    ColliderEntry* entry = collider.entry_;
    if (entry == nullptr || entry->active == active) return;
    if (!active) {
        Deactivate(*entry);
        return;
    }
    entry->active = true;
    LinkToTransform(*entry);
    // Transforms may have moved while the entry was off and unlinked, so the geometry is
    // recomputed whatever it held before.
    entry->shapeDirty = true;
    UpdateGeometry(*entry);
    // Inserted with the bounds just computed. Queries see the collider from here on, while its
    // role in the dynamics world waits for the next fixed step.
    tree_.Insert(entry->place, entry->bounds, entry);
    ListTrigger(*entry);
    PlaceForTriggers(*entry);
    QueueRole(*entry);
}

void WorldState::Deactivate(ColliderEntry& entry) {
    if (!entry.active) return;
    entry.active = false;
    UnlinkFromTransform(entry);
    // ListTrigger reads entry.active, so the flag is cleared before this.
    ListTrigger(entry);
    tree_.Remove(entry.place);
    triggers_.Forget(entry.id);
    // The list holds raw pointers, and the flag tells whether a search in it is needed at all.
    if (entry.movedSinceTriggers) {
        std::erase(movedSinceTriggers_, &entry);
        entry.movedSinceTriggers = false;
    }
    // Takes the collider's object out of Bullet, or the collider out of its body's part list,
    // depending on the role it had.
    SetRole(entry, DynamicsRole::None, nullptr);
    entry.attached = nullptr;
    PlaceForTriggers(entry);
}

void WorldState::MarkShapeChanged(Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (entry == nullptr) return;
    // Inactive entries are listed too; Sync passes over them, and SetActive marks the shape dirty
    // anyway.
    if (std::find(pendingShapes_.begin(), pendingShapes_.end(), entry) == pendingShapes_.end())
        pendingShapes_.push_back(entry);
    entry->shapeDirty = true;
}

void WorldState::MarkRoleChanged(Collider& collider) {
    if (ColliderEntry* entry = collider.entry_) {
        // The trigger list and the trigger trees follow at once, but the Bullet role waits in the
        // queue until SettleRoles.
        ListTrigger(*entry);
        PlaceForTriggers(*entry);
        QueueRole(*entry);
    }
    // A trigger that stops being one (or a collider that becomes one) changes pairs where
    // nothing moved.
    filtersChanged_ = true;
}

ColliderEntry* WorldState::EntryOf(const Collider& collider) const { return collider.entry_; }

std::optional<Aabb> WorldState::BoundsOf(const Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (entry == nullptr || !entry->active) return std::nullopt;
    // Moves made since the last sync would otherwise be missing from the answer, which is why
    // reading bounds can change this world's state.
    Sync();
    return entry->bounds;
}

// ---------------------------------------------------------------- transforms

void WorldState::Sync() {
    engine_.TakeMovedTransforms(moved_);
    const std::uint64_t hierarchy = engine_.hierarchyEpoch();
    const bool rehung = hierarchy != syncedHierarchy_;
    if (rehung) {
        syncedHierarchy_ = hierarchy;
        filtersChanged_ = true;  // a layer may have changed too
    }
    // Most calls can end here. The hierarchy epoch is already recorded, and the filter mark set
    // above survives the return.
    if (moved_.empty() && pendingShapes_.empty()) return;
    // Entries stamped with this number are already in touched_, so one with both a changed shape
    // and a moved transform is handled once.
    ++syncRound_;
    touched_.clear();
    for (ColliderEntry* entry : pendingShapes_) {
        if (!entry->active || entry->syncRound == syncRound_) continue;
        entry->syncRound = syncRound_;
        touched_.push_back(entry);
    }
    pendingShapes_.clear();
    for (Transform* t : moved_) SyncSubtree(*t, touched_);
    // In instance id order, as a pass over every collider would go: the query tree then takes
    // the same shape from run to run.
    std::sort(touched_.begin(), touched_.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    for (ColliderEntry* entry : touched_) UpdateGeometry(*entry);
    // A change of parent writes the transform, so whatever may now move with another body is
    // among what was touched.
    if (rehung)
        for (ColliderEntry* entry : touched_) QueueRole(*entry);
}

void WorldState::SyncSubtree(Transform& root, std::vector<ColliderEntry*>& touched) {
    // The engine's transform epoch grows between any two walks (something was written for there
    // to be a walk at all) and never restarts, unlike this world's own rounds.
    const std::uint64_t walkMark = engine_.transformEpoch();
    // A member is reused as the stack, which saves an allocation for each moved transform.
    std::vector<Transform*>& pending = walk_;
    pending.clear();
    if (root.HasMirrorRecordBelow()) pending.push_back(&root);
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        // Already walked this round, from a moved transform above it or from itself.
        if (t->mirrorMark() == walkMark) continue;
        // If a parent and its child are both in the moved list, whichever is walked second stops
        // where it meets this mark, so no branch is walked twice.
        t->SetMirrorMark(walkMark);
        for (auto* entry = static_cast<ColliderEntry*>(t->mirrorRecord()); entry != nullptr;
             entry = entry->nextOnTransform) {
            if (!entry->active || entry->syncRound == syncRound_) continue;
            entry->syncRound = syncRound_;
            touched.push_back(entry);
        }
        for (Transform* child : t->children())
            if (child->HasMirrorRecordBelow()) pending.push_back(child);
    }
}

void WorldState::SyncAfterOwnWrite(std::uint64_t /*epochBefore*/, Transform& /*root*/) { Sync(); }

// Recomputes one entry from its transform and passes the result to the trees, the Bullet object or
// the body, whichever applies. If neither geometry nor shape changed it returns early, and nothing
// counts as moved.
void WorldState::UpdateGeometry(ColliderEntry& entry) {
    WorldGeometry geometry = ComputeGeometry(*entry.collider);
    if (!entry.shapeDirty && geometry == entry.geometry) return;
    if (const auto* frame = std::get_if<MeshFrame>(&geometry)) {
        // The tree is built from scaled vertices, so a new scale needs a new mesh, while turning
        // or moving only changes the bounds.
        if (entry.shapeDirty || !entry.mesh || !(entry.mesh->scale == frame->scale)) RebuildMesh(entry, frame->scale);
        entry.bounds = MeshBounds(*entry.mesh, *frame);
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&geometry)) {
        entry.bounds = Aabb::Of(*capsule);
    } else if (const auto* box = std::get_if<BoxShape>(&geometry)) {
        entry.bounds = Aabb::Of(*box);
    }
    // Compared before entry.geometry is overwritten on the next line.
    const bool sizeChanged = entry.shapeDirty || SizeKey(geometry) != SizeKey(entry.geometry);
    entry.geometry = std::move(geometry);
    entry.shapeDirty = false;
    tree_.Move(entry.place, entry.bounds, &entry);
    if (entry.role == DynamicsRole::Static || entry.role == DynamicsRole::Controller) UpdateDynamicsObject(entry);
    // A new size alters the compound shape and the mass split, so the body is marked and rebuilt
    // at the next SettleRoles.
    if (entry.role == DynamicsRole::BodyPart && sizeChanged && entry.attached != nullptr) entry.attached->dirty = true;
    PlaceForTriggers(entry);
    // One place in the list is enough, however often the collider moves before the triggers run.
    if (entry.active && !entry.movedSinceTriggers) {
        entry.movedSinceTriggers = true;
        movedSinceTriggers_.push_back(&entry);
    }
}

void WorldState::RebuildMesh(ColliderEntry& entry, Vector3 scale) {
    // The dynamics world may still use the old tree; take the object out first.
    if (entry.dynamicsObject) {
        // Dropping the role removes the Bullet object that points at the old shape, and the queue
        // brings it back with the new one at the next fixed step.
        SetRole(entry, DynamicsRole::None, nullptr);
        QueueRole(entry);
    }
    const auto& collider = static_cast<const MeshCollider&>(*entry.collider);
    auto mesh = std::make_unique<MeshData>();
    mesh->scale = scale;
    for (const Vector3& v : collider.vertices()) {
        const Vector3 scaled = Vector3::Scale(v, scale);
        mesh->vertices.insert(mesh->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    mesh->indices = collider.triangles();
    // Without indices the shape stays null, and UpdateDynamicsObject then creates no object.
    if (!mesh->indices.empty()) {
        // Bullet keeps the pointers set below and does not copy the arrays. The vectors must stay
        // unchanged while the shape lives, so MeshData owns both together.
        btIndexedMesh part;
        // Twelve indices make four triangles, each starting three ints after the one before.
        part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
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
    filtersChanged_ = true;
}

bool WorldState::PairIgnored(std::uint64_t a, std::uint64_t b) const {
    // The test for an empty set spares building and looking up a key in the usual case without
    // ignored pairs.
    return !ignoredPairs_.empty() && ignoredPairs_.count(MakePair(a, b)) != 0;
}

bool WorldState::Meet(const ColliderEntry& a, const ColliderEntry& b) const {
    return layers_.Collide(a.collider->gameObject().layer(), b.collider->gameObject().layer()) &&
           !PairIgnored(a.id, b.id);
}

// An owner is a single collider or a body with its parts, and each member of one is checked
// against each of the other. One refused pair keeps the two objects apart entirely: a body with 2
// parts against one with 3 needs all 6 pairs allowed. A body without parts has nothing to refuse.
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
    std::vector<const ColliderEntry*> entries;
    entries.reserve(colliders_.size());
    for (const auto& entry : colliders_) entries.push_back(entry.get());
    // The slots in colliders_ shift when a collider is removed; sorting keeps the triangle order
    // independent of that.
    std::sort(entries.begin(), entries.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    std::vector<Vector3> out;
    for (const ColliderEntry* entry : entries) {
        const Collider& collider = *entry->collider;
        if (!entry->active || collider.isTrigger() || collider.kind() == ColliderKind::Controller) continue;
        if ((layerMask & LayerBit(collider.gameObject().layer())) == 0) continue;
        // Colliders on a kinematic body count as static here, and only those on a dynamic one are
        // left out.
        if (const Rigidbody* body = collider.attachedRigidbody(); body != nullptr && !body->isKinematic()) continue;
        // Straight from the transforms, so that nothing needs syncing here.
        const WorldGeometry geometry = ComputeGeometry(collider);
        if (const auto* capsule = std::get_if<CapsuleShape>(&geometry)) {
            AppendCapsuleTriangles(*capsule, out);
        } else if (const auto* box = std::get_if<BoxShape>(&geometry)) {
            AppendBoxTriangles(*box, out);
        } else if (std::holds_alternative<MeshFrame>(geometry)) {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            const Transform& t = collider.transform();
            // Indices come in threes, so pushing one world point for each yields the consecutive
            // triples that the other shapes append as well.
            for (const int index : mesh.triangles())
                out.push_back(t.TransformPoint(mesh.vertices()[static_cast<std::size_t>(index)]));
        }
    }
    return out;
}

}  // namespace engine::physics_detail
