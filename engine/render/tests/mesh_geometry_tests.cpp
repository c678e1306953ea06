/*
 * Compares the meshes BuildMesh generates with a shared table of shapes and bounds. One test folds
 * the vertex positions into a bounding box and checks that the normals have unit length; the other
 * compares each triangle's geometric normal with the normals stored at its corners. Both walk
 * kShapes, so a shape is covered only once it has a row there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_geometry.h"

namespace engine {
namespace {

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

TEST(MeshGeometry, EveryShapeHasItsDocumentedSize) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(std::string(MeshShapeName(c.shape)));
        const MeshData mesh = BuildMesh(c.shape);
        ASSERT_FALSE(mesh.vertices.empty());
        // Starting from a real vertex instead of zero keeps the origin out of the box unless the
        // mesh reaches it.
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
    }
}

// The renderer culls faces that wind the other way, so a triangle turned inwards would vanish.
TEST(MeshGeometry, EveryTriangleWindsClockwiseSeenFromOutside) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(std::string(MeshShapeName(c.shape)));
        const MeshData mesh = BuildMesh(c.shape);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        int checked = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            // Asserted, not expected: the indices subscript the vertices right below, so one out
            // of range has to end the test first.
            for (std::size_t k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // With a = (0,0,0), b = (0,0,1) and d = (1,0,0) this gives (0,1,0), so the triangle
            // faces up.
            const Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
            if (face.Magnitude() < 1e-7f) continue;  // the poles of round shapes
            const Vector3 averageNormal = a.normal + b.normal + d.normal;
            EXPECT_GT(Vector3::Dot(face, averageNormal), 0.0f) << "triangle " << i / 3;
            ++checked;
        }
        // Without this, a mesh whose triangles were all skipped as degenerate would pass with
        // nothing compared.
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
}  // namespace engine
