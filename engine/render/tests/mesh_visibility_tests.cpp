/*
 * Checks the two decisions made about a mesh before it is drawn: whether its bounding sphere
 * touches the view, and how coarse a mesh will do at its distance. Cameras come from CameraAt and
 * look along +z unless turned. Bounds and levels are both worked out from a world matrix, so the
 * tests place shapes with Matrix4::TRS and compare the results with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/mesh_geometry.h"
#include "engine/render/mesh_visibility.h"

namespace engine {
namespace {

constexpr Vector2 kScreen{1280.0f, 720.0f};

// Sets only the pose and the far plane. The remaining fields keep their defaults, and the edge
// distances below rely on the default being 60 degrees high.
CameraView CameraAt(Vector3 position, Vector3 euler) {
    CameraView camera;
    camera.position = position;
    camera.rotation = Quaternion::Euler(euler);
    camera.farClip = 100.0f;
    return camera;
}

TEST(MeshVisibility, ASphereIsDrawnUnlessItLiesWhollyOutsideTheView) {
    // 60 degrees high at 16:9: at 10 m ahead the right edge is tan(30 deg) * 10 * 16 / 9 away.
    const float rightEdge = std::tan(30.0f * math::kDeg2Rad) * 10.0f * kScreen.x / kScreen.y;
    struct Case {
        const char* name;
        Vector3 cameraEuler;
        Vector3 centre;
        float radius;
        bool seen;
    };
    // The side planes are slanted, so the distance to them is less than the sideways offset. The
    // right edge lies at about 10.26 m, some 45.7 degrees off centre: an offset of 0.5 is about
    // 0.35 from the plane, within the radius of 1, while an offset of 2 is about 1.4 away and
    // outside.
    const Case cases[] = {
        {"straight ahead", {}, {0, 0, 10}, 0.5f, true},
        {"behind the camera", {}, {0, 0, -10}, 0.5f, false},
        {"behind, but around the camera", {}, {0, 0, -0.5f}, 1.0f, true},
        {"beyond the far plane", {}, {0, 0, 102}, 1.0f, false},
        {"reaching over the far plane", {}, {0, 0, 100.5f}, 1.0f, true},
        {"outside the right edge, reaching into the view", {}, {rightEdge + 0.5f, 0, 10}, 1.0f, true},
        {"outside the right edge", {}, {rightEdge + 2.0f, 0, 10}, 1.0f, false},
        {"above the top edge", {}, {0, 8, 10}, 1.0f, false},
        {"turned right: +x is ahead", {0, 90, 0}, {10, 0, 0}, 0.5f, true},
        {"turned right: +z is out of sight", {0, 90, 0}, {0, 0, 10}, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraView camera = CameraAt({}, c.cameraEuler);
        EXPECT_EQ(ViewFrustum(camera.ViewProjection(kScreen)).Intersects({c.centre, c.radius}), c.seen);
    }
}

TEST(MeshVisibility, BoundsHoldTheWholeShapeAsPlaced) {
    struct Case {
        const char* name;
        MeshShape shape;
        Vector3 scale;
        float radius;
    };
    // The radius is that of the unscaled shape times the largest scale. For the long box this is
    // 0.8660 * 4 = 3.4641, more than its true half diagonal of about 2.12, so the sphere may be
    // too big but not too small.
    const Case cases[] = {
        {"unit box: half its diagonal", MeshShape::Box, {1, 1, 1}, 0.8660f},
        {"long box: the longest side counts", MeshShape::Box, {4, 1, 1}, 3.4641f},
        {"sphere", MeshShape::Sphere, {2, 2, 2}, 1.0f},
        {"capsule: out to its poles", MeshShape::Capsule, {1, 1, 1}, 1.0f},
        {"plane: out to its corners", MeshShape::Plane, {1, 1, 1}, 7.0711f},
    };
    const Vector3 position{3, -2, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The turn and the offset must leave the radius alone, and the centre must land on the
        // position because these shapes are centred on their own origin.
        const Matrix4 world = Matrix4::TRS(position, Quaternion::Euler({30, 45, 10}), c.scale);
        const BoundingSphere bounds = BoundsOf(c.shape, world);
        EXPECT_NEAR(bounds.radius, c.radius, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(bounds.centre, position), 0.0f, 1e-5f);
        // Every vertex of the shape lies inside.
        for (const MeshVertex& vertex : BuildMesh(c.shape).vertices)
            EXPECT_LE(Vector3::Distance(world.MultiplyPoint3x4(vertex.position), bounds.centre), bounds.radius + 1e-4f);
    }
}

TEST(MeshVisibility, RoundShapesGetCoarserWithDistanceAndBoxesNever) {
    const CameraView camera = CameraAt({}, {});
    // The camera stays at the origin and the shape moves straight ahead along +z, so distance and
    // scale are all that vary.
    auto detailAt = [&](MeshShape shape, float distance, Vector3 scale) {
        return DetailFor(shape, Matrix4::TRS({0, 0, distance}, Quaternion::Identity(), scale), camera, kScreen.y);
    };
    EXPECT_EQ(detailAt(MeshShape::Sphere, 2.0f, {1, 1, 1}), 0);
    EXPECT_EQ(detailAt(MeshShape::Sphere, 90.0f, {1, 1, 1}), kMeshDetailLevels - 1);
    EXPECT_EQ(detailAt(MeshShape::Box, 90.0f, {1, 1, 1}), 0);
    // A thin limb is coarser than a thick one at the same distance, but its length does not matter.
    EXPECT_GT(detailAt(MeshShape::Capsule, 6.0f, {0.1f, 1, 0.1f}), detailAt(MeshShape::Capsule, 6.0f, {1, 1, 1}));
    // The two capsules differ only in their y scale, 1 against 0.2, and must get the same level.
    EXPECT_EQ(detailAt(MeshShape::Capsule, 6.0f, {0.1f, 1, 0.1f}), detailAt(MeshShape::Capsule, 6.0f, {0.1f, 0.2f, 0.1f}));
    int previous = 0;
    // Goes through twelve distances from 1 to about 86 m; the level may stay or rise at each step
    // but must not drop back.
    for (float distance = 1.0f; distance < 100.0f; distance *= 1.5f) {
        const int detail = detailAt(MeshShape::Capsule, distance, {0.3f, 0.5f, 0.3f});
        EXPECT_GE(detail, previous) << distance;
        previous = detail;
    }
}

}  // namespace
}  // namespace engine
