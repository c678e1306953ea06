#pragma once
// Triangles of our shapes for the navigation mesh, as consecutive vertex triples wound so that
// cross(second - first, third - first) points out of the solid.

#include <vector>

#include "engine/physics/internal/shapes.h"

namespace engine::physics_detail {

void AppendBoxTriangles(const BoxShape& box, std::vector<Vector3>& out);
// A sphere when the centres coincide.
void AppendCapsuleTriangles(const CapsuleShape& capsule, std::vector<Vector3>& out);

}  // namespace engine::physics_detail
