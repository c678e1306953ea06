#pragma once
// The traversal abilities of a character beside its ledge climbing: ladders for now. Ladders and
// the other traversal markers stand on the traversal layer, named here when the engine has none
// of that name; it is part of the mover's ground, so that solid obstacles on it can be stood on.

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"

namespace Vellotrix::Climbing {

inline constexpr const char* kTraversalLayerName = "Traversal";
inline constexpr int kTraversalLayerIndex = 15;
inline constexpr int kLadderPriority = 140;

int EnsureTraversalLayer(engine::Engine& engine);

void AddTraversalParts(engine::GameObject& character);

}  // namespace Vellotrix::Climbing
