#pragma once
// What the climbing tests share: an engine with physics, a floor, climbable boxes on the
// climbing layer, and the player character from its template with the climbing parts.

#include <functional>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/mover.h"
#include "game/character/core/player_character_tuning.h"
#include "game/character/traversal/climb_ability.h"

namespace Vellotrix::Climbing::testing {

inline constexpr double kFrame = 1.0 / 60.0;

class ClimbWorld {
public:
    ClimbWorld();

    // A box on the climbing layer (or on Default when `climbable` is false).
    engine::BoxCollider& Box(const std::string& name, engine::Vector3 centre, engine::Vector3 size, bool climbable = true,
                             engine::Quaternion rotation = engine::Quaternion::Identity());
    // A wall 0.4 m thick from the floor up to `top`, its face towards -z at z = `face`, 6 m wide.
    engine::BoxCollider& Wall(float top, float face = 2.0f, float width = 6.0f);
    // A bar 0.3 m tall and 0.3 m deep hanging in the air, its top at `top`, its face at z = `face`.
    engine::BoxCollider& Bar(float top, float face = 2.0f, float left = -3.0f, float right = 3.0f);

    // The player with its feet at `feet`, facing `yaw` degrees (0 faces +z); not settled.
    // `extra` adds parts to it after the climbing parts.
    engine::GameObject& Player(engine::Vector3 feet, float yaw = 0.0f,
                               std::function<void(engine::GameObject&)> extra = {});
    // Puts the player in the air at `feet`, still, facing `yaw`.
    void PlaceInAir(engine::Vector3 feet, float yaw = 0.0f);
    // Feet placed so that the hands (the grab reference) are at `grab`.
    void PlaceHandsAt(engine::Vector3 grab, float yaw = 0.0f);

    void Frames(int count);
    void Seconds(double seconds);
    bool Climbing() const;

    engine::Engine engine;
    engine::PhysicsWorld& physics;
    Abilities::PlayerCharacterTuning tuning;
    int climbLayer = 0;
    engine::GameObject* player = nullptr;
    Components::Mover* mover = nullptr;
    Abilities::ClimbAbility* climb = nullptr;
    AbilityScheduler* scheduler = nullptr;
};

}  // namespace Vellotrix::Climbing::testing
