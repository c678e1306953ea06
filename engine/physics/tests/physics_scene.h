#pragma once
// Small scenes built in code for the physics tests: an engine with its physics world and helpers
// that place the features of a level (floor, walls, steps, slopes, ceilings, a ledge, a doorway).

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics_test {

inline constexpr float kStep = 0.02f;

class PhysicsScene {
public:
    PhysicsScene() : world(PhysicsWorld::Of(engine)) {}

    GameObject& Box(const std::string& name, Vector3 center, Vector3 size, Quaternion rotation = Quaternion::Identity(),
                    int layer = 0);
    GameObject& Sphere(const std::string& name, Vector3 center, float radius, int layer = 0);
    // A capsule standing along y, its lowest point at `feet`.
    GameObject& Capsule(const std::string& name, Vector3 feet, float radius, float height, int layer = 0);
    // A mesh from a flat list of triangle corners.
    GameObject& Mesh(const std::string& name, Vector3 position, const std::vector<Vector3>& corners, int layer = 0);

    // --- level features; the character walks along +z from the origin ---
    // 60 m square, its top at y = 0.
    GameObject& Floor();
    // A block whose near face is at z = nearZ and whose top is `height` above the floor.
    GameObject& Step(float height, float nearZ);
    // A ramp that leaves the floor at z = nearZ and rises towards +z at `degrees`.
    GameObject& Slope(float degrees, float nearZ);
    // A slab whose underside is `height` above the floor, from z = nearZ on.
    GameObject& Ceiling(float height, float nearZ);
    // A wall across the path, its face at z = nearZ.
    GameObject& Wall(float nearZ);
    // A gap of `width` in a wall at z = nearZ, under a lintel `height` above the floor.
    void Doorway(float width, float height, float nearZ);

    // A character standing with its feet at `feet`: height 2, radius 0.3, skin 0.05, step
    // offset 0.35, slope limit 45.
    CharacterController& Character(Vector3 feet = Vector3::Zero());

    void Run(int fixedSteps) {
        for (int i = 0; i < fixedSteps; ++i) engine.StepSeconds(kStep);
    }
    // One frame per step: moves the character by `velocity` * step and steps the engine.
    // Returns the flags of the last move.
    CollisionFlags Walk(CharacterController& character, Vector3 velocity, float seconds);

    Engine engine;
    PhysicsWorld& world;
};

}  // namespace engine::physics_test
