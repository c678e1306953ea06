#pragma once
// Small argument checks shared by the physics components and queries.

#include <cmath>

#include "engine/math/vector.h"

namespace engine::physics_detail {

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine::physics_detail
