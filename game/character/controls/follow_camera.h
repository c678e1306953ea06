#pragma once
// The third-person follow camera. It sits on the main camera and, after the frame's work, puts
// the camera `distance` behind the player's camera target along the target's world rotation
// (which the input controller turns from the look input), `shoulderOffset` to the right, and
// looks the way the target looks. A sphere cast from the target towards that spot, against the
// obstacle layers (triggers left out), pulls the camera in at once when something is in the way,
// and so does any drawn shape there (a figure, a bot: things without a collider the cast could
// meet), so nothing stands between camera and player; once the way is clear again the camera
// eases back out over `returnSmoothTime`. A frame without game time (paused) leaves the camera
// where it is.
//
// Pulled in closer than `seenWholeDistance` the player no longer fits the view, so its model
// fades, down to `nearestAlpha`; and where the way back leaves no room outside the player's
// capsule (the player's back to a wall), the camera rises over the capsule and looks down at the
// target instead of entering the body, drawn back no farther than a drawn shape (a figure taller
// than the player) leaves the target in sight. Everything the camera shows starts at its near
// plane, so that plane is kept inside the ball the camera keeps clear: a near plane reaching past
// it would cut into a wall the camera stands beside (in a corner, both walls at once) and show
// what is behind the wall. The look's pitch is kept within `lowestPitch` and `highestPitch`: the
// input controller's own limits are narrowed to them, so the camera never looks up from the floor.
//
// The target is the one the player's input controller turns. It is learnt again whenever a player
// is announced ("PlayerInit": a scene load, a rebirth) and whenever the one held is gone. Without
// a player, or with a player that has no camera target, the camera keeps the pose it had when it
// was created (the scene's overview).
//
// LateUpdate runs in creation order and the camera is older than the player, so the target's
// position is taken from what it follows (its character plus the offset, as the target itself is
// about to be placed this frame); its rotation is the one left by the controller's last frame.

#include <cstdint>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "game/character/controls/model_fade.h"
#include "game/character/controls/view_blockers.h"
#include "game/character/health/player_tracker.h"

namespace Vellotrix::Components {

class FollowCamera final : public engine::Component {
public:
    explicit FollowCamera(engine::GameObject& owner) : engine::Component(owner) {}

    float distance = 4.0f;
    float shoulderOffset = 0.4f;
    // Radius of the sphere the camera keeps clear of obstacles.
    float collisionRadius = 0.2f;
    float returnSmoothTime = 0.25f;
    std::uint32_t obstacleLayers = 1u;  // "Default"
    // Drawn shapes on these layers hide the player too; the default leaves out what the main
    // camera does not draw.
    std::uint32_t viewBlockerLayers = ~0u;
    // From here on the whole player is in view; nearer, the model fades.
    float seenWholeDistance = 1.6f;
    float nearestAlpha = 0.25f;
    // Degrees; positive looks down.
    float lowestPitch = -10.0f;
    float highestPitch = 70.0f;

    // The camera target followed now; null while the overview is shown.
    engine::GameObject* target() const { return target_.get(); }
    bool following() const { return target() != nullptr; }
    // How far behind the target the camera is now (the wall pull-in included).
    float currentDistance() const { return currentDistance_; }
    // How see-through the player's model is now: 1 solid.
    float modelAlpha() const { return fade_.alpha(); }
    engine::Vector3 overviewPosition() const { return overviewPosition_; }
    engine::Quaternion overviewRotation() const { return overviewRotation_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void LearnTargetOf(engine::GameObject* player);
    bool TargetAlive() const;
    engine::Vector3 Pivot(const engine::GameObject& target) const;
    // How far back the camera may go from `pivot` along `direction` before it meets an obstacle.
    float ClearDistance(engine::Vector3 pivot, engine::Vector3 direction, float wanted);
    // The same for drawn shapes, and the nearer of the two.
    float OpenDistance(engine::Vector3 pivot, engine::Vector3 direction, float wanted, const engine::GameObject* character);
    // Where the camera goes when the way back leaves no room outside the capsule: over it.
    void RiseOverCapsule(const engine::GameObject& character, engine::Vector3 pivot, engine::Vector3 direction,
                         float yaw);
    // The character's capsule, as its top and bottom sphere centres and radius; false without one.
    bool CapsuleOf(const engine::GameObject& character, engine::Vector3& bottom, engine::Vector3& top, float& radius) const;
    void NarrowPitchLimits(engine::GameObject* player) const;
    // Brings the camera's near plane within `collisionRadius` of the eye, corners included, for
    // the camera's field of view and the screen's shape (both can change while it runs).
    void FitNearPlane();
    engine::Quaternion LimitedPitch(engine::Quaternion rotation) const;
    void ShowOverview();

    engine::Handle<engine::GameObject> target_;
    engine::Vector3 overviewPosition_;
    engine::Quaternion overviewRotation_ = engine::Quaternion::Identity();
    PlayerTracker tracker_;
    float currentDistance_ = 0.0f;
    float distanceVelocity_ = 0.0f;
    bool placedBehind_ = false;  // false until the first pose behind a new target
    ModelFade fade_;
    ViewBlockers blockers_;
    engine::Handle<engine::Camera> camera_;
    float fittedFieldOfView_ = 0.0f;  // what the near plane was last fitted to
    float fittedAspect_ = 0.0f;
    float fittedRadius_ = 0.0f;
};

}  // namespace Vellotrix::Components
