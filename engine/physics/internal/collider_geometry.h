#pragma once
// A collider's shape in world space at its object's current pose, with the object's scale applied.

#include <vector>

#include "engine/physics/internal/world_state.h"

namespace engine::physics_detail {

WorldGeometry ComputeGeometry(const Collider& collider);

// The numbers a Bullet shape is built from; a change means the shape must be made again.
ShapeSize SizeKey(const WorldGeometry& geometry);

// The pose Bullet gives a shape built by MakeBulletShape for this geometry.
btTransform BulletPose(const WorldGeometry& geometry);
// A Bullet box, sphere or capsule for the geometry; empty for meshes (they have their own).
std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldGeometry& geometry);
// For sharing a body's mass among its parts.
float VolumeOf(const WorldGeometry& geometry);

}  // namespace engine::physics_detail
