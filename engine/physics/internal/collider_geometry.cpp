/*
 * Turns a collider and its transform into a world-space shape, then into what Bullet needs.
 * ComputeGeometry comes first; the size key, pose, Bullet shape and volume are read from its
 * result, not from the collider. Spheres, capsules and controllers all become a CapsuleShape, a
 * sphere being one whose ends coincide, so one branch serves them all.
 */
#include "engine/physics/internal/collider_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics_detail {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

CapsuleShape Capsule(Vector3 center, Vector3 axis, float radius, float height) {
    // The height includes both round ends: height 2 and radius 0.5 give 0.5, so the ends lie 1
    // apart. Below twice the radius it clamps to 0 and both ends fall on the centre.
    const float halfSegment = std::max(0.0f, height * 0.5f - radius);
    return {center - axis * halfSegment, center + axis * halfSegment, radius};
}

}  // namespace

WorldGeometry ComputeGeometry(const Collider& collider) {
    const Transform& t = collider.transform();
    switch (collider.kind()) {
        case ColliderKind::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            // A mirrored object has a negative scale; Abs keeps the half extents positive, so
            // scale -2 on size 1 gives 1.
            const Vector3 half = Abs(Vector3::Scale(t.lossyScale(), box.size())) * 0.5f;
            return BoxShape::Make(t.TransformPoint(box.center()), t.rotation(), half);
        }
        case ColliderKind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            const Vector3 s = Abs(t.lossyScale());
            const Vector3 center = t.TransformPoint(sphere.center());
            // The largest axis decides, so the sphere stays round: radius 0.5 under scale (1, 3,
            // 2) becomes 1.5.
            return CapsuleShape{center, center, sphere.radius() * std::max({s.x, s.y, s.z})};
        }
        case ColliderKind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const Vector3 s = Abs(t.lossyScale());
            const auto along = static_cast<std::size_t>(capsule.direction());
            Vector3 localAxis;
            localAxis[along] = 1.0f;
            // The two axes other than the capsule's own: direction 1 compares z and x. The larger
            // one scales the radius, while the height follows its own axis alone.
            const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
            return Capsule(t.TransformPoint(capsule.center()), t.rotation() * localAxis, capsule.radius() * across,
                           capsule.height() * s[along]);
        }
        case ColliderKind::Controller: {
            const auto& controller = static_cast<const CharacterController&>(collider);
            const Vector3 s = Abs(t.lossyScale());
            // Only the axis ignores the rotation; an off-centre capsule still swings around the
            // object as it turns.
            return Capsule(t.TransformPoint(controller.center()), Vector3::Up(),
                           controller.radius() * std::max(s.x, s.z), controller.height() * s.y);
        }
        case ColliderKind::Mesh:
            return MeshFrame{t.position(), t.rotation(), t.lossyScale()};
    }
    // Reached only by a kind outside the enum.
    return std::monostate{};
}

// Position and rotation are left out because they belong to the pose.
ShapeSize SizeKey(const WorldGeometry& geometry) {
    if (const auto* capsule = std::get_if<CapsuleShape>(&geometry))
        return {{capsule->radius, (capsule->b - capsule->a).Magnitude(), 0.0f}, 2};
    if (const auto* box = std::get_if<BoxShape>(&geometry)) return {{box->half.x, box->half.y, box->half.z}, 3};
    if (const auto* mesh = std::get_if<MeshFrame>(&geometry)) return {{mesh->scale.x, mesh->scale.y, mesh->scale.z}, 3};
    return {};
}

btTransform BulletPose(const WorldGeometry& geometry) {
    if (const auto* capsule = std::get_if<CapsuleShape>(&geometry)) {
        // Bullet's capsule lies along y.
        const Vector3 axis = (capsule->b - capsule->a).Normalized();
        const Quaternion rotation =
            axis == Vector3::Zero() ? Quaternion::Identity() : Quaternion::FromToRotation(Vector3::Up(), axis);
        return MakeTransform((capsule->a + capsule->b) * 0.5f, rotation);
    }
    if (const auto* box = std::get_if<BoxShape>(&geometry)) {
        const auto& x = box->axes[0];
        const auto& y = box->axes[1];
        const auto& z = box->axes[2];
        // btMatrix3x3 takes its numbers row by row, so each box axis goes down a column; local x
        // then maps onto axes[0].
        const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        return btTransform(basis, ToBullet(box->center));
    }
    if (const auto* mesh = std::get_if<MeshFrame>(&geometry)) return MakeTransform(mesh->position, mesh->rotation);
    return btTransform::getIdentity();
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldGeometry& geometry) {
    if (const auto* capsule = std::get_if<CapsuleShape>(&geometry)) {
        const float length = (capsule->b - capsule->a).Magnitude();
        if (length <= 1e-6f) return std::make_unique<btSphereShape>(capsule->radius);
        // Bullet's capsule height is the distance between the end centres, without the round ends.
        return std::make_unique<btCapsuleShape>(capsule->radius, length);
    }
    if (const auto* box = std::get_if<BoxShape>(&geometry)) return std::make_unique<btBoxShape>(ToBullet(box->half));
    return nullptr;
}

float VolumeOf(const WorldGeometry& geometry) {
    if (const auto* capsule = std::get_if<CapsuleShape>(&geometry)) {
        const float r = capsule->radius;
        const float length = (capsule->b - capsule->a).Magnitude();
        // A cylinder plus the two half spheres: radius 0.5 and length 1 give about 0.785 + 0.524 =
        // 1.309.
        return math::kPi * r * r * length + 4.0f / 3.0f * math::kPi * r * r * r;
    }
    if (const auto* box = std::get_if<BoxShape>(&geometry)) return 8.0f * box->half.x * box->half.y * box->half.z;
    return 0.0f;
}

}  // namespace engine::physics_detail
