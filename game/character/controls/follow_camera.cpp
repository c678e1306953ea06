#include "game/character/controls/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/kernel/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"
#include "game/character/controls/camera_target_follow.h"
#include "game/character/controls/view_blockers.h"
#include "game/character/core/player_input_controller.h"

namespace Vellotrix::Components {

namespace {

// Looking straight down leaves the camera without a yaw; this is as steep as it looks.
constexpr float kSteepestPitch = 80.0f;

}  // namespace

void FollowCamera::Awake() {
    overviewPosition_ = transform().position();
    overviewRotation_ = transform().rotation();
}

void FollowCamera::Start() {
    camera_ = engine::MakeHandle(gameObject().GetComponent<engine::Camera>());
    if (const engine::Camera* camera = camera_.get()) viewBlockerLayers &= camera->cullingMask();
    FitNearPlane();
    tracker_.Follow(*this, [this](engine::GameObject& player) { LearnTargetOf(&player); });
    LearnTargetOf(PlayerTracker::FindPlayer(engine()));
}

void FollowCamera::OnDestroy() {
    tracker_.Stop();
    fade_.Restore();
}

void FollowCamera::LearnTargetOf(engine::GameObject* player) {
    const auto* controller =
        player != nullptr ? player->GetComponent<Controller::PlayerInputController>() : nullptr;
    engine::GameObject* target = controller != nullptr ? controller->CameraTarget() : nullptr;
    NarrowPitchLimits(player);
    if (target == target_.get()) return;
    target_ = engine::MakeHandle(target);
    placedBehind_ = false;
    fade_.Restore();
}

void FollowCamera::FitNearPlane() {
    engine::Camera* camera = camera_.get();
    if (camera == nullptr) return;
    const engine::Vector2 screen = engine::ScreenSizeOf(engine());
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    const float fieldOfView = camera->fieldOfView();
    if (fieldOfView == fittedFieldOfView_ && aspect == fittedAspect_ && collisionRadius == fittedRadius_) return;
    fittedFieldOfView_ = fieldOfView;
    fittedAspect_ = aspect;
    fittedRadius_ = collisionRadius;
    // A corner of the near plane at distance n is n * sqrt(1 + t^2 (1 + aspect^2)) from the eye,
    // t being the tangent of half the vertical field of view; a tenth of the radius is left spare.
    const float t = std::tan(fieldOfView * 0.5f * engine::math::kDeg2Rad);
    const float cornerPerNear = std::sqrt(1.0f + t * t * (1.0f + aspect * aspect));
    const float fitted = 0.9f * collisionRadius / cornerPerNear;
    if (fitted > 0.0f && camera->nearClip() > fitted) camera->SetClipPlanes(fitted, camera->farClip());
}

void FollowCamera::NarrowPitchLimits(engine::GameObject* player) const {
    auto* controller = player != nullptr ? player->GetComponent<Controller::PlayerInputController>() : nullptr;
    if (controller == nullptr) return;
    controller->BottomClamp = std::max(controller->BottomClamp, lowestPitch);
    controller->TopClamp = std::min(controller->TopClamp, highestPitch);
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

float FollowCamera::OpenDistance(engine::Vector3 pivot, engine::Vector3 direction, float wanted,
                                 const engine::GameObject* character) {
    float open = ClearDistance(pivot, direction, wanted);
    if (open <= 0.0f) return 0.0f;
    // Drawn shapes have no thickness for the cast: keep the camera's radius off them.
    if (const auto shape = blockers_.FirstAlong(engine(), pivot, pivot + direction * (open + collisionRadius),
                                                viewBlockerLayers, character))
        open = std::min(open, std::max(0.0f, *shape - collisionRadius));
    return open;
}

bool FollowCamera::CapsuleOf(const engine::GameObject& character, engine::Vector3& bottom, engine::Vector3& top,
                             float& radius) const {
    const auto* capsule = character.GetComponent<engine::CharacterController>();
    if (capsule == nullptr || !capsule->enabled()) return false;
    radius = capsule->radius();
    const float half = std::max(capsule->height() / 2.0f - radius, 0.0f);
    const engine::Vector3 centre = character.transform().position() + capsule->center();
    bottom = centre - engine::Vector3::Up() * half;
    top = centre + engine::Vector3::Up() * half;
    return true;
}

void FollowCamera::RiseOverCapsule(const engine::GameObject& character, engine::Vector3 pivot,
                                   engine::Vector3 direction, float yaw) {
    engine::Vector3 bottom;
    engine::Vector3 top;
    float radius = 0.0f;
    if (!CapsuleOf(character, bottom, top, radius)) return;
    // Up over the head, high enough to see the player whole when the way allows, then back as
    // far as the way allows along the look's level direction (over a low wall, the whole way).
    const float overHead = top.y + radius + collisionRadius + 0.05f - pivot.y;
    const float up = ClearDistance(pivot, engine::Vector3::Up(), std::max({overHead, seenWholeDistance, 0.0f}));
    const engine::Vector3 over = pivot + engine::Vector3::Up() * up;
    engine::Vector3 back{direction.x, 0.0f, direction.z};
    const float backLength = back.Magnitude();
    const float backWanted = std::max(radius, distance * 0.5f);
    engine::Vector3 camera = over;
    if (backLength > 1e-4f) {
        // Back as far as the walls allow, but not so far that a drawn shape (a figure taller than
        // the player) stands between the camera and the target: then nearer, down to right over it.
        const engine::Vector3 level = back / backLength;
        float along = ClearDistance(over, level, backWanted);
        while (along > 0.0f && blockers_.FirstAlong(engine(), over + level * along, pivot, viewBlockerLayers, &character))
            along = along > 0.25f ? along * 0.5f : 0.0f;
        camera = over + level * along;
    }
    // Looking down at the target with the look's own yaw, so that moves relative to the camera
    // still go where the player means.
    const engine::Vector3 toPivot = pivot - camera;
    const float level = std::sqrt(toPivot.x * toPivot.x + toPivot.z * toPivot.z);
    const float pitch = std::min(std::atan2(-toPivot.y, level) * engine::math::kRad2Deg, kSteepestPitch);
    transform().SetPositionAndRotation(camera, engine::Quaternion::Euler(pitch, yaw, 0.0f));
}

void FollowCamera::ShowOverview() {
    transform().SetPositionAndRotation(overviewPosition_, overviewRotation_);
    placedBehind_ = false;
    fade_.Restore();
}

void FollowCamera::LateUpdate() {
    if (!TargetAlive()) {
        // A rebirth's new body may be announced before the old one is gone: look again.
        LearnTargetOf(PlayerTracker::FindPlayer(engine()));
        if (!TargetAlive()) {
            target_ = {};
            ShowOverview();
            return;
        }
    }
    FitNearPlane();
    const float dt = engine().time().deltaTime();
    // Paused: nothing moves, so neither does the camera (and no smoothing over a zero time).
    if (dt <= 0.0f && placedBehind_) return;

    const engine::GameObject& target = *target_.get();
    const auto* follow = target.GetComponent<CameraTargetFollow>();
    engine::GameObject* character = follow != nullptr ? follow->followed() : nullptr;
    const engine::Quaternion rotation = LimitedPitch(target.transform().rotation());
    const engine::Vector3 pivot = Pivot(target);
    // Behind and a little to the right, along the target's own axes.
    const engine::Vector3 wanted = rotation * engine::Vector3{shoulderOffset, 0.0f, -distance};
    const float wantedLength = wanted.Magnitude();
    const engine::Vector3 direction = wantedLength > 0.0f ? wanted / wantedLength : engine::Vector3::Zero();
    const float clear = OpenDistance(pivot, direction, wantedLength, character);

    if (!placedBehind_ || clear < currentDistance_ || dt <= 0.0f) {
        // The first pose behind a new target, and every pull-in, are immediate.
        currentDistance_ = clear;
        distanceVelocity_ = 0.0f;
    } else {
        currentDistance_ = engine::math::SmoothDamp(currentDistance_, clear, distanceVelocity_, returnSmoothTime, dt);
        currentDistance_ = std::min(currentDistance_, clear);
    }
    placedBehind_ = true;
    transform().SetPositionAndRotation(pivot + direction * currentDistance_, rotation);

    engine::Vector3 bottom;
    engine::Vector3 top;
    float radius = 0.0f;
    if (character != nullptr && CapsuleOf(*character, bottom, top, radius) &&
        DistanceToSegment(transform().position(), bottom, top) < radius + collisionRadius)
        RiseOverCapsule(*character, pivot, direction, rotation.EulerAngles().y);

    // The nearer the camera, the less of the player fits the view: fade it rather than fill the
    // screen with it.
    const float near = std::min(0.5f, seenWholeDistance);
    const float seen = engine::Vector3::Distance(transform().position(), pivot);
    const float t = seenWholeDistance > near ? std::clamp((seen - near) / (seenWholeDistance - near), 0.0f, 1.0f) : 1.0f;
    fade_.Apply(character, t >= 1.0f ? 1.0f : nearestAlpha + (1.0f - nearestAlpha) * t);
}

engine::Quaternion FollowCamera::LimitedPitch(engine::Quaternion rotation) const {
    engine::Vector3 euler = rotation.EulerAngles();
    const float pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    const float limited = std::clamp(pitch, lowestPitch, highestPitch);
    if (limited == pitch) return rotation;
    euler.x = limited;
    return engine::Quaternion::Euler(euler);
}

}  // namespace Vellotrix::Components
