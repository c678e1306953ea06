/*
 * Turns boxes and capsules into triangle lists, adding three points per triangle to the end of
 * `out` without clearing it. Both shapes pass through AppendTriangle, which drops slivers, so the
 * number of points added depends on the shape. Triangles are wound so that their cross product
 * points outwards, and changing the order of corners or rings would turn them inside out.
 */
#include "engine/physics/internal/tessellation.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine::physics_detail {

namespace {
constexpr int kSegments = 16;     // around the axis
constexpr int kRingsPerHalf = 4;  // pole to equator of each end

void AppendTriangle(Vector3 a, Vector3 b, Vector3 c, std::vector<Vector3>& out) {
    // The squared cross product is four times the squared area, so the limit is an area of about
    // 5e-8. It is absolute, so very tiny shapes lose triangles too.
    if (Vector3::Cross(b - a, c - a).SqrMagnitude() <= 1e-14f) return;  // at a pole
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}
}  // namespace

void AppendBoxTriangles(const BoxShape& box, std::vector<Vector3>& out) {
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t j = (i + 1) % 3;
        const std::size_t k = (i + 2) % 3;
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 center = box.center + box.axes[i] * (side * box.half[i]);
            // cross(u, v) is the outward normal.
            Vector3 u = box.axes[j] * box.half[j];
            Vector3 v = box.axes[k] * box.half[k];
            // Swapping the factors reverses their cross product, as the negative side needs.
            if (side < 0.0f) std::swap(u, v);
            const Vector3 c0 = center - u - v;
            const Vector3 c1 = center + u - v;
            const Vector3 c2 = center + u + v;
            const Vector3 c3 = center - u + v;
            // Both triangles share the diagonal c0-c2 and keep the same winding.
            AppendTriangle(c0, c1, c2, out);
            AppendTriangle(c0, c2, c3, out);
        }
    }
}

void AppendCapsuleTriangles(const CapsuleShape& capsule, std::vector<Vector3>& out) {
    Vector3 w = (capsule.b - capsule.a).Normalized();
    // A sphere has no axis of its own, and any direction serves.
    if (w == Vector3::Zero()) w = Vector3::Up();
    // The helper must not be nearly parallel to w, or the cross product would vanish; an axis
    // along x therefore uses Up.
    const Vector3 other = std::fabs(w.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    const Vector3 u = Vector3::Cross(w, other).Normalized();
    const Vector3 v = Vector3::Cross(w, u);  // u x v = w
    const float r = capsule.radius;

    // Rings from the bottom pole to the top pole; the two equators make the cylinder.
    std::vector<std::vector<Vector3>> rings;
    for (int half = 0; half < 2; ++half) {
        const Vector3 center = half == 0 ? capsule.a : capsule.b;
        for (int k = 0; k <= kRingsPerHalf; ++k) {
            // Each half takes five rings 22.5 degrees apart, from -90 to 0 around a and then 0 to
            // 90 around b. The order matters, since neighbours in the list are joined below.
            const float phi = (half == 0 ? -90.0f + 90.0f * static_cast<float>(k) / kRingsPerHalf
                                         : 90.0f * static_cast<float>(k) / kRingsPerHalf) *
                              math::kDeg2Rad;
            std::vector<Vector3> ring;
            for (int s = 0; s < kSegments; ++s) {
                const float theta = 2.0f * math::kPi * static_cast<float>(s) / kSegments;
                const Vector3 radial = u * std::cos(theta) + v * std::sin(theta);
                ring.push_back(center + (radial * std::cos(phi) + w * std::sin(phi)) * r);
            }
            rings.push_back(std::move(ring));
        }
    }
    // Rings 4 and 5 are the equators, and joining them makes the cylinder. For a sphere they
    // coincide, and AppendTriangle drops that band.
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::size_t s = 0; s < static_cast<std::size_t>(kSegments); ++s) {
            // Wraps from the last point to the first to close the ring.
            const std::size_t next = (s + 1) % static_cast<std::size_t>(kSegments);
            const Vector3 p00 = rings[i][s];
            const Vector3 p01 = rings[i][next];
            const Vector3 p10 = rings[i + 1][s];
            const Vector3 p11 = rings[i + 1][next];
            AppendTriangle(p00, p01, p10, out);
            AppendTriangle(p01, p11, p10, out);
        }
    }
}

}  // namespace engine::physics_detail
