#pragma once
// Results of navigation mesh queries, in engine types.

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

struct NavMeshHit {
    bool found = false;
    Vector3 position;      // nearest point of the mesh
    float distance = 0.0f; // straight-line distance from the query point
    int area = -1;         // area of the polygon found
};

enum class NavPathStatus : std::uint8_t {
    Complete,  // ends at the destination
    Partial,   // the destination cannot be reached: ends at the nearest point that can
    Invalid,   // no path at all (no mesh, or the start is off it)
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // From the start to the end, turning points in between.
    std::vector<Vector3> corners;

    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace engine
