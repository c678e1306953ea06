#pragma once
// The player's reach trigger lives on a child object, so that the bases' entry volumes (which
// react to the object tagged "Player") never see it twice and the character's own capsule never
// counts as reach. This relay passes the child's trigger contacts to the player control.

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"

namespace Game01::Scripts::Player {

class PlayerCustomControl;

class InteractReach final : public engine::Component {
public:
    explicit InteractReach(engine::GameObject& owner, engine::Handle<PlayerCustomControl> control = {})
        : engine::Component(owner), control_(std::move(control)) {}

    void SetControl(PlayerCustomControl& control);
    PlayerCustomControl* control() const { return control_.get(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Handle<PlayerCustomControl> control_;
};

}  // namespace Game01::Scripts::Player
