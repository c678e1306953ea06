/*
 * Copies vectors, quaternions and poses to and from Bullet component by component, with no change
 * of axes or units.
 */
#pragma once
// Conversions between our math types and Bullet's. Private to the physics module.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine::physics_detail {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Both quaternion types take w last.
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(Vector3 position, Quaternion rotation) {
    // Bullet's constructor takes the rotation first, the reverse of this function's parameters.
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace engine::physics_detail
