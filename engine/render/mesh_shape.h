#pragma once
// The procedural shapes a MeshRenderer draws, in the sizes of one unit of scale:
//   Box       1 x 1 x 1, centred on the object
//   Sphere    diameter 1
//   Capsule   height 2 along y, radius 0.5 (a character's body)
//   Cylinder  height 2 along y, radius 0.5
//   Plane     10 x 10 in x and z, facing +y (a floor)

#include <cstdint>
#include <string_view>

namespace engine {

enum class MeshShape : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane };

inline constexpr int kMeshShapeCount = 5;

std::string_view MeshShapeName(MeshShape shape);

}  // namespace engine
