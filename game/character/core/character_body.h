#pragma once
// An ability's way to its character's body: the component that implements IMover and the one
// that implements ICapsule (one Mover or RigidbodyMover in practice), held by handle.

#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "game/character/core/capsule_interface.h"
#include "game/character/core/mover_interface.h"

namespace Vellotrix::Abilities {

class CharacterBody {
public:
    // Takes the mover and capsule of `object`; logs a warning naming `user` when one is missing.
    void Bind(const engine::GameObject& object, std::string_view user, bool needsCapsule);

    Components::IMover* mover() const { return dynamic_cast<Components::IMover*>(mover_.get()); }
    Components::ICapsule* capsule() const { return dynamic_cast<Components::ICapsule*>(capsule_.get()); }
    bool grounded() const {
        const Components::IMover* const body = mover();
        return body != nullptr && body->IsGrounded();
    }

private:
    engine::Handle<engine::Component> mover_;
    engine::Handle<engine::Component> capsule_;
};

}  // namespace Vellotrix::Abilities
