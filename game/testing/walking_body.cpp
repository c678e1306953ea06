/*
 * Builds a tagged body driven by a navigation agent, then walks or teleports it, with the plain
 * transform as the fallback for a teleport.
 */
#include "game/testing/walking_body.h"

#include <utility>

#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"

namespace game_testing {

engine::NavMeshAgent& AddWalkingBody(engine::GameObject& root, std::string tag, float speed) {
    root.SetTag(std::move(tag));
    auto& body = root.AddComponent<engine::CharacterController>();
    // Half of the 1.8 height, so the body spans 0 to 1.8 above the object's origin.
    body.SetCenter({0.0f, 0.9f, 0.0f});
    body.SetHeight(1.8f);
    body.SetRadius(0.35f);
    auto& walker = root.AddComponent<engine::NavMeshAgent>();
    walker.SetSpeed(speed);
    walker.SetStoppingDistance(0.1f);
    return walker;
}

bool WalkAgentTo(engine::NavMeshAgent* walker, engine::Vector3 target) {
    // The checks stop at the first failure, so a destination is requested only from an agent on
    // the mesh.
    return walker != nullptr && walker->isOnNavMesh() && walker->SetDestination(target);
}

void TeleportBody(engine::Transform& body, engine::NavMeshAgent* walker, engine::Vector3 position) {
    if (walker != nullptr && walker->isOnNavMesh())
        walker->Warp(position);
    else
        body.SetPosition(position);
}

}  // namespace game_testing
