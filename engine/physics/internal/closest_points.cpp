/*
 * Finds nearest points by solving for a position along a line, plane or box axis and clamping it
 * into the shape. The segment-triangle query builds on the others: it looks for a crossing first,
 * then takes the best of the end-to-face and segment-to-edge pairs. The segment-box query works in
 * the box's frame and returns world points. No state is kept between calls, and segments of no
 * length or triangles of no area are answered as points or edges instead of dividing by zero.
 */
#include "engine/physics/internal/closest_points.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine::physics_detail {

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float lengthSquared = ab.SqrMagnitude();
    if (lengthSquared <= 1e-20f) return a;
    // The projection as a fraction of the segment. With a = (0,0,0), b = (4,0,0) and p = (6,1,0)
    // it is 24 / 16 = 1.5, clamped to 1, so the answer is b.
    const float t = math::Clamp01(Vector3::Dot(p - a, ab) / lengthSquared);
    return a + ab * t;
}

Vector3 ClosestPointOnTriangle(Vector3 p, const TriangleShape& tri) {
    // Voronoi regions of the vertices, then of the edges, then the face.
    const Vector3 ab = tri.b - tri.a;
    const Vector3 ac = tri.c - tri.a;
    const Vector3 ap = p - tri.a;
    const float d1 = Vector3::Dot(ab, ap);
    const float d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return tri.a;

    const Vector3 bp = p - tri.b;
    const float d3 = Vector3::Dot(ab, bp);
    const float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return tri.b;

    // Up to a common factor, vc is the barycentric weight of corner c; when it is not positive, p
    // lies beyond edge ab. With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 = 4, d3
    // = -12 and vc = -128, so the answer is a + ab * 4/16 = (1,0,0). vb and va do the same for
    // edges ac and bc.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        const float denom = d1 - d3;
        return denom != 0.0f ? tri.a + ab * (d1 / denom) : tri.a;
    }

    const Vector3 cp = p - tri.c;
    const float d5 = Vector3::Dot(ab, cp);
    const float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return tri.c;

    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        const float denom = d2 - d6;
        return denom != 0.0f ? tri.a + ac * (d2 / denom) : tri.a;
    }

    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        const float denom = (d4 - d3) + (d5 - d6);
        return denom != 0.0f ? tri.b + (tri.c - tri.b) * ((d4 - d3) / denom) : tri.b;
    }

    // The weights add up to the squared length of ab x ac, which vanishes when the corners lie on
    // one line.
    const float sum = va + vb + vc;
    if (sum == 0.0f) return tri.a;  // degenerate triangle
    const float v = vb / sum;
    const float w = vc / sum;
    return tri.a + ab * v + ac * w;
}

Vector3 ClosestPointOnBox(Vector3 p, const BoxShape& box) {
    // Clamping each local coordinate on its own gives the nearest point because the box is aligned
    // to its own frame. A point already inside is its own answer.
    const Vector3 local = box.ToLocal(p);
    return box.ToWorld({math::Clamp(local.x, -box.half.x, box.half.x), math::Clamp(local.y, -box.half.y, box.half.y),
                        math::Clamp(local.z, -box.half.z, box.half.z)});
}

ClosestPair ClosestPointsSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.SqrMagnitude();
    const float e = d2.SqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    constexpr float kTiny = 1e-20f;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // both are points
    } else if (a <= kTiny) {
        t = math::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = math::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            // This equals a * e times the squared sine of the angle between the segments, so the
            // parallel test below compares it with a * e and does not depend on their lengths.
            const float denom = a * e - b * b;
            // Parallel segments: any s works, start from p1 and let t pick the partner.
            s = denom > 1e-7f * a * e ? math::Clamp01((b * f - c * e) / denom) : 0.0f;
            // The best t for this s. If it falls outside the second segment, t is fixed at that
            // end and s must be solved again for it. For (0,0,0)-(4,0,0) and (1,1,0)-(3,3,0), s =
            // 0 gives t = -0.5; with t = 0, s becomes 4/16 and the pair is (1,0,0) and (1,1,0).
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = math::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = math::Clamp01((b - c) / a);
            }
        }
    }
    const Vector3 c1 = p1 + d1 * s;
    const Vector3 c2 = p2 + d2 * t;
    return {c1, c2, (c1 - c2).SqrMagnitude()};
}

bool SegmentCrossesTriangle(Vector3 a, Vector3 b, const TriangleShape& tri, Vector3* crossing) {
    const Vector3 d = b - a;
    const Vector3 e1 = tri.b - tri.a;
    const Vector3 e2 = tri.c - tri.a;
    const Vector3 p = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, p);
    // The determinant nears zero when the segment runs parallel to the plane or the triangle has
    // no area. A segment lying in the plane therefore counts as no crossing, and
    // ClosestPointsSegmentTriangle finds its contact through the ends and edges. Either sign
    // passes, so both faces count.
    if (std::fabs(det) <= 1e-12f * std::max(1.0f, d.SqrMagnitude() * e1.SqrMagnitude())) return false;
    const float inv = 1.0f / det;
    const Vector3 s = a - tri.a;
    // u and v are the weights of corners b and c at the crossing, and t is its place along the
    // segment; each is tested as soon as it is known.
    const float u = Vector3::Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(d, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float t = Vector3::Dot(e2, q) * inv;
    if (t < 0.0f || t > 1.0f) return false;
    if (crossing != nullptr) *crossing = a + d * t;
    return true;
}

ClosestPair ClosestPointsSegmentTriangle(Vector3 a, Vector3 b, const TriangleShape& tri) {
    Vector3 crossing;
    if (SegmentCrossesTriangle(a, b, tri, &crossing)) return {crossing, crossing, 0.0f};
    // Otherwise the closest pair involves an end of the segment or an edge of the triangle.
    ClosestPair best;
    best.distanceSquared = math::kInfinity;
    const auto consider = [&best](const ClosestPair& pair) {
        if (pair.distanceSquared < best.distanceSquared) best = pair;
    };
    for (const Vector3 end : {a, b}) {
        const Vector3 q = ClosestPointOnTriangle(end, tri);
        consider({end, q, (end - q).SqrMagnitude()});
        // For a segment of no length the second end would repeat the first.
        if (a == b) break;
    }
    consider(ClosestPointsSegmentSegment(a, b, tri.a, tri.b));
    consider(ClosestPointsSegmentSegment(a, b, tri.b, tri.c));
    consider(ClosestPointsSegmentSegment(a, b, tri.c, tri.a));
    return best;
}

ClosestPair ClosestPointsSegmentBox(Vector3 a, Vector3 b, const BoxShape& box) {
    // In the box's frame the squared distance along the segment is convex and made of quadratic
    // stretches that change where the segment crosses a face plane; minimise each stretch.
    const Vector3 p0 = box.ToLocal(a);
    const Vector3 u = box.ToLocal(b) - p0;
    // Room for both ends and two face planes on each of three axes, which is the most that can be
    // added.
    std::array<float, 8> breaks{};
    std::size_t count = 0;
    breaks[count++] = 0.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::fabs(u[i]) <= 1e-20f) continue;
        for (const float bound : {-box.half[i], box.half[i]}) {
            const float t = (bound - p0[i]) / u[i];
            if (t > 0.0f && t < 1.0f) breaks[count++] = t;
        }
    }
    breaks[count++] = 1.0f;
    std::sort(breaks.begin(), breaks.begin() + static_cast<std::ptrdiff_t>(count));

    float bestT = 0.0f;
    float bestDistance = math::kInfinity;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const float t0 = breaks[k];
        const float t1 = breaks[k + 1];
        // No face plane is crossed inside a stretch, so its midpoint tells which faces the whole
        // stretch lies beyond. Axes on which it is within the box add no distance.
        const Vector3 mid = p0 + u * ((t0 + t1) * 0.5f);
        float quadratic = 0.0f;
        float linear = 0.0f;
        for (std::size_t i = 0; i < 3; ++i) {
            float offset;
            if (mid[i] > box.half[i])
                offset = p0[i] - box.half[i];
            else if (mid[i] < -box.half[i])
                offset = p0[i] + box.half[i];
            else
                continue;
            quadratic += u[i] * u[i];
            linear += offset * u[i];
        }
        // The zero of the derivative, held within the stretch. For half sizes of 1, p0 = (-3,2,0)
        // and u = (6,0,0), the first stretch ends at 1/3, quadratic is 36 and linear is -12, so t
        // = 1/3. Where the distance is constant, quadratic is zero and the start serves as well as
        // any other point.
        const float t = quadratic > 0.0f ? math::Clamp(-linear / quadratic, t0, t1) : t0;
        const Vector3 p = p0 + u * t;
        const Vector3 q{math::Clamp(p.x, -box.half.x, box.half.x), math::Clamp(p.y, -box.half.y, box.half.y),
                        math::Clamp(p.z, -box.half.z, box.half.z)};
        const float distance = (p - q).SqrMagnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            bestT = t;
        }
    }
    const Vector3 p = p0 + u * bestT;
    const Vector3 q{math::Clamp(p.x, -box.half.x, box.half.x), math::Clamp(p.y, -box.half.y, box.half.y),
                    math::Clamp(p.z, -box.half.z, box.half.z)};
    return {a + (b - a) * bestT, box.ToWorld(q), bestDistance};
}

}  // namespace engine::physics_detail
