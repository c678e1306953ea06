#pragma once
// How abilities change a character's collision shape: a capsule standing on the feet.

namespace Vellotrix::Components {

class ICapsule {
public:
    virtual ~ICapsule() = default;

    // Radius min(height / 2, radius); centre at half the height, so the feet stay where they are.
    virtual void SetCapsuleSize(float newHeight, float newRadius) = 0;
    // Back to the shape the character was made with.
    virtual void ResetCapsuleSize() = 0;
    virtual float GetCapsuleHeight() const = 0;
    virtual float GetCapsuleRadius() const = 0;
    virtual void EnableCollision() = 0;
    virtual void DisableCollision() = 0;
};

}  // namespace Vellotrix::Components
