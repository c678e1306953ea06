/*
 * Holds the settings of a character controller and carries out its moves. Setters check a value
 * first and keep the old one if it is unusable. Move brings the physics world up to date, lets
 * MoveController work out how far the capsule gets, using WorldSweeper for its collision queries,
 * then records flags and velocity and writes the new position to the transform. That result is
 * what isGrounded and velocity report until the next completed move.
 */
#include "engine/physics/character_controller.h"

#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/internal/checks.h"
#include "engine/physics/internal/controller_motion.h"
#include "engine/physics/internal/world_state.h"

namespace engine {

namespace {

// The world as the controller's move sees it: only what blocks this controller.
class WorldSweeper final : public physics_detail::ControllerSweeper {
public:
    // Keeps references only, so it must not outlive the world or the entry; Move creates one on
    // the stack for each call.
    WorldSweeper(physics_detail::WorldState& world, const physics_detail::ColliderEntry& self)
        : world_(world), self_(self) {}
    std::optional<physics_detail::SweepHit> Sweep(const physics_detail::CapsuleShape& capsule, Vector3 direction,
                                                  float distance) override {
        return world_.SweepForController(self_, capsule, direction, distance);
    }
    std::optional<physics_detail::Separation> DeepestPenetration(const physics_detail::CapsuleShape& capsule) override {
        return world_.DeepestPenetrationForController(self_, capsule);
    }

private:
    physics_detail::WorldState& world_;
    const physics_detail::ColliderEntry& self_;
};

// True when the value may be stored. Otherwise it logs why and returns false, and the caller
// leaves its field alone. With allowZero a height of 0 passes, while a radius of 0 is refused.
bool CheckSize(const std::string& owner, const char* what, float value, bool allowZero) {
    if (physics_detail::IsFinite(value) && (value > 0.0f || (allowZero && value == 0.0f))) return true;
    log::Error("CharacterController of '" + owner + "': " + what + " " + std::to_string(value) +
               (allowZero ? " must be 0 or more" : " must be positive") + "; keeping the old value");
    return false;
}

}  // namespace

CharacterController::CharacterController(GameObject& owner) : Collider(owner) {}

void CharacterController::SetHeight(float height) {
    if (!CheckSize(name(), "height", height, true)) return;
    height_ = height;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    if (!CheckSize(name(), "radius", radius, false)) return;
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetCenter(Vector3 center) {
    if (!physics_detail::IsFinite(center)) {
        log::Error("CharacterController of '" + name() + "': the centre is not finite; keeping the old one");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void CharacterController::SetSkinWidth(float skinWidth) {
    // No ShapeChanged here: the skin width is not part of the capsule, and Move reads it afresh on
    // each call. The step offset and slope limit work the same way.
    if (CheckSize(name(), "skin width", skinWidth, true)) skinWidth_ = skinWidth;
}

void CharacterController::SetStepOffset(float stepOffset) {
    if (CheckSize(name(), "step offset", stepOffset, true)) stepOffset_ = stepOffset;
}

void CharacterController::SetSlopeLimit(float degrees) {
    if (!physics_detail::IsFinite(degrees)) {
        log::Error("CharacterController of '" + name() + "': the slope limit is not finite; keeping the old one");
        return;
    }
    if (degrees < 0.0f || degrees > 180.0f)
        log::Warning("CharacterController of '" + name() + "': slope limit " + std::to_string(degrees) +
                     " is brought into 0..180");
    // Out-of-range angles are clamped, not refused: 200 becomes 180 and -10 becomes 0.
    slopeLimit_ = math::Clamp(degrees, 0.0f, 180.0f);
}

CollisionFlags CharacterController::Move(Vector3 displacement) {
    if (!isActiveAndEnabled()) {
        log::Warning("Move called on the disabled character controller of '" + name() + "'; nothing moves");
        return CollisionFlags::None;
    }
    if (!physics_detail::IsFinite(displacement)) {
        log::Error("CharacterController of '" + name() + "': the displacement is not finite; nothing moves");
        return CollisionFlags::None;
    }
    physics_detail::ColliderEntry* self = entry();
    // Without an entry the controller is not in a physics world, so there is nothing to move
    // against.
    if (self == nullptr) return CollisionFlags::None;
    physics_detail::WorldState& world = *self->owner.world;
    // Must come before the capsule is read, or the move could start from a shape and position that
    // are out of date.
    world.Sync();
    const auto* capsule = std::get_if<physics_detail::CapsuleShape>(&self->geometry);
    if (capsule == nullptr) return CollisionFlags::None;

    // The radius and length come from the world's geometry, not from radius_ and height_, so the
    // settings match the capsule that is swept.
    const physics_detail::ControllerSettings settings{capsule->radius, (capsule->b - capsule->a).Magnitude() * 0.5f,
                                                      skinWidth_, stepOffset_, slopeLimit_};
    WorldSweeper sweeper(world, *self);
    const physics_detail::ControllerMove move =
        physics_detail::MoveController(sweeper, (capsule->a + capsule->b) * 0.5f, displacement, settings);

    // The early returns above do not get here, so after a refused call the flags and velocity of
    // the last completed move remain.
    collisionFlags_ = move.flags;
    const float step = engine().time().deltaTime();
    // Uses the distance really covered, not the one asked for: 0.1 m in a 0.02 s frame gives 5
    // m/s, and a fully blocked move gives 0. The test avoids dividing by a zero frame time.
    velocity_ = step > 0.0f ? move.displacement / step : Vector3::Zero();
    if (move.displacement != Vector3::Zero()) {
        // Has to be read before SetPosition. The world is given this earlier value so that it can
        // take in the controller's own write.
        const std::uint64_t epochBefore = engine().transformEpoch();
        transform().SetPosition(transform().position() + move.displacement);
        world.SyncAfterOwnWrite(epochBefore, transform());
    }
    return collisionFlags_;
}

}  // namespace engine
