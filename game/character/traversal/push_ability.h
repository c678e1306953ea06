#pragma once
// Pushing blocks: a grounded character standing in a block's handle trigger takes hold of it on
// the interact action, steps to the handle's place, puts its hands on the handle's targets
// through the IK scheduler (when it has one), and from then on drives the block at `speed` in
// the camera-relative stick direction while it stays at the handle. Interact again lets go.
//
// The handles the character is in are tracked by trigger events (ignored while pushing and for
// kRestartSeconds after, when the character is moved about by the push itself). A handle is only
// taken while the character is inside it at that moment, so an exit missed in that time never
// starts a push from far away.

#include <string>
#include <vector>

#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"
#include "game/character/core/main_camera.h"
#include "game/character/traversal/draggable_object.h"

namespace Vellotrix::Climbing {
class IKScheduler;
}

namespace Vellotrix::Abilities {

class PushAbility final : public AbstractAbility {
public:
    static constexpr float kRestartSeconds = 0.1f;
    static constexpr float kArrivedDistance = 0.05f;
    static constexpr float kDampTime = 0.1f;
    static constexpr float kMovingSpeed = 0.1f;
    static constexpr float kFade = 0.1f;
    static constexpr const char* kMotionSpeedParam = "Motion Speed";

    explicit PushAbility(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The first tracked handle, in the order entered, that the character is inside now.
    bool IsDraggable();
    void HandleIK();
    void UpdateTransform();

    Climbing::IDraggable* draggable() const { return draggable_; }
    std::size_t trackedHandles() const { return triggeredObjs_.size(); }
    bool approaching() const { return isMatchingTarget_; }

    float speed = 2.0f;
    float positionSmoothnessTime = 0.12f;
    std::string pushAnimationBlendState = "Push Blend";
    std::string horizontalFloatParam = "Horizontal";
    std::string verticalFloatParam = "Vertical";

private:
    bool Quiet() const;
    bool Inside(const engine::Collider& trigger) const;
    engine::Vector3 HandlePlace() const;
    std::string BlockName() const;

    CharacterBody body_;
    engine::Handle<Climbing::IKScheduler> ikScheduler_;
    Components::MainCamera camera_;
    engine::Handle<engine::Component> draggableOwner_;  // keeps `draggable_` honest
    Climbing::IDraggable* draggable_ = nullptr;
    std::vector<engine::Handle<engine::Collider>> triggeredObjs_;
    bool isMatchingTarget_ = false;
    float step_ = 0.0f;
    engine::Vector3 lastPosition_{};
    bool everStopped_ = false;
};

}  // namespace Vellotrix::Abilities
