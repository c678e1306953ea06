#pragma once
// Blocks a character can push. A DraggableObject is a rigid body that is kinematic and still
// while nobody pushes it; a push makes it dynamic and sets its horizontal velocity, leaving the
// vertical part to gravity and collisions. A GrabTrigger is a handle of a block: a trigger
// collider the character stands in, with the place where the character stands while pushing
// and its two hand targets (child objects).

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Vellotrix::Climbing {

class IHandIKTarget {
public:
    virtual ~IHandIKTarget() = default;
    // May be absent (null).
    virtual const engine::Transform* GetLeftHandTarget() const = 0;
    virtual const engine::Transform* GetRightHandTarget() const = 0;
};

class ICharacterTargetPos {
public:
    virtual ~ICharacterTargetPos() = default;
    // Where the character stands and which way it faces while pushing.
    virtual const engine::Transform& GetTarget() const = 0;
};

class IDraggable : public IHandIKTarget, public ICharacterTargetPos {
public:
    virtual void StartDrag() = 0;
    virtual void StopDrag() = 0;
    virtual bool Move(engine::Vector3 velocity) = 0;
};

class DraggableObject : public engine::Component {
public:
    explicit DraggableObject(engine::GameObject& owner) : Component(owner) {}

    void Awake() override;

    // The body's horizontal velocity becomes that of `velocity`; its vertical velocity stays.
    virtual bool Move(engine::Vector3 velocity);
    virtual void DisablePhysics();
    virtual void EnablePhysics();

    engine::Rigidbody* rigidbody() const { return rigidbody_.get(); }

private:
    engine::Handle<engine::Rigidbody> rigidbody_;
};

class GrabTrigger final : public engine::Component, public IDraggable {
public:
    explicit GrabTrigger(engine::GameObject& owner) : Component(owner) {}

    void Awake() override;

    void StartDrag() override;
    void StopDrag() override;
    bool Move(engine::Vector3 velocity) override;
    void SetPushState(bool pushing);
    const engine::Transform* GetLeftHandTarget() const override { return Point(leftIK); }
    const engine::Transform* GetRightHandTarget() const override { return Point(rightIK); }
    // The handle itself when its target is gone.
    const engine::Transform& GetTarget() const override;
    DraggableObject* block() const { return block_.get(); }

    engine::Handle<engine::GameObject> targetCharacterTransform;
    engine::Handle<engine::GameObject> rightIK;
    engine::Handle<engine::GameObject> leftIK;
    engine::Handle<engine::Collider> characterRefCollider;

private:
    static const engine::Transform* Point(const engine::Handle<engine::GameObject>& point);
    engine::Handle<DraggableObject> block_;
};

// A handle on `block`: a trigger box of `size` centred at `centre` (local to the block), with the
// character's place at `stand` facing the block's forward, and the hands at `left` and `right`
// (all local to the block). Made in the block's layer.
GrabTrigger& AddGrabHandle(DraggableObject& block, engine::Vector3 centre, engine::Vector3 size, engine::Vector3 stand,
                           engine::Vector3 left, engine::Vector3 right);

}  // namespace Vellotrix::Climbing
