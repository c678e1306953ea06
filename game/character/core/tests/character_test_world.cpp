/*
 * Builds small physics levels out of box colliders, places the player in them and steps the engine
 * by a fixed frame time. Level features are placed by their surfaces, and each builder converts
 * those into the centre and size that Box needs. Frames does the stepping, and Seconds turns a
 * duration into a frame count for it.
 */
#include "game/character/core/tests/character_test_world.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "game/character/core/player_character_template.h"

namespace Vellotrix::testing {

CharacterWorld::CharacterWorld() : physics(engine::PhysicsWorld::Of(engine)) {}

engine::GameObject& CharacterWorld::Box(const std::string& name, engine::Vector3 centre, engine::Vector3 size,
                                        engine::Quaternion rotation) {
    engine::GameObject& object = engine.CreateGameObject(name);
    object.transform().SetPositionAndRotation(centre, rotation);
    object.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), size);
    return object;
}

engine::GameObject& CharacterWorld::Floor() { return Box("Floor", {0, -0.5f, 0}, {80, 1, 80}); }

engine::GameObject& CharacterWorld::Ceiling(float height, float nearZ, float length) {
    return Box("Ceiling", {0, height + 0.5f, nearZ + length / 2.0f}, {6, 1, length});
}

engine::GameObject& CharacterWorld::Step(float height, float nearZ) {
    return Box("Step", {0, height / 2.0f, nearZ + 10.0f}, {6, height, 20});
}

engine::GameObject& CharacterWorld::Slope(float degrees, float nearZ) {
    constexpr float kLength = 20.0f;
    constexpr float kThickness = 1.0f;
    const float angle = degrees * engine::math::kDeg2Rad;
    // Negative pitch tilts the slab so that it rises towards +z.
    const engine::Quaternion rotation = engine::Quaternion::Euler(-degrees, 0, 0);
    const engine::Vector3 normal = rotation * engine::Vector3::Up();
    // Middle of the top surface, measured from the edge that touches the floor at nearZ. At 30
    // degrees it lies 5 up and 8.66 beyond nearZ; the centre is then half a thickness below it
    // along the normal.
    const engine::Vector3 topMiddle{0, kLength * 0.5f * std::sin(angle), nearZ + kLength * 0.5f * std::cos(angle)};
    return Box("Slope", topMiddle - normal * (kThickness * 0.5f), {6, kThickness, kLength}, rotation);
}

engine::GameObject& CharacterWorld::Player(engine::Vector3 feet) {
    // A world may spawn several players, but the template is registered only for the first.
    if (!engine.HasTemplate(Abilities::kPlayerCharacterTemplate)) Abilities::RegisterPlayerCharacterTemplate(engine);
    return *engine.Instantiate(Abilities::kPlayerCharacterTemplate, feet, engine::Quaternion::Identity());
}

void CharacterWorld::Frames(int count, double frame) {
    for (int i = 0; i < count; ++i) engine.StepSeconds(frame);
}

void CharacterWorld::Seconds(double seconds, double frame) {
    // Rounding keeps 0.5 s at 15 frames even when the division lands just below 15.
    Frames(static_cast<int>(std::lround(seconds / frame)), frame);
}

}  // namespace Vellotrix::testing
