// Queries of the world: casts and overlaps for game code, and the sweeps of the character
// controller. Bullet's tree finds the candidates; our exact code decides.
#include <algorithm>

#include "engine/kernel/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_state.h"

namespace engine::physics_detail {

namespace {

// Mesh triangles are stored in the mesh's own frame, so a shape is brought there to search them.
// The frame only moves and turns, hence the radius stays. With a mesh at x = 10, unrotated, an end
// at x = 12 comes to x = 2.
CapsuleShape ToFrame(const CapsuleShape& capsule, const MeshFrame& frame) {
    const Quaternion inverse = frame.rotation.Inverse();
    return {inverse * (capsule.a - frame.position), inverse * (capsule.b - frame.position), capsule.radius};
}

BoxShape ToFrame(const BoxShape& box, const MeshFrame& frame) {
    const Quaternion inverse = frame.rotation.Inverse();
    BoxShape local = box;
    local.center = inverse * (box.center - frame.position);
    // The axes are directions, so they are turned but not shifted.
    for (Vector3& axis : local.axes) axis = inverse * axis;
    return local;
}

Aabb LocalBounds(const QueryShape& shape, const MeshFrame& frame) {
    // The shape is turned first and bounded afterwards, which gives a tighter box than turning its
    // world bounds.
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) return Aabb::Of(ToFrame(*capsule, frame));
    return Aabb::Of(ToFrame(std::get<BoxShape>(shape), frame));
}

bool Overlaps(const QueryShape& shape, const TriangleShape& triangle) {
    // The qualified name goes straight to the exact test for the two shapes. The overloads here
    // take a QueryShape, to which a capsule or a box converts.
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) return physics_detail::Overlaps(*capsule, triangle);
    return physics_detail::Overlaps(std::get<BoxShape>(shape), triangle);
}

bool Overlaps(const QueryShape& shape, const CapsuleShape& target) {
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) return physics_detail::Overlaps(*capsule, target);
    // Overlap does not depend on the order, so the capsule goes first and the capsule-against-box
    // test serves both ways.
    return physics_detail::Overlaps(target, std::get<BoxShape>(shape));
}

bool Overlaps(const QueryShape& shape, const BoxShape& target) {
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) return physics_detail::Overlaps(*capsule, target);
    return physics_detail::Overlaps(std::get<BoxShape>(shape), target);
}

RaycastHit ToRaycastHit(const EntryContact& contact, const ColliderEntry& entry, Vector3 direction) {
    RaycastHit hit;
    // A cast that starts inside has no real contact point or surface normal. The normal faces
    // against the cast, and point and distance keep the values a RaycastHit starts with.
    if (contact.startOverlap) {
        hit.normal = -direction;
    } else {
        hit.point = contact.hit.point;
        hit.normal = contact.hit.normal;
        hit.distance = contact.hit.distance;
    }
    hit.collider = MakeHandle(entry.collider);
    return hit;
}

}  // namespace

// The region is in the mesh's frame, but the triangles reach the callback in world space. Bullet
// selects them by their bounds, so some may lie outside the region and the callback must test each
// one itself. There is no way to stop early.
template <class F>
void WorldState::ForEachMeshTriangle(const ColliderEntry& entry, const Aabb& localRegion, F&& f) const {
    // An entry whose mesh is not there has no triangles to visit, so it is never hit.
    if (!entry.mesh || !entry.mesh->shape) return;
    const MeshFrame& frame = std::get<MeshFrame>(entry.geometry);
    struct Visitor final : btTriangleCallback {
        Visitor(const MeshFrame& meshFrame, F& visit) : frame_(meshFrame), visit_(visit) {}
        void processTriangle(btVector3* v, int /*part*/, int /*index*/) override {
            visit_(TriangleShape{frame_.position + frame_.rotation * FromBullet(v[0]),
                                 frame_.position + frame_.rotation * FromBullet(v[1]),
                                 frame_.position + frame_.rotation * FromBullet(v[2])});
        }
        const MeshFrame& frame_;
        F& visit_;
    } visitor(frame, f);
    entry.mesh->shape->processAllTriangles(&visitor, ToBullet(localRegion.min), ToBullet(localRegion.max));
}

// Does the same for a moving capsule: it visits the triangles near the path of its bounding box,
// again only as candidates. Caster and direction are in world space.
template <class F>
void WorldState::ForEachMeshTriangleAlong(const ColliderEntry& entry, const CapsuleShape& caster, Vector3 direction,
                                          float distance, F&& f) const {
    if (!entry.mesh || !entry.mesh->shape) return;
    const MeshFrame& frame = std::get<MeshFrame>(entry.geometry);
    const Aabb local = Aabb::Of(ToFrame(caster, frame));
    // The limit keeps the end point finite when the caller gives an endless distance.
    const float length = std::min(distance, QueryTree::kMaxSearch);
    // Written as a negation so that a distance that is not a number also ends here, along with
    // zero and negative ones. Only the triangles around the start are visited then.
    if (!(length > 0.0f)) {
        ForEachMeshTriangle(entry, local, f);
        return;
    }
    struct Visitor final : btTriangleCallback {
        Visitor(const MeshFrame& meshFrame, F& visit) : frame_(meshFrame), visit_(visit) {}
        void processTriangle(btVector3* v, int /*part*/, int /*index*/) override {
            visit_(TriangleShape{frame_.position + frame_.rotation * FromBullet(v[0]),
                                 frame_.position + frame_.rotation * FromBullet(v[1]),
                                 frame_.position + frame_.rotation * FromBullet(v[2])});
        }
        const MeshFrame& frame_;
        F& visit_;
    } visitor(frame, f);
    const Vector3 from = local.Center();
    const Vector3 to = from + frame.rotation.Inverse() * direction * length;
    // Bullet expects the box relative to the moving point. A box from 1 to 3 along an axis has its
    // centre at 2 and is passed as -1 to 1.
    entry.mesh->shape->performConvexcast(&visitor, ToBullet(from), ToBullet(to), ToBullet(local.min - from),
                                         ToBullet(local.max - from));
}

bool WorldState::Accepts(const ColliderEntry& entry, std::uint32_t layerMask, bool triggers) const {
    // An entry without geometry is turned away here, before any code looks for a shape in it.
    if (!entry.active || std::holds_alternative<std::monostate>(entry.geometry)) return false;
    if ((layerMask & LayerBit(entry.collider->gameObject().layer())) == 0) return false;
    return triggers || !entry.collider->isTrigger();
}

std::optional<EntryContact> WorldState::SweepEntry(const ColliderEntry& entry, const CapsuleShape& caster,
                                                   Vector3 direction, float maxDistance) const {
    // Overlap is tested before the sweep, so a caster that starts inside is reported as such, at
    // distance zero and with the direction that would separate the two.
    const auto simple = [&](const auto& target) -> std::optional<EntryContact> {
        if (physics_detail::Overlaps(caster, target))
            return EntryContact{true, SweepHit{0.0f, Vector3::Zero(), SeparationDirection(caster, target), true}};
        if (auto hit = Sweep(caster, direction, maxDistance, target)) return EntryContact{false, *hit};
        return std::nullopt;
    };
    if (const auto* capsule = std::get_if<CapsuleShape>(&entry.geometry)) return simple(*capsule);
    if (const auto* box = std::get_if<BoxShape>(&entry.geometry)) return simple(*box);
    if (!std::holds_alternative<MeshFrame>(entry.geometry)) return std::nullopt;

    // One hit for the whole mesh: an overlap anywhere, or else the earliest triangle.
    std::optional<EntryContact> best;
    ForEachMeshTriangleAlong(entry, caster, direction, maxDistance, [&](const TriangleShape& triangle) {
        // The walk over the triangles cannot be broken off, so once an overlap is found the
        // remaining ones are passed over. No later hit can replace it.
        if (best && best->startOverlap) return;
        if (physics_detail::Overlaps(caster, triangle)) {
            best = EntryContact{true, SweepHit{0.0f, Vector3::Zero(), SeparationDirection(caster, triangle), true}};
            return;
        }
        // Later triangles are swept only a little beyond the best hit so far. With a best of 2 the
        // reach is 2.0001: farther triangles drop out early, while one at practically the same
        // distance still gets to IsEarlier.
        const float reach = best ? best->hit.distance + 1e-4f : maxDistance;
        if (auto hit = Sweep(caster, direction, reach, triangle))
            if (!best || IsEarlier(*hit, best->hit)) best = EntryContact{false, *hit};
    });
    return best;
}

bool WorldState::OverlapEntry(const ColliderEntry& entry, const QueryShape& shape) const {
    if (const auto* capsule = std::get_if<CapsuleShape>(&entry.geometry)) return Overlaps(shape, *capsule);
    if (const auto* box = std::get_if<BoxShape>(&entry.geometry)) return Overlaps(shape, *box);
    const auto* frame = std::get_if<MeshFrame>(&entry.geometry);
    if (frame == nullptr) return false;
    bool found = false;
    ForEachMeshTriangle(entry, LocalBounds(shape, *frame), [&](const TriangleShape& triangle) {
        // Triangles arrive in world space, so the shape is compared as it was given and only the
        // search region was moved into the mesh's frame.
        if (!found && Overlaps(shape, triangle)) found = true;
    });
    return found;
}

bool WorldState::EntriesOverlap(const ColliderEntry& a, const ColliderEntry& b) const {
    // A mesh can be tested only against a capsule or box, so the one that is not a mesh becomes
    // the query shape. If the first is a mesh the two change places; if both are, neither test
    // below applies.
    const ColliderEntry& solid = std::holds_alternative<MeshFrame>(a.geometry) ? b : a;
    const ColliderEntry& other = &solid == &a ? b : a;
    if (const auto* capsule = std::get_if<CapsuleShape>(&solid.geometry)) return OverlapEntry(other, *capsule);
    if (const auto* box = std::get_if<BoxShape>(&solid.geometry)) return OverlapEntry(other, *box);
    return false;  // mesh against mesh
}

std::vector<RaycastHit> WorldState::CastAll(const CapsuleShape& caster, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool triggers) {
    Sync();
    struct Found {
        RaycastHit hit;
        std::uint64_t id;
    };
    std::vector<Found> found;
    // The callback returns the full distance each time, so the search is never narrowed and hits
    // behind the nearest are found too.
    tree_.ForEachAlong(Aabb::Of(caster), direction, maxDistance, [&](void* user) {
        const auto& entry = *static_cast<const ColliderEntry*>(user);
        // Each collider gives at most one hit, and those overlapped at the start are included,
        // unlike in CastFirst.
        if (Accepts(entry, layerMask, triggers))
            if (auto contact = SweepEntry(entry, caster, direction, maxDistance))
                found.push_back({ToRaycastHit(*contact, entry, direction), entry.id});
        return maxDistance;
    });
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        // Equal distances are ordered by id, so the result does not depend on the order in which
        // the tree visits the colliders. Those overlapped at the start all share one distance and
        // thus come in id order.
        return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.id < y.id;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (Found& f : found) hits.push_back(std::move(f.hit));
    return hits;
}

std::optional<RaycastHit> WorldState::CastFirst(const CapsuleShape& caster, Vector3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool triggers) {
    Sync();
    const ColliderEntry* bestEntry = nullptr;
    EntryContact best;
    tree_.ForEachAlong(Aabb::Of(caster), direction, maxDistance, [&](void* user) {
        const auto& entry = *static_cast<const ColliderEntry*>(user);
        // A rejected collider leaves the search as far as it was: just past the best hit, or the
        // whole distance while there is none.
        if (!Accepts(entry, layerMask, triggers)) return bestEntry ? best.hit.distance + 1e-3f : maxDistance;
        // The small margins keep ties alive. With a best hit at 5 this collider is swept to 5.0001
        // and the tree searched to 5.001, so another at the same distance is still seen and the
        // lower id wins. The sweep never goes past maxDistance.
        const float reach = bestEntry ? std::min(maxDistance, best.hit.distance + 1e-4f) : maxDistance;
        // A collider that the caster already overlaps is passed over as a whole. For a mesh this
        // means that one overlapped triangle hides its other triangles from this cast.
        if (auto contact = SweepEntry(entry, caster, direction, reach); contact && !contact->startOverlap) {
            const bool better = bestEntry == nullptr || contact->hit.distance < best.hit.distance ||
                                (contact->hit.distance == best.hit.distance && entry.id < bestEntry->id);
            if (better) {
                best = *contact;
                bestEntry = &entry;
            }
        }
        return bestEntry ? best.hit.distance + 1e-3f : maxDistance;
    });
    if (bestEntry == nullptr) return std::nullopt;
    return ToRaycastHit(best, *bestEntry, direction);
}

std::vector<Collider*> WorldState::Overlap(const QueryShape& shape, std::uint32_t layerMask, bool triggers,
                                           bool firstOnly) {
    Sync();
    const Aabb region = std::holds_alternative<CapsuleShape>(shape) ? Aabb::Of(std::get<CapsuleShape>(shape))
                                                                    : Aabb::Of(std::get<BoxShape>(shape));
    std::vector<const ColliderEntry*> found;
    tree_.ForEachInBox(region, [&](void* user) {
        // The walk goes on after the first match but does no more tests. The match is whichever
        // the tree reached first, not the one with the lowest id.
        if (firstOnly && !found.empty()) return;
        const auto& entry = *static_cast<const ColliderEntry*>(user);
        if (Accepts(entry, layerMask, triggers) && OverlapEntry(entry, shape)) found.push_back(&entry);
    });
    // Ordering by id makes the result independent of the tree's layout.
    std::sort(found.begin(), found.end(), [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (const ColliderEntry* entry : found) colliders.push_back(entry->collider);
    return colliders;
}

// ---------------------------------------------------------------- character controller

namespace {
bool BlocksController(const WorldState& world, const ColliderEntry& self, const ColliderEntry& other) {
    // The controller's own collider is in the same tree and overlaps its own capsule, so without
    // this test it would block itself.
    if (&other == &self || !other.active || other.collider->isTrigger()) return false;
    if (std::holds_alternative<std::monostate>(other.geometry)) return false;
    if (!world.Meet(self, other)) return false;
    // A character's own parts (hit boxes, carried things, ragdoll bones) never stop it.
    return !other.collider->transform().IsChildOf(self.collider->transform());
}
}  // namespace

std::optional<SweepHit> WorldState::SweepForController(const ColliderEntry& self, const CapsuleShape& capsule,
                                                       Vector3 direction, float distance) {
    // Overlaps at the start are judged shape by shape and triangle by triangle (a level mesh is
    // one collider): one blocks at once when the move goes into it, and is passed over when the
    // move leaves it.
    std::optional<SweepHit> best;
    const auto offer = [&](const SweepHit& hit) {
        if (!best || IsEarlier(hit, *best)) best = hit;
    };
    const auto consider = [&](const auto& target) {
        // The start is tested before the sweep, so that a capsule already touching something can
        // still move away from it.
        if (physics_detail::Overlaps(capsule, target)) {
            const Vector3 away = SeparationDirection(capsule, target);
            // Standing slightly in the floor, away points up: a move down gives a negative product
            // and is blocked at distance zero, while a move up or level gives a positive or zero
            // one and goes on. There is no single contact point, so the capsule's middle stands
            // in.
            if (Vector3::Dot(away, direction) < 0.0f) offer({0.0f, (capsule.a + capsule.b) * 0.5f, away, true});
            return;
        }
        // As in SweepEntry, the reach shrinks to just past the best hit, and IsEarlier decides
        // between hits that are nearly equal.
        if (auto hit = Sweep(capsule, direction, best ? best->distance + 1e-4f : distance, target)) offer(*hit);
    };
    tree_.ForEachAlong(Aabb::Of(capsule), direction, distance, [&](void* user) {
        const auto& other = *static_cast<const ColliderEntry*>(user);
        if (!BlocksController(*this, self, other)) return distance;
        if (const auto* target = std::get_if<CapsuleShape>(&other.geometry))
            consider(*target);
        else if (const auto* box = std::get_if<BoxShape>(&other.geometry))
            consider(*box);
        else if (std::holds_alternative<MeshFrame>(other.geometry))
            ForEachMeshTriangleAlong(other, capsule, direction, distance, [&](const TriangleShape& t) { consider(t); });
        // The tree search keeps its full length; only the exact sweeps get shorter as better hits
        // turn up.
        return distance;
    });
    return best;
}

std::optional<Separation> WorldState::DeepestPenetrationForController(const ColliderEntry& self,
                                                                      const CapsuleShape& capsule) {
    constexpr float kTolerance = 1e-4f;
    std::optional<Separation> deepest;
    // Takes an empty result as no contact. Of two equal depths the first one found stays.
    const auto consider = [&deepest](const std::optional<Separation>& separation) {
        if (separation && (!deepest || separation->depth > deepest->depth)) deepest = separation;
    };
    tree_.ForEachInBox(Aabb::Of(capsule), [&](void* user) {
        const auto& other = *static_cast<const ColliderEntry*>(user);
        if (!BlocksController(*this, self, other)) return;
        if (const auto* target = std::get_if<CapsuleShape>(&other.geometry)) {
            consider(Penetration(capsule, *target, kTolerance));
        } else if (const auto* box = std::get_if<BoxShape>(&other.geometry)) {
            consider(Penetration(capsule, *box, kTolerance));
        } else if (const auto* frame = std::get_if<MeshFrame>(&other.geometry)) {
            // The region is in the mesh's frame while the triangles come back in world space, so
            // the capsule is tested as it stands and the separation needs no turning back.
            ForEachMeshTriangle(other, Aabb::Of(ToFrame(capsule, *frame)), [&](const TriangleShape& triangle) {
                consider(Penetration(capsule, triangle, kTolerance));
            });
        }
    });
    // Only the deepest separation is returned, so moving by it may leave shallower overlaps with
    // other colliders. The result is empty when nothing that blocks the controller is penetrated.
    return deepest;
}

}  // namespace engine::physics_detail
