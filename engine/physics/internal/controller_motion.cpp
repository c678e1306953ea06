#include "engine/physics/internal/controller_motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"

namespace engine::physics_detail {

namespace {

constexpr int kSideIterations = 5;
constexpr int kDepenetrationIterations = 4;
constexpr float kTinyMove = 1e-6f;

struct Attempt {
    Vector3 center;
    CollisionFlags flags = CollisionFlags::None;
    bool landed = false;
    bool landedOnWalkable = false;
};

class Motion {
public:
    Motion(ControllerSweeper& world, const ControllerSettings& settings)
        : world_(world), settings_(settings), minWalkableNormalY_(std::cos(settings.slopeLimit * math::kDeg2Rad)) {}

    CapsuleShape At(Vector3 center) const {
        const Vector3 offset = Vector3::Up() * settings_.halfSegment;
        return {center - offset, center + offset, settings_.radius};
    }
    float Feet(Vector3 center) const { return center.y - settings_.halfSegment - settings_.radius; }

    Vector3 Depenetrate(Vector3 center) const {
        for (int i = 0; i < kDepenetrationIterations; ++i) {
            const auto separation = world_.DeepestPenetration(At(center));
            if (!separation) break;
            center += separation->normal * (separation->depth + settings_.skinWidth);
        }
        return center;
    }

    Attempt Run(Vector3 start, Vector3 motion, float lift) const {
        Attempt attempt{start};
        Vector3& center = attempt.center;
        const float up = std::max(motion.y, 0.0f);
        const float down = std::max(-motion.y, 0.0f);

        float upDone = 0.0f;
        float liftDone = 0.0f;
        if (up + lift > 0.0f) {
            const float before = center.y;
            const auto ceiling = Advance(center, Vector3::Up(), up + lift);
            const float risen = center.y - before;
            upDone = std::min(risen, up);
            liftDone = risen - upDone;
            if (ceiling && up > 0.0f) attempt.flags |= CollisionFlags::Above;
        }

        // Edges up to this height are steps the controller may climb. It stands a skin width
        // above the ground, so the ground is a skin width below its feet.
        const float stepTop = Feet(start) - settings_.skinWidth + upDone + settings_.stepOffset;
        Slide(center, {motion.x, 0.0f, motion.z}, stepTop, attempt.flags);

        const float downDistance = liftDone + down;
        if (downDistance > 0.0f) {
            if (const auto ground = Advance(center, Vector3::Down(), downDistance)) {
                attempt.landed = true;
                attempt.landedOnWalkable = Walkable(*ground, stepTop);
                attempt.flags |= CollisionFlags::Below;
            }
        }
        return attempt;
    }

private:
    // Moves straight until blocked, stopping where the gap to what blocks it (measured along its
    // normal) is a skin width; returns what stopped it or what it ends up touching.
    std::optional<SweepHit> Advance(Vector3& center, Vector3 direction, float distance) const {
        const auto hit = world_.Sweep(At(center), direction, distance + settings_.skinWidth);
        if (!hit) {
            center += direction * distance;
            return std::nullopt;
        }
        const float facing = std::max(-Vector3::Dot(direction, hit->normal), 0.1f);
        const float backOff = settings_.skinWidth / facing;
        if (hit->distance - backOff >= distance) {
            // The gap at the end is at least a skin width: not blocked, nor touching.
            center += direction * distance;
            return std::nullopt;
        }
        center += direction * math::Clamp(hit->distance - backOff, 0.0f, distance);
        return hit;
    }

    // Faces by their slope; edges and corners (whose normal says nothing of the surfaces around
    // them) by their height: low enough is a step.
    bool Walkable(const SweepHit& hit, float stepTop) const {
        if (hit.normal.y <= 1e-3f) return false;
        if (hit.onFace) return hit.normal.y >= minWalkableNormalY_ - 1e-5f;
        return hit.point.y <= stepTop + 1e-4f;
    }

    void Slide(Vector3& center, Vector3 motion, float stepTop, CollisionFlags& flags) const {
        const Vector3 intended = motion.Normalized();
        Vector3 remaining = motion;
        std::vector<Vector3> planes;
        for (int i = 0; i < kSideIterations; ++i) {
            const float distance = remaining.Magnitude();
            if (distance <= kTinyMove) break;
            const Vector3 direction = remaining / distance;
            const Vector3 before = center;
            const auto hit = Advance(center, direction, distance);
            if (!hit) break;
            Vector3 leftover = direction * (distance - (center - before).Magnitude());

            // Walls (and slopes too steep to climb) block only sideways: slide along them flat.
            Vector3 plane = hit->normal;
            if (!Walkable(*hit, stepTop)) {
                flags |= CollisionFlags::Sides;
                const Vector3 flat = math::Flattened(hit->normal);
                if (flat != Vector3::Zero()) plane = flat;
            }
            const float into = Vector3::Dot(leftover, plane);
            if (into < 0.0f) leftover -= plane * into;
            if (!planes.empty() && Vector3::Dot(leftover, planes.back()) < -1e-6f) {
                // Into a corner: only along the crease of the two planes.
                const Vector3 crease = Vector3::Cross(planes.back(), plane).Normalized();
                leftover = crease * Vector3::Dot(leftover, crease);
            }
            planes.push_back(plane);
            if (Vector3::Dot(leftover, intended) <= 0.0f) break;  // never turn back
            remaining = leftover;
        }
    }

    ControllerSweeper& world_;
    const ControllerSettings& settings_;
    float minWalkableNormalY_;
};

}  // namespace

ControllerMove MoveController(ControllerSweeper& world, Vector3 center, Vector3 motion,
                              const ControllerSettings& settings) {
    const Motion move(world, settings);
    const Vector3 start = move.Depenetrate(center);
    const Vector3 sideways{motion.x, 0.0f, motion.z};
    // Lifted so that the feet clear the ground by the step offset.
    const float lift = sideways.SqrMagnitude() > kTinyMove * kTinyMove && motion.y <= 0.0f
                           ? std::max(0.0f, settings.stepOffset - settings.skinWidth)
                           : 0.0f;
    Attempt attempt = move.Run(start, motion, lift);
    if (lift > 0.0f) {
        const bool steppedOntoSteep = attempt.landed && !attempt.landedOnWalkable;
        const bool blocked = HasFlag(attempt.flags, CollisionFlags::Sides);
        if (steppedOntoSteep || blocked) {
            // Without the lift: steep ground stays out of reach, and a low ceiling or lintel that
            // stopped the lifted capsule may let it through.
            const Attempt level = move.Run(start, motion, 0.0f);
            const Vector3 direction = sideways.Normalized();
            const float liftedGain = Vector3::Dot(attempt.center - start, direction);
            const float levelGain = Vector3::Dot(level.center - start, direction);
            if (steppedOntoSteep || levelGain > liftedGain + 1e-4f) attempt = level;
        }
    }
    return {attempt.center - center, attempt.flags};
}

}  // namespace engine::physics_detail
