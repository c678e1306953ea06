#pragma once
// Turns a character into a physics ragdoll when it dies. When created it finds the bone objects
// of the first eighteen humanoid roles through the animator (hips down to the left hand), makes
// their rigid bodies kinematic and disables their colliders, so the living body is animated.
// At the first death event of the character's Health it disables the animator, lets every listed
// body fall under gravity and enables every listed collider; it stays so afterwards. Missing
// bones are skipped; without an animator there is nothing to switch.

#include <vector>

#include "engine/animation/animator.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/character/core/character_event.h"
#include "game/character/health/health.h"

namespace Vellotrix::Components {

class Ragdoll final : public engine::Component {
public:
    // How many humanoid roles, in the animator's order, carry ragdoll parts.
    static constexpr int kRagdollBoneCount = 18;

    explicit Ragdoll(engine::GameObject& owner) : engine::Component(owner) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The bones' physics as they are now, for the switch and for tests.
    const std::vector<engine::Handle<engine::Rigidbody>>& rigidbodies() const { return rigidbodies_; }
    const std::vector<engine::Handle<engine::Collider>>& colliders() const { return colliders_; }
    bool active() const { return active_; }

    // The death switch: animator off, bones physical.
    void ActivateRagdoll();

private:
    engine::Handle<Health> health_;
    engine::Handle<engine::Animator> animator_;
    std::vector<engine::Handle<engine::Rigidbody>> rigidbodies_;
    std::vector<engine::Handle<engine::Collider>> colliders_;
    engine::Handle<Health> subscribedTo_;
    EventToken listener_ = kNoEventToken;
    bool active_ = false;
};

}  // namespace Vellotrix::Components
