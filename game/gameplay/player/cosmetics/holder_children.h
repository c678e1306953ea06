#pragma once
// Small helpers for objects that hold a swappable model (the skin holder, a hand, the pet, the
// carry holder): clearing them so the old model is gone from sight in the same frame, and
// putting a template's copy under them.

#include <string_view>

#include "engine/kernel/game_object.h"

namespace Game01::Scripts::Player {

// Hides every child of `holder` now and destroys it at the end of the frame (destruction is
// deferred, so hiding keeps the old model from being seen or found beside the new one).
void ClearChildren(engine::GameObject& holder);

// A copy of the template `templateName` under `holder`, at the holder's pose, on the holder's
// layer. Null, with an error line naming `user`, when no such template is registered.
engine::GameObject* InstantiateUnder(engine::GameObject& holder, std::string_view templateName,
                                     std::string_view user);

// `object` and everything below it on `layer`.
void SetLayerRecursively(engine::GameObject& object, int layer);

}  // namespace Game01::Scripts::Player
