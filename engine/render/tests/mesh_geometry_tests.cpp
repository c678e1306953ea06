/*
 * Builds five shapes with BuildMesh and checks the vertices and indices against geometric facts:
 * extents, unit normals, winding and triangle counts. The kShapes table gives the expected box of
 * each shape, and ForEveryLevel walks that table, builds the mesh at each level and hands both to
 * a test's own check. The last test leaves the meshes aside and checks how a radius in pixels is
 * turned into a level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/mesh_geometry.h"

namespace engine {
namespace {

// The corners are in the mesh's own space, before any world matrix, so a plane has the same y of 0
// in both.
struct ShapeCase {
    MeshShape shape;
    Vector3 min;
    Vector3 max;
};

const ShapeCase kShapes[] = {
    {MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {MeshShape::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {MeshShape::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
};

// Every shape at every level of detail it has.
template <class Check>
void ForEveryLevel(Check check) {
    for (const ShapeCase& c : kShapes) {
        // A shape without detail levels is built once, at level 0, and the others at 0 up to
        // kMeshDetailLevels - 1.
        for (int detail = 0; detail < (HasDetailLevels(c.shape) ? kMeshDetailLevels : 1); ++detail) {
            SCOPED_TRACE(std::string(MeshShapeName(c.shape)) + " at level " + std::to_string(detail));
            check(c, BuildMesh(c.shape, detail));
        }
    }
}

TEST(MeshGeometry, EveryShapeHasItsDocumentedSize) {
    // A failed ASSERT inside the lambda leaves only that one call, so the remaining shapes and
    // levels are still checked.
    ForEveryLevel([](const ShapeCase& c, const MeshData& mesh) {
        ASSERT_FALSE(mesh.vertices.empty());
        Vector3 lo = mesh.vertices[0].position;
        Vector3 hi = lo;
        for (const MeshVertex& v : mesh.vertices) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                lo[axis] = std::min(lo[axis], v.position[axis]);
                hi[axis] = std::max(hi[axis], v.position[axis]);
            }
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f);
        }
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
        }
    });
}

// The renderer culls faces that wind the other way, so a triangle turned inwards would vanish.
TEST(MeshGeometry, EveryTriangleWindsClockwiseSeenFromOutside) {
    ForEveryLevel([](const ShapeCase&, const MeshData& mesh) {
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        int checked = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            // The indices are checked before they are used, since the lines below read the
            // vertices without a bounds check.
            for (std::size_t k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // In these left-handed axes a clockwise triangle has its cross product pointing at the
            // viewer: from above, corners (0,0,0), (0,0,1), (1,0,0) run clockwise and give +y.
            const Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
            if (face.Magnitude() < 1e-7f) continue;  // the poles of round shapes
            const Vector3 averageNormal = a.normal + b.normal + d.normal;
            EXPECT_GT(Vector3::Dot(face, averageNormal), 0.0f) << "triangle " << i / 3;
            ++checked;
        }
        // Guards against a mesh whose triangles were all skipped as too small, which would
        // otherwise pass unchecked.
        EXPECT_GT(checked, 0);
    });
}

TEST(MeshGeometry, CoarserLevelsHaveFewerTrianglesAndBoxesHaveOne) {
    for (const MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder}) {
        SCOPED_TRACE(std::string(MeshShapeName(shape)));
        for (int detail = 1; detail < kMeshDetailLevels; ++detail)
            EXPECT_LT(BuildMesh(shape, detail).indices.size(), BuildMesh(shape, detail - 1).indices.size()) << detail;
    }
    // A box takes a level above 0 but builds the same mesh for it.
    EXPECT_EQ(BuildMesh(MeshShape::Box, 3).indices.size(), BuildMesh(MeshShape::Box, 0).indices.size());
}

// A level is chosen only while its outline stays within the error bound, so the finest level
// serves anything large and the coarsest only what is a few pixels across.
TEST(MeshGeometry, DetailFollowsTheOutlinesSizeOnScreen) {
    EXPECT_EQ(DetailForScreenRadius(500.0f), 0);
    EXPECT_EQ(DetailForScreenRadius(30.0f), 0);
    EXPECT_EQ(DetailForScreenRadius(20.0f), 1);
    EXPECT_EQ(DetailForScreenRadius(10.0f), 2);
    EXPECT_EQ(DetailForScreenRadius(3.0f), 3);
    EXPECT_EQ(DetailForScreenRadius(0.0f), kMeshDetailLevels - 1);
    for (float radius = 0.5f; radius < 200.0f; radius *= 1.3f) {
        const int detail = DetailForScreenRadius(radius);
        // A polygon drawn inside a circle misses it most at the middle of an edge, by radius * (1
        // - cos(pi / segments)). With 12 segments and a radius of 10 pixels that is about 0.34
        // pixels.
        const float error = radius * (1.0f - std::cos(3.14159265f / static_cast<float>(SegmentsOfDetail(detail))));
        // Level 0 is exempt from the bound because there is no finer level to fall back on.
        if (detail > 0) {
            EXPECT_LE(error, kMaxSilhouetteErrorPixels) << radius;
        }
        // A radius 30% larger may keep the level or get a finer one, but not a coarser one.
        EXPECT_LE(DetailForScreenRadius(radius * 1.3f), detail) << radius;
    }
}

}  // namespace
}  // namespace engine
