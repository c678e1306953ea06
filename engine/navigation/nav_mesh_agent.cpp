/*
 * Walks a game object along a path planned on the navigation mesh. SetDestination snaps the target
 * to the mesh and Plan fills the corner list; Step then spends speed times time along those
 * corners and writes the pose to the transform. Progress along the path is kept apart from the
 * position written, because the agent stands on the mesh's surface and not on the straight lines
 * between corners. The last position written is remembered, so a transform moved by other code is
 * noticed before the next step or plan.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/detail/log_format.h"
#include "engine/navigation/navigation_module.h"

namespace engine {

using navigation_detail::FormatNumber;
using navigation_detail::FormatPoint;

namespace {
// The path runs on the mesh's polygons; the agent stands on its finer surface, found this close.
constexpr float kSurfaceSearch = 1.0f;
}  // namespace

NavMeshAgent::NavMeshAgent(GameObject& owner) : Component(owner), module_(&NavigationModule::Of(owner.engine())) {}

void NavMeshAgent::Awake() { module_->Register(*this); }

void NavMeshAgent::OnEnable() { PlaceOnMesh(); }

// The destination goes along with the path, so enabling the agent again puts it on the mesh but
// does not resume the old walk.
void NavMeshAgent::OnDisable() {
    DropPath();
    hasDestination_ = false;
    onMesh_ = false;
}

// ---------------------------------------------------------------- commands

bool NavMeshAgent::CanAct(const char* operation) const {
    if (!isActiveAndEnabled()) {
        log::Warning("NavMeshAgent '" + gameObject().name() + "': " + operation + " needs an active, enabled agent");
        return false;
    }
    if (!module_->hasNavMesh()) {
        log::Warning("NavMeshAgent '" + gameObject().name() + "': " + operation + " needs a navigation mesh");
        return false;
    }
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!CanAct("SetDestination")) return false;
    // Runs before the mesh test and the planning, since Plan starts from placedAt_, which is stale
    // if other code moved the object.
    FollowOutsideMoves();
    if (!onMesh_) {
        log::Warning("NavMeshAgent '" + gameObject().name() + "': SetDestination needs the agent on the navigation mesh");
        return false;
    }
    const NavMeshHit hit = module_->SamplePosition(target, module_->snapDistance());
    if (!hit.found) {
        log::Warning("NavMeshAgent '" + gameObject().name() + "': destination " + FormatPoint(target) +
                     " is not within " + FormatNumber(module_->snapDistance()) + " m of the navigation mesh");
        return false;
    }
    // Nothing about the old destination changes until the new one is accepted. The target is kept
    // even if Plan then fails, so a later Replan can try it again.
    target_ = hit.position;
    hasDestination_ = true;
    return Plan();
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? target_ : transform().position(); }

bool NavMeshAgent::Warp(Vector3 position) {
    if (!CanAct("Warp")) return false;
    const NavMeshHit hit = module_->SamplePosition(position, module_->snapDistance());
    if (!hit.found) {
        log::Warning("NavMeshAgent '" + gameObject().name() + "': cannot warp to " + FormatPoint(position) +
                     ", it is not within " + FormatNumber(module_->snapDistance()) + " m of the navigation mesh");
        return false;
    }
    // Unlike SetDestination, this does not require onMesh_, so it can bring back an agent that is
    // off the mesh. Clearing the destination keeps a later Replan from walking it away again.
    DropPath();
    hasDestination_ = false;
    onMesh_ = true;
    WritePose(hit.position, Vector3::Zero());
    return true;
}

void NavMeshAgent::ResetPath() {
    DropPath();
    hasDestination_ = false;
}

void NavMeshAgent::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        log::Warning("NavMeshAgent '" + gameObject().name() + "': speed " + FormatNumber(speed) + " refused; it stays " +
                     FormatNumber(speed_));
        return;
    }
    speed_ = speed;
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    if (!std::isfinite(distance) || distance < 0.0f) {
        log::Warning("NavMeshAgent '" + gameObject().name() + "': stopping distance " + FormatNumber(distance) +
                     " refused; it stays " + FormatNumber(stoppingDistance_));
        return;
    }
    stoppingDistance_ = distance;
}

void NavMeshAgent::SetAreaMask(NavAreaMask mask) {
    // Bits beyond the known areas are cut before the comparison, so a mask that differs only there
    // causes no replanning.
    mask &= kNavAllAreas;
    if (mask == areaMask_) return;
    areaMask_ = mask;
    Replan();
}

// ---------------------------------------------------------------- queries

float NavMeshAgent::remainingDistance() const {
    if (hasPath_ && isActiveAndEnabled()) return remaining_;
    // Warns once per stretch without a path, as callers may poll this; the next successful Plan
    // arms the warning again.
    if (!reportedNoPath_) {
        log::Warning("NavMeshAgent '" + gameObject().name() + "': remainingDistance has no path to measure; 0");
        reportedNoPath_ = true;
    }
    return 0.0f;
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
    if (!hasPath_) return {};
    // Starts at the current progress instead of the first corner. With four corners and
    // nextCorner_ at 2, the result is progress_, then corners 2 and 3; after the last corner it is
    // progress_ alone.
    std::vector<Vector3> corners{progress_};
    corners.insert(corners.end(), corners_.begin() + static_cast<std::ptrdiff_t>(nextCorner_), corners_.end());
    return corners;
}

Vector3 NavMeshAgent::pathEndPosition() const { return hasPath_ ? corners_.back() : transform().position(); }

// ---------------------------------------------------------------- planning

void NavMeshAgent::PlaceOnMesh() {
    velocity_ = Vector3::Zero();
    const NavMesh* mesh = module_->navMesh();
    const Vector3 position = transform().position();
    const NavMeshHit hit = mesh != nullptr ? mesh->SamplePosition(position, module_->snapDistance()) : NavMeshHit{};
    if (!hit.found) {
        if (mesh != nullptr)
            log::Warning("NavMeshAgent '" + gameObject().name() + "' at " + FormatPoint(position) + " is not within " +
                         FormatNumber(module_->snapDistance()) + " m of the navigation mesh");
        onMesh_ = false;
        DropPath();
        return;
    }
    onMesh_ = true;
    // Zero motion keeps the facing. A path already held still starts from the old place, which is
    // why FollowOutsideMoves calls Replan afterwards.
    WritePose(hit.position, Vector3::Zero());
}

void NavMeshAgent::Replan() {
    if (isActiveAndEnabled() && onMesh_ && hasDestination_) Plan();
}

bool NavMeshAgent::Plan() {
    const NavMesh* mesh = module_->navMesh();
    NavPath path;
    if (mesh != nullptr && onMesh_) path = mesh->FindPath(placedAt_, target_, module_->FilterFor(*this));
    // A partial path passes this test and is walked like a complete one; status_ tells them apart.
    if (path.status == NavPathStatus::Invalid || path.corners.empty()) {
        log::Warning("NavMeshAgent '" + gameObject().name() + "' found no path from " + FormatPoint(placedAt_) + " to " +
                     FormatPoint(target_));
        DropPath();
        return false;
    }
    corners_ = std::move(path.corners);
    // Corner 0 is the start, so the first one to walk to is 1. DistanceAlongPath below reads
    // corners_, nextCorner_ and progress_, so all three must be set before it.
    nextCorner_ = 1;
    progress_ = corners_.front();
    status_ = path.status;
    hasPath_ = true;
    reportedNoPath_ = false;
    remaining_ = DistanceAlongPath();
    return true;
}

// Leaves target_ and hasDestination_ alone; callers that also give up the goal clear the flag
// themselves.
void NavMeshAgent::DropPath() {
    hasPath_ = false;
    status_ = NavPathStatus::Invalid;
    corners_.clear();
    nextCorner_ = 0;
    remaining_ = 0.0f;
    velocity_ = Vector3::Zero();
}

void NavMeshAgent::FollowOutsideMoves() {
    // Exact comparison works because WritePose stores the position as read back from the
    // transform.
    if (!onMesh_ || transform().position() == placedAt_) return;
    PlaceOnMesh();
    Replan();
}

// ---------------------------------------------------------------- moving

void NavMeshAgent::Step(float deltaTime) {
    FollowOutsideMoves();
    // Cleared before the early returns, so an agent that does not move in this step reports no
    // velocity.
    velocity_ = Vector3::Zero();
    const NavMesh* mesh = module_->navMesh();
    if (mesh == nullptr || !onMesh_ || !hasPath_ || stopped_ || deltaTime <= 0.0f) return;
    // With 5 m remaining and a stopping distance of 2, 3 m are left to walk. At speed 4 and a step
    // of 0.5 s the budget is 2, so 3 m remain; the next step needs only 1 m and arrives.
    const float toStop = remaining_ - stoppingDistance_;
    if (toStop <= 0.0f) return;
    const float budget = speed_ * deltaTime;
    if (budget <= 0.0f) return;

    const bool arrives = budget >= toStop;
    Advance(arrives ? toStop : budget);
    // Rounding in Advance could leave progress a hair short of the end, so a full arrival is set
    // to the last corner exactly.
    if (arrives && stoppingDistance_ <= 0.0f) {
        progress_ = corners_.back();
        nextCorner_ = corners_.size();
    }
    // The minimum keeps rounding from reporting slightly more than the stopping distance, which
    // would make the next step creep on.
    remaining_ = arrives ? std::min(stoppingDistance_, DistanceAlongPath()) : DistanceAlongPath();

    // Only the pose takes the surface point; progress_ stays on the path, so height differences do
    // not disturb the remaining distance.
    const NavMeshHit surface = mesh->SamplePosition(progress_, kSurfaceSearch);
    const Vector3 position = surface.found ? surface.position : progress_;
    const Vector3 motion = position - placedAt_;
    velocity_ = motion / deltaTime;
    WritePose(position, motion);
}

void NavMeshAgent::Advance(float distance) {
    // Distance left over at a corner carries into the next segment: 3 m over segments of 1 m and 4
    // m passes the first corner and goes 2 m further. A repeated corner costs nothing and is
    // skipped.
    while (distance > 0.0f && nextCorner_ < corners_.size()) {
        const Vector3 corner = corners_[nextCorner_];
        const float toCorner = Vector3::Distance(progress_, corner);
        if (distance < toCorner) {
            progress_ = Vector3::MoveTowards(progress_, corner, distance);
            return;
        }
        progress_ = corner;
        distance -= toCorner;
        ++nextCorner_;
    }
}

float NavMeshAgent::DistanceAlongPath() const {
    if (nextCorner_ >= corners_.size()) return 0.0f;
    float distance = Vector3::Distance(progress_, corners_[nextCorner_]);
    for (std::size_t i = nextCorner_ + 1; i < corners_.size(); ++i) distance += Vector3::Distance(corners_[i - 1], corners_[i]);
    return distance;
}

void NavMeshAgent::WritePose(Vector3 position, Vector3 motion) {
    const Vector3 heading = math::Flattened(motion);
    // Without a heading there is no direction to look in, so the rotation is left as it is.
    if (heading != Vector3::Zero())
        transform().SetPositionAndRotation(position, Quaternion::LookRotation(heading));
    else
        transform().SetPosition(position);
    // Read back instead of copying the argument: if the transform returns a slightly rounded
    // value, FollowOutsideMoves must not take that for an outside move.
    placedAt_ = transform().position();
}

}  // namespace engine
