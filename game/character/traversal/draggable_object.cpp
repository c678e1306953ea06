/*
 * Switches a block's rigid body between a still, kinematic state and a dynamic one, and passes a
 * handle's requests on to the block above it in the hierarchy. Both components look up their
 * partner once, in Awake, and check the kept handle on each call, so without a body or block a
 * push does nothing and Move returns false. A push runs StartDrag, then Move with a velocity, then
 * StopDrag; Move does not make the body dynamic itself.
 */
#include "game/character/traversal/draggable_object.h"

#include "engine/kernel/engine.h"
#include "engine/physics/box_collider.h"

namespace Vellotrix::Climbing {

void DraggableObject::Awake() {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) rigidbody_ = engine::MakeHandle(*body);
    DisablePhysics();
}

bool DraggableObject::Move(engine::Vector3 velocity) {
    engine::Rigidbody* body = rigidbody_.get();
    if (body == nullptr) return false;
    // The y of the argument is ignored: a request of (3, 9, 4) on a block falling at -2 gives (3,
    // -2, 4), so pushing never cancels a fall.
    body->SetVelocity({velocity.x, body->velocity().y, velocity.z});
    return true;
}

void DraggableObject::EnablePhysics() {
    if (engine::Rigidbody* body = rigidbody_.get()) {
        body->SetIsKinematic(false);
        // Zeroes the vertical part too, so calling this again in the middle of a push stops the
        // block until the next Move.
        body->SetVelocity(engine::Vector3::Zero());
    }
}

void DraggableObject::DisablePhysics() {
    if (engine::Rigidbody* body = rigidbody_.get()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetIsKinematic(true);
    }
}

void GrabTrigger::Awake() {
    // The walk starts at the parent, so a DraggableObject on the handle's own object is not found;
    // with several above, the nearest one wins.
    for (engine::Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        if (auto* block = at->gameObject().GetComponent<DraggableObject>()) {
            block_ = engine::MakeHandle(*block);
            break;
        }
    }
    if (engine::Collider* extra = characterRefCollider.get()) extra->SetEnabled(false);
}

void GrabTrigger::StartDrag() {
    if (DraggableObject* block = block_.get()) block->EnablePhysics();
    if (engine::Collider* extra = characterRefCollider.get()) extra->SetEnabled(true);
}

void GrabTrigger::StopDrag() {
    if (DraggableObject* block = block_.get()) block->DisablePhysics();
    if (engine::Collider* extra = characterRefCollider.get()) extra->SetEnabled(false);
}

bool GrabTrigger::Move(engine::Vector3 velocity) {
    DraggableObject* block = block_.get();
    return block != nullptr && block->Move(velocity);
}

// Changes the block's physics alone; unlike StartDrag and StopDrag it leaves characterRefCollider
// as it is.
void GrabTrigger::SetPushState(bool pushing) {
    DraggableObject* block = block_.get();
    if (block == nullptr) return;
    if (pushing) {
        block->EnablePhysics();
    } else {
        block->DisablePhysics();
    }
}

const engine::Transform& GrabTrigger::GetTarget() const {
    const engine::Transform* target = Point(targetCharacterTransform);
    return target != nullptr ? *target : transform();
}

const engine::Transform* GrabTrigger::Point(const engine::Handle<engine::GameObject>& point) {
    const engine::GameObject* object = point.get();
    return object != nullptr ? &object->transform() : nullptr;
}

GrabTrigger& AddGrabHandle(DraggableObject& block, engine::Vector3 centre, engine::Vector3 size, engine::Vector3 stand,
                           engine::Vector3 left, engine::Vector3 right) {
    engine::Engine& engine = block.engine();
    engine::GameObject& handle = engine.CreateGameObject("Grab Handle", &block.transform());
    handle.SetLayer(block.gameObject().layer());
    handle.transform().SetLocalPosition(centre);
    handle.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), size).SetIsTrigger(true);
    // The points are children of the block, not of the handle, so their local positions do not
    // shift with `centre`.
    const auto point = [&](const char* name, engine::Vector3 local) {
        engine::GameObject& object = engine.CreateGameObject(name, &block.transform());
        object.transform().SetLocalPosition(local);
        return object.handle();
    };
    auto& grab = handle.AddComponent<GrabTrigger>();
    grab.targetCharacterTransform = point("Push Stand", stand);
    grab.leftIK = point("Left Hand", left);
    grab.rightIK = point("Right Hand", right);
    return grab;
}

}  // namespace Vellotrix::Climbing
