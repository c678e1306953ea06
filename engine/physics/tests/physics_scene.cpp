/*
 * Builds test levels out of game objects with colliders and walks a character through them. The
 * shape helpers create an object in the scene's engine, set its layer and pose, then add the
 * collider. The level features turn the face or top a caller asks for into a centre and whole
 * sizes, and go through `Box`. `Walk` advances the engine and the character together, in steps of
 * `kStep`.
 */
#include "engine/physics/tests/physics_scene.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine::physics_test {

GameObject& PhysicsScene::Box(const std::string& name, Vector3 center, Vector3 size, Quaternion rotation, int layer) {
    GameObject& object = engine.CreateGameObject(name);
    object.SetLayer(layer);
    object.transform().SetPositionAndRotation(center, rotation);
    object.AddComponent<BoxCollider>(Vector3::Zero(), size);
    return object;
}

GameObject& PhysicsScene::Sphere(const std::string& name, Vector3 center, float radius, int layer) {
    GameObject& object = engine.CreateGameObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition(center);
    object.AddComponent<SphereCollider>(Vector3::Zero(), radius);
    return object;
}

GameObject& PhysicsScene::Capsule(const std::string& name, Vector3 feet, float radius, float height, int layer) {
    GameObject& object = engine.CreateGameObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition(feet);
    // The object's origin is at the feet, so the collider's centre is raised by half the height.
    // The last argument is the axis, 1 for y.
    object.AddComponent<CapsuleCollider>(Vector3{0, height * 0.5f, 0}, radius, height, 1);
    return object;
}

GameObject& PhysicsScene::Mesh(const std::string& name, Vector3 position, const std::vector<Vector3>& corners,
                               int layer) {
    GameObject& object = engine.CreateGameObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    std::vector<int> triangles;
    // Corners are used in order, three to a triangle, so shared ones have to be repeated: a quad
    // takes six.
    for (int i = 0; i < static_cast<int>(corners.size()); ++i) triangles.push_back(i);
    object.AddComponent<MeshCollider>(corners, triangles);
    return object;
}

GameObject& PhysicsScene::Floor() { return Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

GameObject& PhysicsScene::Step(float height, float nearZ) {
    return Box("Step", {0, height * 0.5f, nearZ + 1.0f}, {4, height, 2});
}

GameObject& PhysicsScene::Slope(float degrees, float nearZ) {
    constexpr float kLength = 20.0f;
    constexpr float kThickness = 1.0f;
    const float angle = degrees * math::kDeg2Rad;
    const Quaternion rotation = Quaternion::Euler(-degrees, 0, 0);
    const Vector3 normal = rotation * Vector3::Up();
    // Half the length up the incline from the foot at z = nearZ. At 30 degrees that is y = 10 *
    // 0.5 = 5 and z = nearZ + 8.66.
    const Vector3 topMiddle{0, kLength * 0.5f * std::sin(angle), nearZ + kLength * 0.5f * std::cos(angle)};
    // The box's centre lies half a thickness under its top face, measured along the normal;
    // without this shift the ramp would start too high.
    return Box("Slope", topMiddle - normal * (kThickness * 0.5f), {4, kThickness, kLength}, rotation);
}

GameObject& PhysicsScene::Ceiling(float height, float nearZ) {
    return Box("Ceiling", {0, height + 0.5f, nearZ + 2.0f}, {4, 1, 4});
}

GameObject& PhysicsScene::Wall(float nearZ) { return Box("Wall", {0, 2, nearZ + 0.25f}, {8, 4, 0.5f}); }

void PhysicsScene::Doorway(float width, float height, float nearZ) {
    // The posts' inner faces are at plus and minus `half`. For a width of 1 the right post is
    // centred at 2.5 and covers x from 0.5 to 4.5.
    const float half = width * 0.5f;
    Box("Door post left", {-half - 2.0f, 2, nearZ + 0.25f}, {4, 4, 0.5f});
    Box("Door post right", {half + 2.0f, 2, nearZ + 0.25f}, {4, 4, 0.5f});
    Box("Lintel", {0, height + 0.5f, nearZ + 0.25f}, {width, 1, 0.5f});
}

CharacterController& PhysicsScene::Character(Vector3 feet) {
    GameObject& object = engine.CreateGameObject("Character");
    object.transform().SetPosition(feet);
    auto& controller = object.AddComponent<CharacterController>();
    controller.SetHeight(2.0f);
    controller.SetRadius(0.3f);
    // Half the height of 2, which keeps the object's origin at the feet; change the two together.
    controller.SetCenter({0, 1, 0});
    controller.SetSkinWidth(0.05f);
    controller.SetStepOffset(0.35f);
    controller.SetSlopeLimit(45.0f);
    return controller;
}

CollisionFlags PhysicsScene::Walk(CharacterController& character, Vector3 velocity, float seconds) {
    CollisionFlags flags = CollisionFlags::None;
    // Rounded because the quotient can land just under a whole number, and a plain cast would then
    // lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) {
        engine.StepSeconds(kStep);
        flags = character.Move(velocity * kStep);
    }
    return flags;
}

}  // namespace engine::physics_test
