#pragma once
// Puts the equipped wing on the back bone of the player's rig (UpperChest, else Chest, else
// Spine), at a fixed pose relative to the bone. It follows the "ChangceWing" topic from its start
// until it is destroyed, and is called again after each skin change once the new rig is bound.
// There is no way to take a wing off: with no wing equipped the worn one stays.

#include <any>
#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "game/core/observer.h"

namespace engine {
class Animator;
class Transform;
}

namespace Game01::Scripts::Player {

class WingManager final : public engine::Component {
public:
    static constexpr std::string_view kNoBackBoneWarning = "Back bone not found on this rig.";

    explicit WingManager(engine::GameObject& owner, engine::Handle<engine::Animator> rigAnimator = {});

    // Puts on the equipped wing; the payload is not read.
    void SetupWing(const std::any& payload);

    // The wing worn now; null when none.
    engine::GameObject* WingInstance() const { return wingInstance.get(); }

    // Source of the humanoid bones; the one of the same object when not set at the first setup.
    engine::Handle<engine::Animator> animator;
    // The wing's pose relative to the bone.
    engine::Vector3 localPos{0.0f, 0.15f, -0.12f};
    engine::Vector3 localRot{0.0f, 0.0f, 0.0f};
    engine::Handle<engine::GameObject> wingInstance;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Transform* BackBone(engine::Animator& rig) const;

    Observer::CallBackObserver wingHandler_;
};

}  // namespace Game01::Scripts::Player
