#include "engine/render/mesh_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

std::string_view MeshShapeName(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return "Box";
        case MeshShape::Sphere: return "Sphere";
        case MeshShape::Capsule: return "Capsule";
        case MeshShape::Cylinder: return "Cylinder";
        case MeshShape::Plane: return "Plane";
    }
    return "Unknown";
}

namespace {

// Segments around the y axis at each level of detail; a sphere has half as many rings pole to pole.
constexpr int kSegmentsOfDetail[kMeshDetailLevels] = {24, 16, 12, 8};

std::uint32_t Index(const MeshData& mesh) { return static_cast<std::uint32_t>(mesh.vertices.size()); }

// A quad from four corners given clockwise seen from the side the normal points to.
void AddQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    const std::uint32_t first = Index(mesh);
    for (const Vector3& corner : {a, b, c, d}) mesh.vertices.push_back({corner, normal});
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

MeshData Box() {
    MeshData mesh;
    const float h = 0.5f;
    // Each face: its normal and two axes along it, chosen so that corners go clockwise from outside.
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const Vector3 centre = f.normal * h;
        const Vector3 u = f.u * h;
        const Vector3 v = f.v * h;
        // (-u,-v) -> (-u,+v) -> (+u,+v) -> (+u,-v), with v x u along the normal: clockwise from outside.
        AddQuad(mesh, centre - u - v, centre - u + v, centre + u + v, centre + u - v, f.normal);
    }
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    const float h = 5.0f;
    AddQuad(mesh, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, Vector3::Up());
    return mesh;
}

// A surface of revolution around y: rings of (radius, height, normal in the r-y plane) from the
// bottom up, joined by quads.
struct Ring {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

void AddRevolution(MeshData& mesh, const std::vector<Ring>& rings, int segments) {
    const std::uint32_t first = Index(mesh);
    for (const Ring& ring : rings) {
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float sn = std::sin(angle);
            mesh.vertices.push_back({{ring.radius * c, ring.y, ring.radius * sn},
                                     Vector3{ring.normalRadial * c, ring.normalY, ring.normalRadial * sn}.Normalized()});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + r * stride + s;
            const std::uint32_t b = a + stride;
            // a (bottom), b (above it), b+1, a+1: clockwise from outside as the angle turns x -> z.
            mesh.indices.insert(mesh.indices.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    }
}

// A flat disc closing a cylinder at height y, facing up or down.
void AddDisc(MeshData& mesh, float y, float radius, bool facingUp, int segments) {
    const std::uint32_t centre = Index(mesh);
    const Vector3 normal = facingUp ? Vector3::Up() : Vector3::Down();
    mesh.vertices.push_back({{0, y, 0}, normal});
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back({{radius * std::cos(angle), y, radius * std::sin(angle)}, normal});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s;
        if (facingUp) mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        else mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
    }
}

// Rings of a half sphere of `radius` centred at height `centreY`, from `fromAngle` to `toAngle`
// (radians from the bottom pole, 0, to the top pole, pi).
void AppendSphereRings(std::vector<Ring>& rings, float radius, float centreY, float fromAngle, float toAngle, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float t = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        const float radial = std::sin(t);
        const float vertical = -std::cos(t);
        rings.push_back({radius * radial, centreY + radius * vertical, radial, vertical});
    }
}

MeshData Sphere(int segments) {
    MeshData mesh;
    std::vector<Ring> rings;
    AppendSphereRings(rings, 0.5f, 0.0f, 0.0f, math::kPi, segments / 2);
    AddRevolution(mesh, rings, segments);
    return mesh;
}

MeshData Capsule(int segments) {
    MeshData mesh;
    std::vector<Ring> rings;
    AppendSphereRings(rings, 0.5f, -0.5f, 0.0f, math::kPi * 0.5f, segments / 4);
    AppendSphereRings(rings, 0.5f, 0.5f, math::kPi * 0.5f, math::kPi, segments / 4);
    AddRevolution(mesh, rings, segments);
    return mesh;
}

MeshData Cylinder(int segments) {
    MeshData mesh;
    AddRevolution(mesh, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, segments);
    AddDisc(mesh, 1.0f, 0.5f, true, segments);
    AddDisc(mesh, -1.0f, 0.5f, false, segments);
    return mesh;
}

}  // namespace

bool HasDetailLevels(MeshShape shape) {
    return shape == MeshShape::Sphere || shape == MeshShape::Capsule || shape == MeshShape::Cylinder;
}

int SegmentsOfDetail(int detail) { return kSegmentsOfDetail[std::clamp(detail, 0, kMeshDetailLevels - 1)]; }

int DetailForScreenRadius(float radiusPixels) {
    // A chord of an N-gon inscribed in a circle of radius r strays r (1 - cos(pi / N)) from it.
    for (int detail = kMeshDetailLevels - 1; detail > 0; --detail) {
        const float error = radiusPixels * (1.0f - std::cos(math::kPi / static_cast<float>(SegmentsOfDetail(detail))));
        if (error <= kMaxSilhouetteErrorPixels) return detail;
    }
    return 0;
}

MeshData BuildMesh(MeshShape shape, int detail) {
    const int segments = SegmentsOfDetail(detail);
    switch (shape) {
        case MeshShape::Box: return Box();
        case MeshShape::Sphere: return Sphere(segments);
        case MeshShape::Capsule: return Capsule(segments);
        case MeshShape::Cylinder: return Cylinder(segments);
        case MeshShape::Plane: return Plane();
    }
    return Box();
}

}  // namespace engine
