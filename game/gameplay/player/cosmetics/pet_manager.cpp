/*
 * Keeps the pet's model as a child and moves this object, so the model is carried along. SpawnPet
 * changes the children and SetPlayer the parent, so they may come in either order. Each LateUpdate
 * computes a goal from the player's pose, the orbit angle and the clock, then covers part of the
 * way to it.
 */
#include "game/gameplay/player/cosmetics/pet_manager.h"

#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/player/cosmetics/holder_children.h"

namespace Game01::Scripts::Player {

void PetManager::SpawnPet(const std::any& /*payload*/) {
    // Clearing comes before the checks, so the old pet also goes when there is no profile or no
    // pet equipped.
    ClearChildren(gameObject());
    petModel_.Reset();
    const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get();
    if (profile == nullptr) {
        engine::log::Error("PetManager '" + name() + "': no profile; no pet");
        return;
    }
    const Scriptable::PetRef& pet = profile->GetSaveData().petUse;
    if (!pet) return;  // no pet equipped: the follower stays empty
    if (engine::GameObject* model = InstantiateUnder(gameObject(), pet->model, "PetManager '" + name() + "'"))
        petModel_ = model->handle();
}

void PetManager::SetPlayer(engine::Transform& target) {
    player_ = target.gameObject().handle();
    // Free in the world from now on, where it is now.
    transform().SetParent(nullptr, true);
}

void PetManager::LateUpdate() {
    const engine::GameObject* followed = player_.get();
    if (followed == nullptr) return;
    const float dt = engine().time().deltaTime();
    const engine::Transform& target = followed->transform();

    orbitAngle += orbitSpeed * dt;
    const engine::Vector3 orbit{orbitRadius * std::cos(orbitAngle), 0.0f, orbitRadius * std::sin(orbitAngle)};
    const float bob = std::sin(engine().time().time() * floatFrequency) * floatAmplitude;
    const engine::Quaternion heading = target.rotation();
    // The offset and the orbit turn with the player's full rotation, while the bob stays on the
    // world's up axis.
    const engine::Vector3 goal = target.position() + heading * offset + heading * orbit + engine::Vector3::Up() * bob;

    const engine::Vector3 current = transform().position();
    // Covers a share of the remaining gap: at speed 5 and a 0.02 s frame, a tenth. From 0.2 s on
    // the clamp holds the share at 1, so a long frame lands on the goal and does not overshoot.
    transform().SetPosition(current + (goal - current) * engine::math::Clamp01(followSpeed * dt));

    // Only the yaw is taken, so a player who leans does not tip the pet.
    const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, target.eulerAngles().y, 0.0f);
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), facing, engine::math::Clamp01(rotationSmooth * dt)));
}

}  // namespace Game01::Scripts::Player
