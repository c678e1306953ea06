/*
 * Builds the scene the climbing tests run in and moves its player and clock by hand. The
 * constructor loads the tuning, sets up the climbing layer and lays a floor; boxes can then be
 * added at will. Player has to come before the placing calls, which use its component pointers
 * unchecked. Time passes only through Frames and Seconds, so a test can place things and query
 * them within one moment.
 */
#include "game/character/traversal/tests/climb_test_world.h"

#include <cmath>

#include "game/character/core/player_character_template.h"
#include "game/character/traversal/climbing_parts.h"

namespace Vellotrix::Climbing::testing {

ClimbWorld::ClimbWorld() : physics(engine::PhysicsWorld::Of(engine)) {
    tuning = Abilities::LoadPlayerCharacterTuning(engine);
    climbLayer = EnsureClimbLayer(engine, tuning.climb);
    // The floor's top is at y = 0, and it is kept off the climbing layer so that it is no ledge.
    Box("Floor", {0, -0.5f, 0}, {80, 1, 80}, false);
}

engine::BoxCollider& ClimbWorld::Box(const std::string& name, engine::Vector3 centre, engine::Vector3 size, bool climbable,
                                     engine::Quaternion rotation) {
    engine::GameObject& object = engine.CreateGameObject(name);
    // The pose is set before the collider is added, so the collider never exists at the origin.
    object.transform().SetPositionAndRotation(centre, rotation);
    if (climbable) object.SetLayer(climbLayer);
    return object.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), size);
}

engine::BoxCollider& ClimbWorld::Wall(float top, float face, float width) {
    return Box("Wall", {0, top / 2.0f, face + 0.2f}, {width, top, 0.4f});
}

engine::BoxCollider& ClimbWorld::Bar(float top, float face, float left, float right) {
    return Box("Bar", {(left + right) / 2.0f, top - 0.15f, face + 0.15f}, {right - left, 0.3f, 0.3f});
}

engine::GameObject& ClimbWorld::Player(engine::Vector3 feet, float yaw, std::function<void(engine::GameObject&)> extra) {
    Abilities::PlayerCharacterParts parts;
    parts.extraParts.emplace_back([climbTuning = tuning.climb](engine::GameObject& body) { AddClimbingParts(body, climbTuning); });
    if (extra) parts.extraParts.push_back(std::move(extra));
    // The template captures this world and reads its tuning when the player is built, while the
    // climbing part works from a copy taken above.
    engine.RegisterTemplate("Climber", [this, parts](engine::GameObject& body) {
        Abilities::BuildPlayerCharacter(body, tuning, parts);
    });
    player = engine.Instantiate("Climber", feet, engine::Quaternion::Euler(0, yaw, 0));
    mover = player->GetComponent<Components::Mover>();
    climb = player->GetComponent<Abilities::ClimbAbility>();
    scheduler = player->GetComponent<AbilityScheduler>();
    return *player;
}

void ClimbWorld::PlaceInAir(engine::Vector3 feet, float yaw) {
    player->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    mover->SetPosition(feet);
    mover->SetVelocity(engine::Vector3::Zero());
    mover->Grounded = false;
}

void ClimbWorld::PlaceHandsAt(engine::Vector3 grab, float yaw) {
    player->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    // The offset is measured after turning, because the grab reference swings round the feet with
    // the yaw. Feet at grab minus offset then bring the hands to the grab point.
    const engine::Vector3 offset = climb->grabReference()->position() - player->transform().position();
    PlaceInAir(grab - offset, yaw);
}

void ClimbWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) engine.StepSeconds(kFrame);
}

// Rounded and not cut off: a quotient a hair under 9 would otherwise lose a frame.
void ClimbWorld::Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

bool ClimbWorld::Climbing() const { return scheduler != nullptr && scheduler->CurrentAbility() == climb; }

}  // namespace Vellotrix::Climbing::testing
