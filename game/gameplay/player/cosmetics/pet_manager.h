#pragma once
// The equipped pet: its model hangs under this object, which, once given a player, leaves its
// parent and floats after the player in the world: it circles a point above and behind the
// player, bobs up and down, closes on its target point smoothly and turns to the player's
// heading. The pet's income bonus belongs to the bases, not here.

#include <any>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace Game01::Scripts::Player {

class PetManager final : public engine::Component {
public:
    explicit PetManager(engine::GameObject& owner) : engine::Component(owner) {}

    // Shows the equipped pet (nothing when none is equipped); the payload is not read. Also the
    // "ChangcePet" handler.
    void SpawnPet(const std::any& payload);
    // Follows `target` from now on; this object leaves its parent, keeping its world pose.
    void SetPlayer(engine::Transform& target);

    // The pet model shown now; null when none.
    engine::GameObject* PetModel() const { return petModel_.get(); }
    engine::GameObject* player() const { return player_.get(); }

    // The orbit's centre, in the player's frame.
    engine::Vector3 offset{0.0f, 1.5f, -0.5f};
    float followSpeed = 5.0f;     // per second
    float orbitRadius = 0.5f;     // metres
    float orbitSpeed = 2.0f;      // radians per second
    float orbitAngle = 0.0f;      // radians
    float floatAmplitude = 0.5f;  // metres
    float floatFrequency = 2.0f;  // radians per second
    float rotationSmooth = 5.0f;  // per second

    // After every other per-frame work, so the player has moved already.
    void LateUpdate() override;

private:
    engine::Handle<engine::GameObject> player_;
    engine::Handle<engine::GameObject> petModel_;
};

}  // namespace Game01::Scripts::Player
