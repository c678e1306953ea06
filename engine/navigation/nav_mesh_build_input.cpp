/*
 * Turns a box into twelve world-space triangles at the end of the caller's list, by scaling a
 * table of unit faces to the half size, then rotating and moving each corner.
 */
#include "engine/navigation/nav_mesh_build_input.h"

#include <array>

namespace engine {

void AppendBoxTriangles(std::vector<Vector3>& triangles, Vector3 center, Vector3 size, Quaternion rotation) {
    const Vector3 half = size * 0.5f;
    const auto corner = [&](Vector3 local) { return center + rotation * Vector3::Scale(local, half); };
    // Each face as (normal, u, v) with u x v = normal, so the corners below run counter-clockwise
    // seen from outside.
    struct Face {
        Vector3 normal, u, v;
    };
    static constexpr std::array<Face, 6> kFaces{{
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Left(), Vector3::Forward(), Vector3::Up()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Down(), Vector3::Right(), Vector3::Forward()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Back(), Vector3::Up(), Vector3::Right()},
    }};
    for (const Face& face : kFaces) {
        // For the right-hand face the local corners are (1,-1,-1), (1,1,-1), (1,1,1) and (1,-1,1).
        // Both triangles share the diagonal from p0 to p2 and keep the same winding.
        const Vector3 p0 = corner(face.normal - face.u - face.v);
        const Vector3 p1 = corner(face.normal + face.u - face.v);
        const Vector3 p2 = corner(face.normal + face.u + face.v);
        const Vector3 p3 = corner(face.normal - face.u + face.v);
        triangles.insert(triangles.end(), {p0, p1, p2, p0, p2, p3});
    }
}

}  // namespace engine
