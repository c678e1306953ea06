#pragma once
// What hides the player from the camera besides the physics' obstacles: any solid shape that is
// drawn (a figure on the belt or in someone's hands, a bot, a sign) and has no collider the camera
// could meet. Each shape is tested by its bounding box in its own space, so a shape that is
// scaled or turned is tested where it is drawn.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Engine;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Vellotrix::Components {

// How far `point` is from the segment from `a` to `b`.
float DistanceToSegment(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b);

// The drawn shapes grouped by the hierarchy they hang from, so that a query looks inside only the
// hierarchies that can reach its segment: most of them (a figure, a bot) are far from the camera,
// and working out where each of their shapes is would cost more than the whole test. The groups
// are built again only when shapes come or go or objects are parented anew; poses are read at
// each query.
class ViewBlockers {
public:
    // The distance from `from` along the segment to `to` at which it first enters an opaque shape
    // on one of `layers`, leaving out `ignored` and everything under it. Shapes that already hold
    // `from` are left out too: nothing could be done about them.
    std::optional<float> FirstAlong(const engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                    std::uint32_t layers, const engine::GameObject* ignored);

private:
    // A transform on the way from a group's root to a shape; parents come before their children.
    struct Node {
        const engine::Transform* transform = nullptr;
        int parent = -1;  // index in the group's nodes; -1 at the root, which is the first
    };
    struct Shape {
        const engine::MeshRenderer* renderer = nullptr;
        int node = 0;
    };
    struct Group {
        std::vector<Node> nodes;
        std::vector<Shape> shapes;
    };

    // Whether the shapes are those the groups were built from (each still there, none added).
    bool SameShapes(const engine::Engine& engine);
    void Rebuild(const engine::Engine& engine);
    // How far from its root any shape of `group` may reach, from the local poses alone.
    float Reach(const Group& group);

    std::vector<Group> groups_;
    std::vector<float> offsets_;  // scratch for Reach
    std::vector<float> scales_;   // scratch for Reach
    const engine::Engine* builtFor_ = nullptr;
    std::uint64_t builtObjects_ = 0;
    std::uint64_t builtHierarchy_ = 0;
    std::vector<std::uint64_t> builtIds_;  // the shapes' instance ids, in creation order
};

// The same as one query of a fresh ViewBlockers: for callers that ask once.
std::optional<float> FirstShapeAlong(const engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                     std::uint32_t layers, const engine::GameObject* ignored);

}  // namespace Vellotrix::Components
