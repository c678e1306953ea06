/*
 * Places the camera behind the player's target late in each frame, shortening its distance at once
 * and lengthening it smoothly. Awake stores the overview pose before the camera is moved; Start
 * subscribes to player announcements and also looks for a player who is already there. LateUpdate
 * confirms a live target, finds the pivot and the clear distance, and writes the pose. A new
 * target or a return to the overview clears placedBehind_, which makes the next pose skip the
 * smoothing.
 */
#include "game/character/controls/follow_camera.h"

#include <algorithm>

#include "engine/kernel/engine.h"
#include "engine/kernel/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"
#include "game/character/controls/camera_target_follow.h"
#include "game/character/core/player_input_controller.h"

namespace Vellotrix::Components {

void FollowCamera::Awake() {
    overviewPosition_ = transform().position();
    overviewRotation_ = transform().rotation();
}

void FollowCamera::Start() {
    tracker_.Follow(*this, [this](engine::GameObject& player) { LearnTargetOf(&player); });
    LearnTargetOf(PlayerTracker::FindPlayer(engine()));
}

// The callback captures this component, so tracking has to end before the component does.
void FollowCamera::OnDestroy() { tracker_.Stop(); }

void FollowCamera::LearnTargetOf(engine::GameObject* player) {
    const auto* controller =
        player != nullptr ? player->GetComponent<Controller::PlayerInputController>() : nullptr;
    engine::GameObject* target = controller != nullptr ? controller->CameraTarget() : nullptr;
    // Hearing of the same target again must not reset the pose, or the camera would jump in the
    // middle of easing out.
    if (target == target_.get()) return;
    target_ = engine::MakeHandle(target);
    placedBehind_ = false;
}

// An object marked for destruction can still be reached through its handle, so the pending flag is
// tested as well.
bool FollowCamera::TargetAlive() const {
    const engine::GameObject* target = target_.get();
    return target != nullptr && !target->IsDestroyPending();
}

engine::Vector3 FollowCamera::Pivot(const engine::GameObject& target) const {
    if (const auto* follow = target.GetComponent<CameraTargetFollow>()) {
        if (const engine::GameObject* character = follow->followed(); character != nullptr)
            return character->transform().position() + follow->offset();
    }
    return target.transform().position();
}

float FollowCamera::ClearDistance(engine::Vector3 pivot, engine::Vector3 direction, float wanted) {
    if (wanted <= 0.0f) return 0.0f;
    const auto hit = engine::PhysicsWorld::Of(engine()).SphereCast(pivot, collisionRadius, direction, wanted,
                                                                  obstacleLayers,
                                                                  engine::QueryTriggerInteraction::Ignore);
    return hit ? hit->distance : wanted;
}

void FollowCamera::ShowOverview() {
    transform().SetPositionAndRotation(overviewPosition_, overviewRotation_);
    placedBehind_ = false;
}

void FollowCamera::LateUpdate() {
    if (!TargetAlive()) {
        // A rebirth's new body may be announced before the old one is gone: look again.
        LearnTargetOf(PlayerTracker::FindPlayer(engine()));
        if (!TargetAlive()) {
            // Emptied so that target() and following() stop reporting a body that is on its way
            // out.
            target_ = {};
            ShowOverview();
            return;
        }
    }
    const float dt = engine().time().deltaTime();
    // Paused: nothing moves, so neither does the camera (and no smoothing over a zero time).
    if (dt <= 0.0f && placedBehind_) return;

    const engine::GameObject& target = *target_.get();
    const engine::Quaternion rotation = target.transform().rotation();
    const engine::Vector3 pivot = Pivot(target);
    // Behind and a little to the right, along the target's own axes.
    const engine::Vector3 wanted = rotation * engine::Vector3{shoulderOffset, 0.0f, -distance};
    const float wantedLength = wanted.Magnitude();
    const engine::Vector3 direction = wantedLength > 0.0f ? wanted / wantedLength : engine::Vector3::Zero();
    // The minimum is itself capped by the wanted length, so a short camera distance is not
    // stretched. With the defaults that length is about 4.02: a hit at 2 gives 2, and one at 0.1
    // gives 0.3.
    const float clear = std::max(ClearDistance(pivot, direction, wantedLength), std::min(minDistance, wantedLength));

    if (!placedBehind_ || clear < currentDistance_ || dt <= 0.0f) {
        // The first pose behind a new target, and every pull-in, are immediate.
        currentDistance_ = clear;
        // Speed left over from an earlier ease-out would otherwise carry into the next one.
        distanceVelocity_ = 0.0f;
    } else {
        currentDistance_ = engine::math::SmoothDamp(currentDistance_, clear, distanceVelocity_, returnSmoothTime, dt);
        // Keeps the eased distance from passing the clear one.
        currentDistance_ = std::min(currentDistance_, clear);
    }
    placedBehind_ = true;
    transform().SetPositionAndRotation(pivot + direction * currentDistance_, rotation);
}

}  // namespace Vellotrix::Components
