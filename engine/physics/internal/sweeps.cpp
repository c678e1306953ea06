/*
 * Casts capsules against capsules, boxes and triangles by turning each possible contact into a ray
 * test: the moving shape shrinks to a point and the target grows by the radius taken away. The
 * Sweep overloads run the ray tests for every pair of features that could meet first and offer
 * each hit to one Earliest, which holds the answer. Distances equal the ray parameter t only
 * because the direction is a unit vector. The feature tests may report surfaces buried inside the
 * grown target, which is harmless because a caster that starts clear meets the outer surface
 * sooner.
 */
#include "engine/physics/internal/sweeps.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine::physics_detail {

namespace {

// Two contacts closer than this along the cast are the same moment; the face one is kept.
constexpr float kTie = 1e-5f;

// A hit at o + t d, with the normal pointing from the surface that was met back towards the ray's
// side.
struct RayHit {
    float t = 0.0f;
    Vector3 normal;
};

// Keeps the earliest contact offered.
class Earliest {
public:
    void Offer(float t, Vector3 normal, Vector3 point, bool onFace) {
        // Rounding can put a contact slightly behind the start, so the distance is held at 0 or
        // more.
        const SweepHit candidate{std::max(0.0f, t), point, normal, onFace};
        if (!hit_ || IsEarlier(candidate, *hit_)) hit_ = candidate;
    }
    const std::optional<SweepHit>& hit() const { return hit_; }

private:
    std::optional<SweepHit> hit_;
};

std::optional<RayHit> RaySphere(Vector3 o, Vector3 d, Vector3 center, float radius, float tMax) {
    // A point without radius cannot be hit, so bare corners never stop a ray.
    if (radius <= 0.0f) return std::nullopt;
    const Vector3 m = o - center;
    // With d of unit length the distance solves t*t + 2bt + c = 0. From 5 units away, heading
    // straight for a sphere of radius 1, b = -5 and c = 24, so the root is 5 - 1 = 4.
    const float b = Vector3::Dot(m, d);
    const float c = m.SqrMagnitude() - radius * radius;
    // Outside and moving away; both roots would be negative.
    if (c > 0.0f && b > 0.0f) return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    // A start inside the sphere has a negative first root and becomes a hit at 0.
    const float t = std::max(0.0f, -b - std::sqrt(discriminant));
    if (t > tMax) return std::nullopt;
    return RayHit{t, (m + d * t).Normalized()};
}

// The curved side of the cylinder around a-b, without its ends.
std::optional<RayHit> RayCylinderSide(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float radius, float tMax) {
    if (radius <= 0.0f) return std::nullopt;
    const Vector3 axis = b - a;
    const float length = axis.Magnitude();
    if (length <= 1e-7f) return std::nullopt;
    const Vector3 w = axis / length;
    const Vector3 m = o - a;
    // Dropping the parts along the axis leaves a ray against a circle. The shortened direction is
    // no longer a unit vector, so this quadratic keeps its leading factor qa.
    const Vector3 dPerp = d - w * Vector3::Dot(d, w);
    const Vector3 mPerp = m - w * Vector3::Dot(m, w);
    const float qa = dPerp.SqrMagnitude();
    if (qa <= 1e-12f) return std::nullopt;  // along the axis: only the ends can be met
    const float qb = Vector3::Dot(mPerp, dPerp);
    const float qc = mPerp.SqrMagnitude() - radius * radius;
    if (qc > 0.0f && qb > 0.0f) return std::nullopt;
    const float discriminant = qb * qb - qa * qc;
    if (discriminant < 0.0f) return std::nullopt;
    const float t = (-qb - std::sqrt(discriminant)) / qa;
    // Unlike RaySphere, a negative root is refused rather than moved to 0, so a start inside the
    // infinite cylinder gives no hit here.
    if (t < 0.0f || t > tMax) return std::nullopt;
    const Vector3 p = m + d * t;
    const float along = Vector3::Dot(p, w);
    // Beyond either end the surface belongs to the end spheres, which callers test separately.
    if (along < 0.0f || along > length) return std::nullopt;
    return RayHit{t, (p - w * along).Normalized()};
}

std::optional<RayHit> RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float radius, float tMax) {
    // The two end spheres and the side together cover the whole surface, so the earliest of the
    // three is where the ray enters the capsule.
    std::optional<RayHit> best = RaySphere(o, d, a, radius, tMax);
    const auto keep = [&best](const std::optional<RayHit>& hit) {
        if (hit && (!best || hit->t < best->t)) best = hit;
    };
    // With equal ends the second sphere repeats the first and the side has no length.
    if (a != b) {
        keep(RaySphere(o, d, b, radius, tMax));
        keep(RayCylinderSide(o, d, a, b, radius, tMax));
    }
    return best;
}

// o + t d = corner + s e1 + w e2 with s, w in 0..1 (`triangle` also asks s + w <= 1). Either side;
// the normal faces the ray. Edges are included with a little slack so that no gap opens between
// neighbouring faces.
struct PlanarHit {
    float t = 0.0f;
    float s = 0.0f;
    float w = 0.0f;
    Vector3 normal;
};

std::optional<PlanarHit> RayPlanar(Vector3 o, Vector3 d, Vector3 corner, Vector3 e1, Vector3 e2, bool triangle,
                                   float tMax) {
    constexpr float kSlack = 1e-6f;
    // Solves the three unknowns by Cramer's rule with shared cross products. The results u and v
    // are the s and w of PlanarHit, while the local s is the offset from the corner to the origin.
    const Vector3 p = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, p);
    // The determinant vanishes when the ray runs parallel to the face or the edges span no area.
    // The limit scales with the edge lengths so that large and small faces are treated alike.
    if (std::fabs(det) <= 1e-12f * std::max(1e-12f, e1.Magnitude() * e2.Magnitude())) return std::nullopt;
    const float inv = 1.0f / det;
    const Vector3 s = o - corner;
    const float u = Vector3::Dot(s, p) * inv;
    if (u < -kSlack || u > 1.0f + kSlack) return std::nullopt;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(d, q) * inv;
    if (v < -kSlack || v > 1.0f + kSlack) return std::nullopt;
    if (triangle && u + v > 1.0f + kSlack) return std::nullopt;
    const float t = Vector3::Dot(e2, q) * inv;
    if (t < 0.0f || t > tMax) return std::nullopt;
    Vector3 normal = Vector3::Cross(e1, e2).Normalized();
    if (Vector3::Dot(normal, d) > 0.0f) normal = -normal;
    // Clamping takes the slack back out, so a caller that rebuilds a point from s stays on the
    // edge.
    return PlanarHit{t, math::Clamp01(u), math::Clamp01(v), normal};
}

// Clips the ray against the three pairs of faces in the box's frame. `half` is separate from
// box.half so that callers can test a grown box. For half extents of 1, a start at (-3, -2, 0) and
// direction (0.6, 0.8, 0), x gives 3.33 to 6.67 and y gives 1.25 to 3.75, so the ray enters at
// 3.33 through the -x face.
std::optional<RayHit> RayBox(Vector3 o, Vector3 d, const BoxShape& box, Vector3 half, float tMax) {
    const Vector3 lo = box.ToLocal(o);
    const Vector3 ld{Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
    // Starting below zero rather than at zero lets a start inside the box be told apart from an
    // entry ahead.
    float enter = -math::kInfinity;
    float exit = math::kInfinity;
    Vector3 normal;
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) <= 1e-12f) {
            // A ray parallel to this pair of faces never crosses them, so it must already lie
            // between them.
            if (std::fabs(lo[i]) > half[i]) return std::nullopt;
            continue;
        }
        const float t1 = (-half[i] - lo[i]) / ld[i];
        const float t2 = (half[i] - lo[i]) / ld[i];
        const float tNear = std::min(t1, t2);
        const float tFar = std::max(t1, t2);
        if (tNear > enter) {
            enter = tNear;
            // The last face entered is the one really hit, and its normal opposes the ray.
            normal = ld[i] > 0.0f ? -box.axes[i] : box.axes[i];
        }
        exit = std::min(exit, tFar);
        if (enter > exit) return std::nullopt;
    }
    if (exit < 0.0f || enter > tMax) return std::nullopt;
    if (enter < 0.0f) return RayHit{0.0f, -d};  // inside
    return RayHit{enter, normal};
}

void SweepSphereAgainstBox(Vector3 c, float r, Vector3 d, float tMax, const BoxShape& box, Earliest& best) {
    // A plain ray needs no rounding, and the edge and corner tests below find nothing at radius 0.
    if (r <= 0.0f) {
        if (auto hit = RayBox(c, d, box, box.half, tMax)) best.Offer(hit->t, hit->normal, c + d * hit->t, true);
        return;
    }
    // The box grown by r on every side encloses the rounded one, so a miss here rules out all 26
    // feature tests.
    if (!RayBox(c, d, box, box.half + Vector3{r, r, r}, tMax)) return;
    // Faces pushed out by r.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t j = (i + 1) % 3;
        const std::size_t k = (i + 2) % 3;
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 normal = box.axes[i] * side;
            // A face can be entered only against its outward normal.
            if (Vector3::Dot(normal, d) >= 0.0f) continue;
            // The face moves out by r but keeps its size; the strips beyond its borders belong to
            // the rounded edges and corners.
            const Vector3 corner =
                box.center + normal * (box.half[i] + r) - box.axes[j] * box.half[j] - box.axes[k] * box.half[k];
            const auto hit = RayPlanar(c, d, corner, box.axes[j] * (2.0f * box.half[j]),
                                       box.axes[k] * (2.0f * box.half[k]), false, tMax);
            if (hit) best.Offer(hit->t, normal, c + d * hit->t - normal * r, true);
        }
    }
    // Edges, then corners, rounded by r.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t j = (i + 1) % 3;
        const std::size_t k = (i + 2) % 3;
        for (const float sj : {-1.0f, 1.0f}) {
            for (const float sk : {-1.0f, 1.0f}) {
                // Axis i gives the edge's direction and the two signs pick one of the four edges
                // along it, twelve in all.
                const Vector3 mid = box.center + box.axes[j] * (sj * box.half[j]) + box.axes[k] * (sk * box.half[k]);
                const Vector3 along = box.axes[i] * box.half[i];
                if (auto hit = RayCylinderSide(c, d, mid - along, mid + along, r, tMax))
                    best.Offer(hit->t, hit->normal, c + d * hit->t - hit->normal * r, false);
            }
        }
    }
    for (int corner = 0; corner < 8; ++corner) {
        if (auto hit = RaySphere(c, d, box.Corner(corner), r, tMax))
            best.Offer(hit->t, hit->normal, c + d * hit->t - hit->normal * r, false);
    }
}

void SweepSphereAgainstTriangle(Vector3 c, float r, Vector3 d, float tMax, const TriangleShape& tri, Earliest& best) {
    const Vector3 normal = tri.Normal();
    if (r <= 0.0f) {
        // A triangle without area has no face for a ray to hit.
        if (normal == Vector3::Zero()) return;
        if (auto hit = RayPlanar(c, d, tri.a, tri.b - tri.a, tri.c - tri.a, true, tMax))
            best.Offer(hit->t, hit->normal, c + d * hit->t, true);
        return;
    }
    // A degenerate triangle skips its faces but still blocks a thick caster through its edges and
    // corners below.
    if (normal != Vector3::Zero()) {
        for (const float side : {-1.0f, 1.0f}) {
            // The sphere's centre touches one of two copies of the triangle, shifted by r to
            // either side.
            const Vector3 offset = normal * (side * r);
            if (Vector3::Dot(offset, d) >= 0.0f) continue;  // only met from outside the slab
            if (auto hit = RayPlanar(c, d, tri.a + offset, tri.b - tri.a, tri.c - tri.a, true, tMax))
                best.Offer(hit->t, hit->normal, c + d * hit->t - hit->normal * r, true);
        }
    }
    const Vector3 corners[3] = {tri.a, tri.b, tri.c};
    for (int i = 0; i < 3; ++i) {
        const Vector3 p = corners[i];
        const Vector3 q = corners[(i + 1) % 3];
        if (auto hit = RayCylinderSide(c, d, p, q, r, tMax))
            best.Offer(hit->t, hit->normal, c + d * hit->t - hit->normal * r, false);
        if (auto hit = RaySphere(c, d, p, r, tMax))
            best.Offer(hit->t, hit->normal, c + d * hit->t - hit->normal * r, false);
    }
}

// A capsule a-b (radius r) moving along d against the segment e0-e1 of radius `targetRadius`.
// `withCasterEnds` adds the caster's end spheres; callers that have already cast them leave it out.
void SweepSegmentAgainstSegment(const CapsuleShape& caster, Vector3 d, float tMax, Vector3 e0, Vector3 e1,
                                float targetRadius, bool smoothTarget, bool withCasterEnds, Earliest& best) {
    // Two rounded bodies touch when their core segments are this far apart, so one can carry both
    // radii while the other becomes a thin segment.
    const float reach = caster.radius + targetRadius;
    if (withCasterEnds) {
        for (const Vector3 end : {caster.a, caster.b}) {
            if (auto hit = RayCapsule(end, d, e0, e1, reach, tMax)) {
                // Off the target's rounded end or body: a corner contact when the target is a bare edge.
                best.Offer(hit->t, hit->normal, end + d * hit->t - hit->normal * caster.radius, smoothTarget);
            }
            // Both ends of a sphere are the same point, so a second cast would only repeat the
            // first.
            if (caster.IsSphere()) break;
        }
    }
    if (caster.IsSphere()) return;
    // The target's ends against the caster's body, seen from the target moving the other way.
    for (const Vector3 end : {e0, e1}) {
        // Only relative motion counts: the caster moving along d meets a still end exactly when
        // that end moving along -d meets a still caster.
        if (auto hit = RayCylinderSide(end, -d, caster.a, caster.b, reach, tMax)) {
            // The ray test's normal points from the caster to the target, and SweepHit wants the
            // reverse.
            const Vector3 normal = -hit->normal;
            best.Offer(hit->t, normal, end + normal * targetRadius, smoothTarget);
        }
        if (e0 == e1) break;
    }
    // Body against body: a face of the parallelogram of differences, pushed out by the reach.
    const Vector3 u = caster.b - caster.a;
    // Contact means caster.a + x u + t d = e0 + s v + outward * reach for some x and s in 0..1.
    // Solving for t d gives a ray from the origin against a parallelogram with sides v and -u,
    // which is what RayPlanar receives below.
    const Vector3 v = e1 - e0;
    const Vector3 across = Vector3::Cross(v, u);
    // The squared cross product is the squared lengths times the squared sine, so this drops
    // segments within a sine of 1e-5 of parallel, and zero-length ones. Such contacts also involve
    // an end of one segment, which the end tests handle.
    if (across.SqrMagnitude() <= 1e-10f * u.SqrMagnitude() * v.SqrMagnitude()) return;
    const Vector3 n = across.Normalized();
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 outward = n * side;
        if (Vector3::Dot(outward, d) >= 0.0f) continue;
        const Vector3 corner = (e0 - caster.a) + outward * reach;
        if (auto hit = RayPlanar(Vector3::Zero(), d, corner, v, -u, false, tMax)) {
            // hit->s runs along v, so it locates the contact on the target's segment.
            const Vector3 onTarget = e0 + v * hit->s;
            best.Offer(hit->t, outward, onTarget + outward * targetRadius, smoothTarget);
        }
    }
}

}  // namespace

bool IsEarlier(const SweepHit& candidate, const SweepHit& current) {
    if (candidate.distance < current.distance - kTie) return true;
    // With kTie at 0.00001, a face at 2.000005 replaces an edge at 2.0, but an edge at 1.999995
    // does not replace a face at 2.0. Between two faces that close, the first one offered stays.
    return candidate.distance <= current.distance + kTie && candidate.onFace && !current.onFace;
}

std::optional<SweepHit> Sweep(const CapsuleShape& caster, Vector3 d, float maxDistance, const CapsuleShape& target) {
    Earliest best;
    // A capsule's rounded surface has a normal of its own everywhere, so every contact counts as a
    // face contact.
    SweepSegmentAgainstSegment(caster, d, maxDistance, target.a, target.b, target.radius, true, true, best);
    return best.hit();
}

std::optional<SweepHit> Sweep(const CapsuleShape& caster, Vector3 d, float maxDistance, const BoxShape& box) {
    Earliest best;
    if (caster.IsSphere()) {
        SweepSphereAgainstBox(caster.a, caster.radius, d, maxDistance, box, best);
        return best.hit();
    }
    // Cheap rejection: the box grown by the caster's reach in the box's frame.
    const Vector3 middle = (caster.a + caster.b) * 0.5f;
    // The box centre cancels out in the difference, leaving half the caster's core as a vector in
    // box axes.
    const Vector3 halfSpan = box.ToLocal(caster.b) - box.ToLocal(middle);
    // A half span of (2, 0, 0) with radius 0.5 grows the box by (2.5, 0.5, 0.5). This encloses
    // every contact position of the middle, so a miss is final, while a pass still needs the exact
    // tests.
    const Vector3 reach{std::fabs(halfSpan.x) + caster.radius, std::fabs(halfSpan.y) + caster.radius,
                        std::fabs(halfSpan.z) + caster.radius};
    if (!RayBox(middle, d, box, box.half + reach, maxDistance)) return std::nullopt;

    // The ends cover faces, edges and corners, which is why the edge loop below leaves them out.
    // The body needs no face test: if it lies across a face with its ends overhanging, it touches
    // the face's edges at the same moment.
    SweepSphereAgainstBox(caster.a, caster.radius, d, maxDistance, box, best);
    SweepSphereAgainstBox(caster.b, caster.radius, d, maxDistance, box, best);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t j = (i + 1) % 3;
        const std::size_t k = (i + 2) % 3;
        for (const float sj : {-1.0f, 1.0f}) {
            for (const float sk : {-1.0f, 1.0f}) {
                const Vector3 mid = box.center + box.axes[j] * (sj * box.half[j]) + box.axes[k] * (sk * box.half[k]);
                const Vector3 along = box.axes[i] * box.half[i];
                // Each edge has radius 0 and its contacts are marked as not on a face, so an end's
                // face contact wins a tie.
                SweepSegmentAgainstSegment(caster, d, maxDistance, mid - along, mid + along, 0.0f, false, false, best);
            }
        }
    }
    return best.hit();
}

std::optional<SweepHit> Sweep(const CapsuleShape& caster, Vector3 d, float maxDistance, const TriangleShape& tri) {
    Earliest best;
    SweepSphereAgainstTriangle(caster.a, caster.radius, d, maxDistance, tri, best);
    // For a sphere the second end and the body add nothing.
    if (caster.IsSphere()) return best.hit();
    SweepSphereAgainstTriangle(caster.b, caster.radius, d, maxDistance, tri, best);
    // The three edges also bring the corners, since each edge tests its own ends against the
    // caster's body.
    SweepSegmentAgainstSegment(caster, d, maxDistance, tri.a, tri.b, 0.0f, false, false, best);
    SweepSegmentAgainstSegment(caster, d, maxDistance, tri.b, tri.c, 0.0f, false, false, best);
    SweepSegmentAgainstSegment(caster, d, maxDistance, tri.c, tri.a, 0.0f, false, false, best);
    return best.hit();
}

std::optional<float> RayEntersAabb(Vector3 o, Vector3 d, float maxDistance, const Aabb& box) {
    // Starting at 0 instead of minus infinity makes an origin inside return 0, and rejects a box
    // behind because its exit is negative.
    float enter = 0.0f;
    float exit = maxDistance;
    for (std::size_t i = 0; i < 3; ++i) {
        // Dividing by a component this small could overflow, and on a box face could give 0 times
        // infinity, so the axis is checked by position alone.
        if (std::fabs(d[i]) <= 1e-12f) {
            if (o[i] < box.min[i] || o[i] > box.max[i]) return std::nullopt;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (box.min[i] - o[i]) * inv;
        float t2 = (box.max[i] - o[i]) * inv;
        // A negative direction meets the max side first: from 5 along -1 towards 2..3, the raw
        // values 3 and 2 become 2 and 3.
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

}  // namespace engine::physics_detail
