#pragma once
// The traversal abilities of a character beside its ledge climbing: ladders, the short climb, the
// vault, the wall run and pushing blocks (with the IK scheduler for the hands, added when the
// character has none). Ladders and the other traversal markers stand on the traversal layer, low obstacles
// to climb onto on the short-climb layer, obstacles to vault over on the vault layer; each is
// named here when the engine has none of that name, and all are part of the mover's ground, so
// that solid obstacles on them can be stood on.

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"

namespace Vellotrix::Climbing {

inline constexpr const char* kTraversalLayerName = "Traversal";
inline constexpr int kTraversalLayerIndex = 15;
inline constexpr const char* kShortClimbLayerName = "ShortClimb";
inline constexpr int kShortClimbLayerIndex = 16;
inline constexpr const char* kVaultLayerName = "Vault";
inline constexpr int kVaultLayerIndex = 17;
// Within the traversal band: a ledge caught (100) beats a short climb or a vault, a ladder beats both.
inline constexpr int kVaultPriority = 80;
inline constexpr int kShortClimbPriority = 90;
inline constexpr int kWallRunPriority = 120;
inline constexpr int kPushPriority = 130;
inline constexpr int kLadderPriority = 140;

int EnsureTraversalLayer(engine::Engine& engine);
int EnsureShortClimbLayer(engine::Engine& engine);
int EnsureVaultLayer(engine::Engine& engine);

void AddTraversalParts(engine::GameObject& character);

}  // namespace Vellotrix::Climbing
