#pragma once
// The third-person follow camera. It sits on the main camera and, after the frame's work, puts
// the camera `distance` behind the player's camera target along the target's world rotation
// (which the input controller turns from the look input), `shoulderOffset` to the right, and
// looks the way the target looks. A sphere cast from the target towards that spot, against the
// obstacle layers (triggers left out), pulls the camera in at once when something is in the way,
// so no wall ever stands between camera and player; once the way is clear again the camera eases
// back out over `returnSmoothTime`. A frame without game time (paused) leaves the camera where it
// is.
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
#include "game/character/health/player_tracker.h"

namespace Vellotrix::Components {

class FollowCamera final : public engine::Component {
public:
    explicit FollowCamera(engine::GameObject& owner) : engine::Component(owner) {}

    float distance = 4.0f;
    float shoulderOffset = 0.4f;
    // Radius of the sphere the camera keeps clear of obstacles.
    float collisionRadius = 0.2f;
    // Never nearer to the target than this, even squeezed against a wall.
    float minDistance = 0.3f;
    float returnSmoothTime = 0.25f;
    std::uint32_t obstacleLayers = 1u;  // "Default"

    // The camera target followed now; null while the overview is shown.
    engine::GameObject* target() const { return target_.get(); }
    bool following() const { return target() != nullptr; }
    // How far behind the target the camera is now (the wall pull-in included).
    float currentDistance() const { return currentDistance_; }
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
    void ShowOverview();

    engine::Handle<engine::GameObject> target_;
    engine::Vector3 overviewPosition_;
    engine::Quaternion overviewRotation_ = engine::Quaternion::Identity();
    PlayerTracker tracker_;
    float currentDistance_ = 0.0f;
    float distanceVelocity_ = 0.0f;
    bool placedBehind_ = false;  // false until the first pose behind a new target
};

}  // namespace Vellotrix::Components
