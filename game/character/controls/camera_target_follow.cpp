/*
 * Cuts the target loose from its parent in Awake, then lets the update chosen by the mode place it
 * through Follow, until the character goes and the target destroys itself.
 */
#include "game/character/controls/camera_target_follow.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"

namespace Vellotrix::Components {

void CameraTargetFollow::Awake() {
    engine::Transform* parent = transform().parent();
    follow_ = parent != nullptr ? parent->gameObject().handle() : engine::Handle<engine::GameObject>();
    // Kept apart from the handle, which is null both when there never was a parent and when the
    // parent has died.
    hasCharacter_ = parent != nullptr;
    // Read before detaching, after which the local position would be the world position.
    offset_ = transform().localPosition();
    transform().SetParent(nullptr, true);
}

void CameraTargetFollow::FixedUpdate() {
    if (updateMode == UpdateMode::PhysicsStep) Follow();
}

void CameraTargetFollow::LateUpdate() {
    if (updateMode == UpdateMode::LateFrame) Follow();
}

void CameraTargetFollow::Follow() {
    // Made without a parent, it has nothing to follow and stays where it was put.
    if (!hasCharacter_) return;
    engine::GameObject* followed = follow_.get();
    if (followed == nullptr || followed->IsDestroyPending()) {
        if (!gameObject().IsDestroyPending()) engine().Destroy(gameObject());
        return;
    }
    transform().SetPosition(followed->transform().position() + offset_);
}

}  // namespace Vellotrix::Components
