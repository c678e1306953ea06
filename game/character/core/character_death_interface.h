#pragma once
// The death notice of a character's hit points, as the input controller listens to it: when it
// is raised the controller shuts the character down (no more abilities, no gravity, no
// collision, the animation alone moves the body). Health implements it; the controller finds it
// with GetComponent<ICharacterDeath>() and works without one.

#include "game/character/core/character_event.h"

namespace Vellotrix::Components {

class ICharacterDeath {
public:
    virtual ~ICharacterDeath() = default;
    // Raised every time the character dies (again at every further hit at zero hit points).
    virtual Event<>& characterDeathEvent() = 0;
};

}  // namespace Vellotrix::Components
