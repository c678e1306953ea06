/*
 * Hides a ledge's meshes on request, holds its rotation, and answers which grab point is nearest
 * to a place. Awake stores the rotation that Update puts back each frame while alwaysKeepRotation
 * is set. AddGrabPoint fills the list that GetClosestPoint scans afresh on each call, so points
 * added or destroyed in between count at once.
 */
#include "game/character/traversal/ledge.h"

#include <limits>

#include "engine/kernel/engine.h"
#include "engine/kernel/transform.h"
#include "engine/render/mesh_renderer.h"

namespace Vellotrix::Climbing {

void Ledge::Awake() {
    if (invisible)
        for (engine::MeshRenderer* mesh : gameObject().GetComponentsInChildren<engine::MeshRenderer>())
            mesh->SetEnabled(false);
    startRotation_ = transform().rotation();
}

void Ledge::Update() {
    if (alwaysKeepRotation) transform().SetRotation(startRotation_);
}

engine::Transform* Ledge::GetClosestPoint(engine::Vector3 point, engine::Vector3 normal) const {
    engine::Transform* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Handle<engine::GameObject>& handle : grabPoints) {
        engine::GameObject* const grab = handle.get();
        if (grab == nullptr) continue;
        const float distance = engine::Vector3::Distance(point, grab->transform().position());
        if (distance < closestDistance) {
            closest = &grab->transform();
            closestDistance = distance;
        }
    }
    if (closest == nullptr) return nullptr;
    if (closest->gameObject().CompareTag(kLimitTag)) return closest;
    if (normal == engine::Vector3::Zero() || closestDistance <= kAlwaysNearDistance) return closest;
    // Refusing the nearest point ends the search; the second nearest is not tried. For unit
    // vectors the limit lies near 45 degrees: a point turned 30 degrees from the normal (dot 0.87)
    // is refused, one turned 60 degrees (0.5) is kept.
    return engine::Vector3::Dot(normal, closest->forward()) > kFacingRefusal ? nullptr : closest;
}

engine::GameObject& AddGrabPoint(Ledge& ledge, engine::Vector3 position, engine::Vector3 outOfWall, bool limit) {
    engine::GameObject& grab = ledge.engine().CreateGameObject(limit ? "Grab Point (limit)" : "Grab Point",
                                                               &ledge.transform());
    grab.transform().SetPositionAndRotation(position, engine::Quaternion::LookRotation(outOfWall));
    if (limit) grab.SetTag(std::string(Ledge::kLimitTag));
    ledge.grabPoints.push_back(grab.handle());
    return grab;
}

}  // namespace Vellotrix::Climbing
