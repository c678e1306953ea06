#pragma once
// Closest points between the cores of our shapes: points, segments, triangles and boxes.
// Everything is exact up to float rounding; none of it knows about Bullet.

#include "engine/physics/internal/shapes.h"

namespace engine::physics_detail {

struct ClosestPair {
    Vector3 onFirst;
    Vector3 onSecond;
    float distanceSquared = 0.0f;
};

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
Vector3 ClosestPointOnTriangle(Vector3 p, const TriangleShape& triangle);
Vector3 ClosestPointOnBox(Vector3 p, const BoxShape& box);

ClosestPair ClosestPointsSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);
// Distance 0 with both points at the crossing when the segment passes through the triangle.
ClosestPair ClosestPointsSegmentTriangle(Vector3 a, Vector3 b, const TriangleShape& triangle);
// Distance 0 when part of the segment lies inside the box.
ClosestPair ClosestPointsSegmentBox(Vector3 a, Vector3 b, const BoxShape& box);

// Where the segment a-b crosses the triangle (either face), if it does.
bool SegmentCrossesTriangle(Vector3 a, Vector3 b, const TriangleShape& triangle, Vector3* crossing = nullptr);

}  // namespace engine::physics_detail
