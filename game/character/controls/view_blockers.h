#pragma once
// What hides the player from the camera besides the physics' obstacles: any solid shape that is
// drawn (a figure on the belt or in someone's hands, a bot, a sign) and has no collider the camera
// could meet. Each shape is tested by its bounding box in its own space, so a shape that is
// scaled or turned is tested where it is drawn.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/mesh_shape.h"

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
// are built again only when shapes come or go or objects are parented anew. What a group's local
// poses decide (how far its shapes reach from its root, where each shape's ball is in the world)
// is kept while none of its transforms is written and no shape changes its kind: the transforms'
// change stamps say so, so a still hierarchy (a base, a sign) costs one look at each stamp.
class ViewBlockers {
public:
    // The distance from `from` along the segment to `to` at which it first enters an opaque shape
    // on one of `layers`, leaving out `ignored` and everything under it. Shapes that already hold
    // `from` are left out too: nothing could be done about them.
    std::optional<float> FirstAlong(const engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                    std::uint32_t layers, const engine::GameObject* ignored);

private:
    // A transform on the way from a group's root to a shape; parents come before their children.
    // Its bounds are what the group's reach was taken from: never less than its local offset's
    // length and its local scale's largest factor since the group was built. A bone that only
    // turns, or bobs within what it did before, leaves them as they are.
    struct Node {
        int parent = -1;  // index in the group's nodes; -1 at the root, which is the first
        float offsetBound = 0.0f;
        float scaleBound = 0.0f;
        // The local position and scale last seen: a write that changed neither (a bone turned)
        // needs no look at the bounds.
        engine::Vector3 position;
        engine::Vector3 scale;
    };
    struct Shape {
        const engine::MeshRenderer* renderer = nullptr;
        int node = 0;
        engine::MeshShape kind{};  // the kind the group's reach and the ball were taken for
        // The ball around the shape in the world, while `placed`; a shape squashed flat has none.
        bool placed = false;
        bool flat = false;
        engine::Vector3 centre;
        float radius = 0.0f;
    };
    struct Group {
        // Side by side with `nodes`: each node's transform, and its change stamp when the group
        // last looked (what a query reads for every group, so kept dense).
        std::vector<const engine::Transform*> transforms;
        std::vector<std::uint64_t> stamps;
        std::vector<Node> nodes;
        std::vector<Shape> shapes;
        bool current = false;  // whether the bounds, the reaches and the balls follow `stamps`
        float reach = 0.0f;
        // The same whatever kind each shape were: what a group far away is left out by without
        // looking at its shapes.
        float reachAnyKind = 0.0f;
    };
    // Where a transform went in the groups while they are built.
    struct Place {
        const engine::Transform* transform = nullptr;
        std::size_t group = 0;
        int node = 0;
        std::uint32_t build = 0;  // the build it was placed in; a slot of an earlier one is free
    };

    // Whether the shapes are those the groups were built from (each still there, none added).
    bool SameShapes(const engine::Engine& engine);
    void Rebuild(const engine::Engine& engine);
    // Follows what was written in the group since the last query that looked at it: forgets the
    // balls, and takes the reaches again when a node went beyond its bounds.
    void Refresh(Group& group);
    // Takes the reaches again when a shape changed kind (which no change stamp tells).
    void FollowKinds(Group& group);
    // How far from its root any shape of `group` may reach, from the nodes' bounds.
    void TakeReach(Group& group);
    // The fraction of the segment's length at which it enters the shape, when the shape counts as
    // a blocker and its ball reaches the segment.
    struct Segment;
    static std::optional<float> EntryInto(Shape& shape, const Segment& segment, std::uint32_t layers,
                                          const engine::GameObject* ignored);
    // The table of places while the groups are built: what is known of `transform`, or null.
    const Place* PlaceOf(const engine::Transform* transform) const;
    void Remember(const Place& place);
    Group& NewGroup();

    std::vector<Group> groups_;
    std::size_t groupCount_ = 0;  // groups_ keeps the storage of groups no longer there
    std::vector<Place> places_;   // an open-addressed table, kept between builds for its storage
    std::size_t placesUsed_ = 0;
    std::uint32_t build_ = 0;  // counts the builds, so that the table needs no clearing
    std::vector<const engine::Transform*> chain_;  // scratch for Rebuild
    std::vector<float> offsets_;  // scratch for TakeReach
    std::vector<float> scales_;   // scratch for TakeReach
    const engine::Engine* builtFor_ = nullptr;
    std::uint64_t builtObjects_ = 0;
    std::uint64_t builtHierarchy_ = 0;
    std::vector<std::uint64_t> builtIds_;  // the shapes' instance ids, in creation order
};

// The same as one query of a fresh ViewBlockers: for callers that ask once.
std::optional<float> FirstShapeAlong(const engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                     std::uint32_t layers, const engine::GameObject* ignored);

}  // namespace Vellotrix::Components
