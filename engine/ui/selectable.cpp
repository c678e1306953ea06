/*
 * Decides whether a control takes input, consulting its groups only after its own state allows it.
 */
#include "engine/ui/selectable.h"

#include "engine/kernel/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

}  // namespace engine
