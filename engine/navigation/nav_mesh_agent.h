#pragma once
// A character that walks the navigation mesh. It plans synchronously with the mesh's planner
// (no crowd avoidance, so runs repeat exactly), moves at `speed` with no acceleration along
// the corners of its path, turns to face its motion (yaw only), and stops where the remaining
// distance reaches the stopping distance. The agent owns its object's position: it writes the
// transform after each step, and treats any other write as a teleport (it snaps back onto the
// mesh there and plans again).
//
// Calls that need an active agent on the mesh return false (or 0) with a log line otherwise;
// speed, stopping distance, the stop flag and the area mask can be set at any time.

#include <vector>

#include "engine/kernel/component.h"
#include "engine/math/vector.h"
#include "engine/navigation/nav_area.h"
#include "engine/navigation/nav_path.h"

namespace engine {

class NavigationModule;

class NavMeshAgent final : public Component {
public:
    explicit NavMeshAgent(GameObject& owner);

    // --- where it goes ---
    // Projects `target` onto the mesh (within the module's snap distance) and plans to it; a
    // target it cannot reach gives a partial path to the nearest point it can.
    bool SetDestination(Vector3 target);
    // The target as projected onto the mesh; the agent's position when it has none.
    Vector3 destination() const;
    // Moves the agent to the nearest mesh point of `position` and drops its path.
    bool Warp(Vector3 position);
    void ResetPath();

    // --- its path ---
    bool hasPath() const { return hasPath_; }
    // Planning is synchronous: never pending.
    bool pathPending() const { return false; }
    NavPathStatus pathStatus() const { return hasPath_ ? status_ : NavPathStatus::Invalid; }
    // Along the path from the agent to its end. 0, with one log line, while there is no path.
    float remainingDistance() const;
    // The agent's point on its path, then the corners still ahead.
    std::vector<Vector3> pathCorners() const;
    Vector3 pathEndPosition() const;
    bool isOnNavMesh() const { return onMesh_ && isActiveAndEnabled(); }
    // Displacement of the last step divided by its time.
    Vector3 velocity() const { return velocity_; }

    // --- how it goes ---
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    // A stopped agent keeps its path and resumes it when the flag is cleared.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    // The areas it may walk (bit n for area n); a change plans again.
    NavAreaMask areaMask() const { return areaMask_; }
    void SetAreaMask(NavAreaMask mask);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationModule;

    void Step(float deltaTime);
    // Called by the module when area access or the mesh changed.
    void Replan();
    void PlaceOnMesh();
    bool Plan();
    void DropPath();
    // Whoever moved the transform since our last write teleported the agent.
    void FollowOutsideMoves();
    void Advance(float distance);
    float DistanceAlongPath() const;
    void WritePose(Vector3 position, Vector3 motion);
    bool CanAct(const char* operation) const;

    NavigationModule* module_;
    float speed_ = 3.5f;
    float stoppingDistance_ = 0.0f;
    bool stopped_ = false;
    NavAreaMask areaMask_ = kNavAllAreas;

    bool onMesh_ = false;
    Vector3 placedAt_;  // where the agent last put its transform
    bool hasDestination_ = false;
    Vector3 target_;
    bool hasPath_ = false;
    NavPathStatus status_ = NavPathStatus::Invalid;
    std::vector<Vector3> corners_;  // the whole path, start first
    std::size_t nextCorner_ = 0;
    Vector3 progress_;  // the agent's point on the path
    float remaining_ = 0.0f;
    Vector3 velocity_;
    mutable bool reportedNoPath_ = false;
};

}  // namespace engine
