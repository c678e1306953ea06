#pragma once
// Common base of everything that takes part in physics: queries, triggers and contacts.
// A collider's layer is its object's layer. It joins the physics world (added on first use) when
// it wakes, is seen while it is enabled on an active object, and leaves when it is destroyed.
// It follows its transform: the next query or fixed step sees it where its object is then.

#include <cstdint>

#include "engine/kernel/component.h"
#include "engine/physics/bounds.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderEntry;
class WorldState;
}  // namespace physics_detail

enum class ColliderKind : std::uint8_t { Box, Sphere, Capsule, Mesh, Controller };

class Collider : public Component {
public:
    explicit Collider(GameObject& owner);
    ~Collider() override;

    virtual ColliderKind kind() const = 0;

    // A trigger reports overlaps through OnTriggerEnter / OnTriggerExit and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body this collider moves with: the nearest active Rigidbody on its object or above it.
    Rigidbody* attachedRigidbody() const;

    // The world-aligned box around the collider at its object's current pose; zero sized at the
    // object's position while the collider is disabled.
    Bounds bounds() const;

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    // Called by subclasses whenever a shape setting changes.
    void ShapeChanged();
    // The world's record of this collider; null until it wakes and after it is destroyed.
    physics_detail::ColliderEntry* entry() const { return entry_; }

private:
    friend class physics_detail::WorldState;

    physics_detail::ColliderEntry* entry_ = nullptr;  // owned by the world while registered
    bool isTrigger_ = false;
};

}  // namespace engine
