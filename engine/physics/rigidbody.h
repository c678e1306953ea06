#pragma once
// A rigid body, stepped at the fixed step. Its shape is made of the non-trigger colliders that
// name it as their attached body (on its object and below, mesh colliders excepted); its pose is
// written back to its object's transform after every step, and a transform set by code
// teleports it. A kinematic body follows its transform and pushes dynamic bodies aside.

#include <cstdint>

#include "engine/kernel/component.h"
#include "engine/math/vector.h"

namespace engine {

namespace physics_detail {
struct BodyEntry;
class WorldState;
}  // namespace physics_detail

enum class ForceMode : std::uint8_t {
    Force,           // newtons, over the next fixed step
    Acceleration,    // metres per second squared, over the next fixed step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    explicit Rigidbody(GameObject& owner);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Must be positive and finite; anything else is refused with an error line.
    void SetMass(float mass);
    // Linear and angular damping per second, 0 or more.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // On: the body follows its transform and ignores forces. Off again: it starts at rest.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Ignored by kinematic bodies and by bodies outside the world.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class physics_detail::WorldState;

    physics_detail::BodyEntry* entry_ = nullptr;  // owned by the world while registered
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector3 velocity_;         // kept while outside the world
    Vector3 angularVelocity_;  // kept while outside the world
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
};

}  // namespace engine
