#include "game/character/controls/view_blockers.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

float DistanceToSegment(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 span = b - a;
    const float lengthSquared = engine::Vector3::Dot(span, span);
    const float t =
        lengthSquared > 0.0f ? std::clamp(engine::Vector3::Dot(point - a, span) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return engine::Vector3::Distance(point, a + span * t);
}

std::optional<float> FirstShapeAlong(const engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                     std::uint32_t layers, const engine::GameObject* ignored) {
    const float length = engine::Vector3::Distance(from, to);
    if (length <= 0.0f) return std::nullopt;
    std::optional<float> nearest;
    for (const engine::MeshRenderer* renderer : engine.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->enabled() || renderer->color().a < 0.99f) continue;
        const engine::GameObject& object = renderer->gameObject();
        if ((engine::LayerBit(object.layer()) & layers) == 0) continue;
        if (ignored != nullptr && (&object == ignored || object.transform().IsChildOf(ignored->transform()))) continue;
        const engine::Transform& transform = object.transform();
        const engine::Vector3 scale = transform.lossyScale();
        if (std::abs(scale.x * scale.y * scale.z) < 1e-12f) continue;
        // Most shapes are nowhere near the segment: a ball around each leaves them out cheaply.
        const engine::Vector3 half = HalfExtentsOf(renderer->shape());
        const float reach = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) * half.Magnitude();
        if (DistanceToSegment(transform.position(), from, to) > reach) continue;
        const auto entry = Entry(transform.InverseTransformPoint(from), transform.InverseTransformPoint(to), half);
        if (entry && (!nearest || *entry * length < *nearest)) nearest = *entry * length;
    }
    return nearest;
}

}  // namespace Vellotrix::Components
