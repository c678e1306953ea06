#pragma once
// One hit of a ray, sphere or capsule cast.

#include "engine/kernel/handle.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;

struct RaycastHit {
    // Where the cast met the collider's surface; zero for a collider that overlapped the start.
    Vector3 point;
    // The surface normal there; the reversed cast direction for a collider that overlapped the start.
    Vector3 normal;
    // How far the cast travelled before the contact; 0 for a collider that overlapped the start.
    float distance = 0.0f;
    // Empty once the collider has been destroyed.
    Handle<Collider> collider;
};

}  // namespace engine
