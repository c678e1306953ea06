#include "game/character/controls/view_blockers.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// The fraction of the segment's length at which it enters `renderer`'s shape, when the shape
// counts as a blocker and the ball around it reaches the segment.
std::optional<float> EntryInto(const engine::MeshRenderer& renderer, engine::Vector3 from, engine::Vector3 to,
                               std::uint32_t layers, const engine::GameObject* ignored) {
    if (renderer.IsDestroyPending() || !renderer.enabled() || renderer.color().a < 0.99f) return std::nullopt;
    const engine::GameObject& object = renderer.gameObject();
    if (!object.activeInHierarchy() || (engine::LayerBit(object.layer()) & layers) == 0) return std::nullopt;
    const engine::Transform& transform = object.transform();
    const engine::Vector3 scale = transform.lossyScale();
    if (std::abs(scale.x * scale.y * scale.z) < 1e-12f) return std::nullopt;
    // Most shapes are nowhere near the segment: a ball around each leaves them out cheaply.
    const engine::Vector3 half = HalfExtentsOf(renderer.shape());
    const float reach = LargestOf(scale) * half.Magnitude();
    if (DistanceToSegment(transform.position(), from, to) > reach) return std::nullopt;
    if (ignored != nullptr && (&object == ignored || transform.IsChildOf(ignored->transform()))) return std::nullopt;
    return Entry(transform.InverseTransformPoint(from), transform.InverseTransformPoint(to), half);
}

}  // namespace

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

void ViewBlockers::Rebuild(const engine::Engine& engine) {
    builtFor_ = &engine;
    builtObjects_ = engine.objectSetEpoch();
    builtHierarchy_ = engine.hierarchyEpoch();
    groups_.clear();
    builtIds_.clear();
    // Inactive ones too: an object can be switched on without anything else changing.
    const auto renderers = engine.FindObjectsOfType<engine::MeshRenderer>(true);
    for (const engine::MeshRenderer* renderer : renderers) builtIds_.push_back(renderer->instanceId());
    struct Place {
        std::size_t group;
        int node;
    };
    std::unordered_map<const engine::Transform*, Place> placed;
    placed.reserve(renderers.size() * 3);
    std::vector<const engine::Transform*> chain;
    for (const engine::MeshRenderer* renderer : renderers) {
        // Up to the first transform already placed, or to the root of a new group.
        chain.clear();
        const engine::Transform* t = &renderer->transform();
        auto known = placed.end();
        for (; t != nullptr; t = t->parent()) {
            known = placed.find(t);
            if (known != placed.end()) break;
            chain.push_back(t);
        }
        std::size_t group = 0;
        int parent = -1;
        if (known != placed.end()) {
            group = known->second.group;
            parent = known->second.node;
        } else {
            group = groups_.size();
            groups_.emplace_back();
        }
        std::vector<Node>& nodes = groups_[group].nodes;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const int node = static_cast<int>(nodes.size());
            nodes.push_back({*it, parent});
            placed.emplace(*it, Place{group, node});
            parent = node;
        }
        groups_[group].shapes.push_back({renderer, parent});
    }
}

float ViewBlockers::Reach(const Group& group) {
    // A child sits at its parent's position plus its local position scaled by the parent's world
    // scale and turned, so no farther than the parent plus the local offset times the largest
    // scale on the way; a shape's ball is its unit half diagonal times that scale.
    offsets_.resize(group.nodes.size());
    scales_.resize(group.nodes.size());
    for (std::size_t i = 0; i < group.nodes.size(); ++i) {
        const Node& node = group.nodes[i];
        const float scale = LargestOf(node.transform->localScale());
        if (node.parent < 0) {
            offsets_[i] = 0.0f;
            scales_[i] = scale;
            continue;
        }
        const auto parent = static_cast<std::size_t>(node.parent);
        offsets_[i] = offsets_[parent] + scales_[parent] * node.transform->localPosition().Magnitude();
        scales_[i] = scales_[parent] * scale;
    }
    float reach = 0.0f;
    for (const Shape& shape : group.shapes) {
        const auto node = static_cast<std::size_t>(shape.node);
        reach = std::max(reach, offsets_[node] + scales_[node] * HalfExtentsOf(shape.renderer->shape()).Magnitude());
    }
    return reach;
}

std::optional<float> ViewBlockers::FirstAlong(const engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                              std::uint32_t layers, const engine::GameObject* ignored) {
    const float length = engine::Vector3::Distance(from, to);
    if (length <= 0.0f) return std::nullopt;
    if (builtFor_ != &engine || builtHierarchy_ != engine.hierarchyEpoch() || !SameShapes(engine)) Rebuild(engine);
    std::optional<float> nearest;
    for (const Group& group : groups_) {
        // The margin covers the rounding of the bound and of the shapes' own world poses: the
        // groups left out are only ones whose every shape the ball test would leave out.
        const float reach = Reach(group);
        const engine::Vector3 root = group.nodes.front().transform->position();
        if (DistanceToSegment(root, from, to) > reach * 1.0001f + 1e-3f) continue;
        for (const Shape& shape : group.shapes) {
            const auto entry = EntryInto(*shape.renderer, from, to, layers, ignored);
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
