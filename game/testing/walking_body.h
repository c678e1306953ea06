#pragma once
// The body the scripted stand-ins of a player or a bot walk with: a person-sized character
// controller, which the bases' triggers see, and a navigation agent that moves it.

#include <string>

#include "engine/math/vector.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game_testing {

// Tags `root` and gives it the controller and an agent walking at `speed` (metres a second).
engine::NavMeshAgent& AddWalkingBody(engine::GameObject& root, std::string tag, float speed);
// Walks towards the mesh point nearest `target`; false when there is no agent, it is off the
// mesh, or no path starts there.
bool WalkAgentTo(engine::NavMeshAgent* walker, engine::Vector3 target);
// Straight to `position`: along the mesh when the agent is on it (which snaps it onto the mesh),
// otherwise by moving `body` itself.
void TeleportBody(engine::Transform& body, engine::NavMeshAgent* walker, engine::Vector3 position);

}  // namespace game_testing
