/*
 * Looks up an ability's mover and capsule once and keeps them as handles. A missing one is only
 * logged, so the ability's own readiness test has to refuse to run.
 */
#include "game/character/core/character_body.h"

#include <string>

#include "engine/kernel/log.h"

namespace Vellotrix::Abilities {

void CharacterBody::Bind(const engine::GameObject& object, std::string_view user, bool needsCapsule) {
    // The handle holds a Component, so the interface pointer is cast across to the object behind
    // it; null passes through the cast as null.
    mover_ = engine::MakeHandle(dynamic_cast<engine::Component*>(object.GetComponent<Components::IMover>()));
    capsule_ = engine::MakeHandle(dynamic_cast<engine::Component*>(object.GetComponent<Components::ICapsule>()));
    if (!mover_)
        engine::log::Warning(std::string(user) + " on '" + object.name() + "': no mover (IMover), it will never run");
    if (needsCapsule && !capsule_)
        engine::log::Warning(std::string(user) + " on '" + object.name() + "': no capsule (ICapsule), it will never run");
}

}  // namespace Vellotrix::Abilities
