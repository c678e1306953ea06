#include "game/character/controls/view_blockers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/physics/query_filter.h"
#include "engine/render/mesh_renderer.h"

namespace Vellotrix::Components {

namespace {

// The unit shapes' bounds in their own space: a 1 m box and ball, a 2 m capsule and cylinder of
// radius 0.5, a 10 m plane.
engine::Vector3 HalfExtentsOf(engine::MeshShape shape) {
    switch (shape) {
        case engine::MeshShape::Capsule:
        case engine::MeshShape::Cylinder: return {0.5f, 1.0f, 0.5f};
        case engine::MeshShape::Plane: return {5.0f, 0.0f, 5.0f};
        case engine::MeshShape::Box:
        case engine::MeshShape::Sphere: break;
    }
    return {0.5f, 0.5f, 0.5f};
}

// Whether two vectors are the very same numbers (a write of the value already there included).
bool SameBits(const engine::Vector3& a, const engine::Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

float LargestOf(engine::Vector3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Where the segment a + t (b - a), t in 0..1, enters the box centred on the origin; nothing when
// it misses or starts inside.
std::optional<float> Entry(engine::Vector3 a, engine::Vector3 b, engine::Vector3 half) {
    float enter = 0.0f;
    float leave = 1.0f;
    bool inside = true;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float start = a[axis];
        const float span = b[axis] - start;
        if (std::abs(start) > half[axis]) inside = false;
        if (std::abs(span) < 1e-9f) {
            if (std::abs(start) > half[axis]) return std::nullopt;
            continue;
        }
        float t0 = (-half[axis] - start) / span;
        float t1 = (half[axis] - start) / span;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    if (inside) return std::nullopt;
    return enter;
}

// Where a transform's slot in the table of places starts; the table's size is a power of two.
std::size_t SlotOf(const engine::Transform* transform, std::size_t mask) {
    const auto bits = reinterpret_cast<std::uintptr_t>(transform);
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

}  // namespace

// A query's segment with what every distance to it needs, worked out once; its distances are
// DistanceToSegment's, step for step.
struct ViewBlockers::Segment {
    Segment(engine::Vector3 a, engine::Vector3 b)
        : from(a), to(b), span(b - a), lengthSquared(engine::Vector3::Dot(span, span)) {}

    float DistanceTo(engine::Vector3 point) const {
        const float t = lengthSquared > 0.0f
                            ? std::clamp(engine::Vector3::Dot(point - from, span) / lengthSquared, 0.0f, 1.0f)
                            : 0.0f;
        return engine::Vector3::Distance(point, from + span * t);
    }

    engine::Vector3 from;
    engine::Vector3 to;
    engine::Vector3 span;
    float lengthSquared;
};

float DistanceToSegment(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 span = b - a;
    const float lengthSquared = engine::Vector3::Dot(span, span);
    const float t =
        lengthSquared > 0.0f ? std::clamp(engine::Vector3::Dot(point - a, span) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return engine::Vector3::Distance(point, a + span * t);
}

bool ViewBlockers::SameShapes(const engine::Engine& engine) {
    if (builtObjects_ == engine.objectSetEpoch()) return true;
    // Objects came or went, but with no change of parent the groups still hold unless the
    // shapes themselves are others: a transform on the way to a shape can only go with it.
    const auto renderers = engine.FindObjectsOfType<engine::MeshRenderer>(true);
    if (renderers.size() != builtIds_.size()) return false;
    for (std::size_t i = 0; i < renderers.size(); ++i)
        if (renderers[i]->instanceId() != builtIds_[i]) return false;
    builtObjects_ = engine.objectSetEpoch();
    return true;
}

const ViewBlockers::Place* ViewBlockers::PlaceOf(const engine::Transform* transform) const {
    if (places_.empty()) return nullptr;
    const std::size_t mask = places_.size() - 1;
    for (std::size_t slot = SlotOf(transform, mask);; slot = (slot + 1) & mask) {
        const Place& place = places_[slot];
        if (place.build != build_) return nullptr;
        if (place.transform == transform) return &place;
    }
}

void ViewBlockers::Remember(const Place& place) {
    // At most half full, so that a search meets an empty slot soon.
    if ((placesUsed_ + 1) * 2 > places_.size()) {
        std::vector<Place> old(std::max<std::size_t>(64, places_.size() * 2));
        old.swap(places_);
        placesUsed_ = 0;
        for (const Place& kept : old)
            if (kept.build == build_) Remember(kept);
    }
    const std::size_t mask = places_.size() - 1;
    std::size_t slot = SlotOf(place.transform, mask);
    while (places_[slot].build == build_) slot = (slot + 1) & mask;
    places_[slot] = place;
    places_[slot].build = build_;
    ++placesUsed_;
}

ViewBlockers::Group& ViewBlockers::NewGroup() {
    if (groupCount_ == groups_.size()) groups_.emplace_back();
    Group& group = groups_[groupCount_++];
    group.transforms.clear();
    group.stamps.clear();
    group.nodes.clear();
    group.shapes.clear();
    group.current = false;
    return group;
}

void ViewBlockers::Rebuild(const engine::Engine& engine) {
    builtFor_ = &engine;
    builtObjects_ = engine.objectSetEpoch();
    builtHierarchy_ = engine.hierarchyEpoch();
    groupCount_ = 0;
    builtIds_.clear();
    if (++build_ == 0) {
        // Counted round after four thousand million builds: slots of the first ones would look taken.
        std::fill(places_.begin(), places_.end(), Place{});
        build_ = 1;
    }
    placesUsed_ = 0;
    // Inactive ones too: an object can be switched on without anything else changing.
    const auto renderers = engine.FindObjectsOfType<engine::MeshRenderer>(true);
    for (const engine::MeshRenderer* renderer : renderers) builtIds_.push_back(renderer->instanceId());
    for (const engine::MeshRenderer* renderer : renderers) {
        // Up to the first transform already placed, or to the root of a new group.
        chain_.clear();
        const Place* known = nullptr;
        for (const engine::Transform* t = &renderer->transform(); t != nullptr; t = t->parent()) {
            known = PlaceOf(t);
            if (known != nullptr) break;
            chain_.push_back(t);
        }
        std::size_t group = 0;
        int parent = -1;
        if (known != nullptr) {
            group = known->group;
            parent = known->node;
        } else {
            group = groupCount_;
            NewGroup();
        }
        Group& into = groups_[group];
        for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
            const int node = static_cast<int>(into.nodes.size());
            into.transforms.push_back(*it);
            into.stamps.push_back(0);
            into.nodes.push_back({parent});
            Remember({*it, group, node});
            parent = node;
        }
        groups_[group].shapes.push_back({renderer, parent, renderer->shape()});
    }
}

void ViewBlockers::Refresh(Group& group) {
    const std::size_t count = group.transforms.size();
    if (!group.current) {
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Transform& transform = *group.transforms[i];
            Node& node = group.nodes[i];
            group.stamps[i] = transform.changeStamp();
            node.position = transform.localPosition();
            node.scale = transform.localScale();
            node.offsetBound = i == 0 ? 0.0f : node.position.Magnitude();
            node.scaleBound = LargestOf(node.scale);
        }
        for (Shape& shape : group.shapes) shape.kind = shape.renderer->shape();
        TakeReach(group);
        group.current = true;
        return;
    }
    // Most groups (a base, a sign) have nothing written: their stamps are compared four at a time,
    // up to the first four with a change.
    const engine::Transform* const* transforms = group.transforms.data();
    const std::uint64_t* stamps = group.stamps.data();
    std::size_t first = 0;
    for (; first + 4 <= count; first += 4) {
        const std::uint64_t differ = (transforms[first]->changeStamp() ^ stamps[first]) |
                                     (transforms[first + 1]->changeStamp() ^ stamps[first + 1]) |
                                     (transforms[first + 2]->changeStamp() ^ stamps[first + 2]) |
                                     (transforms[first + 3]->changeStamp() ^ stamps[first + 3]);
        if (differ != 0) break;
    }
    bool moved = false;
    bool beyond = false;
    for (std::size_t i = first; i < count; ++i) {
        const engine::Transform& transform = *transforms[i];
        const std::uint64_t stamp = transform.changeStamp();
        if (stamp == stamps[i]) continue;
        group.stamps[i] = stamp;
        moved = true;
        Node& node = group.nodes[i];
        const engine::Vector3 position = transform.localPosition();
        const engine::Vector3 localScale = transform.localScale();
        if (SameBits(position, node.position) && SameBits(localScale, node.scale)) continue;
        node.position = position;
        node.scale = localScale;
        // Written "not within" so that a pose gone bad (not a number) counts as beyond: its reach
        // is then no number either, and the group is never left out. The root's own offset is
        // where the reach is measured from: it moves the group, not its reach.
        const float offset = i == 0 ? 0.0f : position.Magnitude();
        const float scale = LargestOf(localScale);
        if (!(offset <= node.offsetBound)) {
            node.offsetBound = offset;
            beyond = true;
        }
        if (!(scale <= node.scaleBound)) {
            node.scaleBound = scale;
            beyond = true;
        }
    }
    if (!moved) return;
    for (Shape& shape : group.shapes) shape.placed = false;
    if (beyond) TakeReach(group);
}

void ViewBlockers::FollowKinds(Group& group) {
    bool changed = false;
    for (Shape& shape : group.shapes) {
        const engine::MeshShape kind = shape.renderer->shape();
        if (kind == shape.kind) continue;
        shape.kind = kind;
        shape.placed = false;
        changed = true;
    }
    if (changed) TakeReach(group);
}

void ViewBlockers::TakeReach(Group& group) {
    // A child sits at its parent's position plus its local position scaled by the parent's world
    // scale and turned, so no farther than the parent plus the local offset times the largest
    // scale on the way; a shape's ball is its unit half diagonal times that scale.
    offsets_.resize(group.nodes.size());
    scales_.resize(group.nodes.size());
    for (std::size_t i = 0; i < group.nodes.size(); ++i) {
        const Node& node = group.nodes[i];
        if (node.parent < 0) {
            offsets_[i] = 0.0f;
            scales_[i] = node.scaleBound;
            continue;
        }
        const auto parent = static_cast<std::size_t>(node.parent);
        offsets_[i] = offsets_[parent] + scales_[parent] * node.offsetBound;
        scales_[i] = scales_[parent] * node.scaleBound;
    }
    const float widest = HalfExtentsOf(engine::MeshShape::Plane).Magnitude();
    float reach = 0.0f;
    float reachAnyKind = 0.0f;
    for (const Shape& shape : group.shapes) {
        const auto node = static_cast<std::size_t>(shape.node);
        reach = std::max(reach, offsets_[node] + scales_[node] * HalfExtentsOf(shape.kind).Magnitude());
        reachAnyKind = std::max(reachAnyKind, offsets_[node] + scales_[node] * widest);
    }
    group.reach = reach;
    group.reachAnyKind = reachAnyKind;
}

std::optional<float> ViewBlockers::EntryInto(Shape& shape, const Segment& segment, std::uint32_t layers,
                                             const engine::GameObject* ignored) {
    const engine::MeshRenderer& renderer = *shape.renderer;
    const engine::Transform& transform = renderer.transform();
    if (!shape.placed) {
        const engine::Vector3 scale = transform.lossyScale();
        shape.flat = std::abs(scale.x * scale.y * scale.z) < 1e-12f;
        shape.centre = transform.position();
        shape.radius = LargestOf(scale) * HalfExtentsOf(shape.kind).Magnitude();
        shape.placed = true;
    }
    // Most shapes are nowhere near the segment: a ball around each leaves them out cheaply, before
    // anything else about them is looked at.
    if (shape.flat || segment.DistanceTo(shape.centre) > shape.radius) return std::nullopt;
    if (renderer.IsDestroyPending() || !renderer.enabled() || renderer.color().a < 0.99f) return std::nullopt;
    const engine::GameObject& object = renderer.gameObject();
    if (!object.activeInHierarchy() || (engine::LayerBit(object.layer()) & layers) == 0) return std::nullopt;
    if (ignored != nullptr && (&object == ignored || transform.IsChildOf(ignored->transform()))) return std::nullopt;
    return Entry(transform.InverseTransformPoint(segment.from), transform.InverseTransformPoint(segment.to),
                 HalfExtentsOf(shape.kind));
}

std::optional<float> ViewBlockers::FirstAlong(const engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                              std::uint32_t layers, const engine::GameObject* ignored) {
    const float length = engine::Vector3::Distance(from, to);
    if (length <= 0.0f) return std::nullopt;
    if (builtFor_ != &engine || builtHierarchy_ != engine.hierarchyEpoch() || !SameShapes(engine)) Rebuild(engine);
    const Segment segment(from, to);
    std::optional<float> nearest;
    for (std::size_t g = 0; g < groupCount_; ++g) {
        Group& group = groups_[g];
        const engine::Transform& root = *group.transforms.front();
        // A group is a whole hierarchy: under the one left out, all of it is.
        if (ignored != nullptr && root.IsChildOf(ignored->transform())) continue;
        Refresh(group);
        // The margin covers the rounding of the bound and of the shapes' own world poses: the
        // groups left out are only ones whose every shape the ball test would leave out.
        const float apart = segment.DistanceTo(root.position());
        if (apart > group.reachAnyKind * 1.0001f + 1e-3f) continue;
        FollowKinds(group);
        if (apart > group.reach * 1.0001f + 1e-3f) continue;
        for (Shape& shape : group.shapes) {
            const auto entry = EntryInto(shape, segment, layers, ignored);
            if (entry && (!nearest || *entry * length < *nearest)) nearest = *entry * length;
        }
    }
    return nearest;
}

std::optional<float> FirstShapeAlong(const engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                     std::uint32_t layers, const engine::GameObject* ignored) {
    ViewBlockers blockers;
    return blockers.FirstAlong(engine, from, to, layers, ignored);
}

}  // namespace Vellotrix::Components
