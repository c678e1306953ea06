#pragma once
// A procedural humanoid body for a character object: a "Model" child holding one object per
// bone, each named after its role (Hips, Spine, Chest, UpperChest, Neck, Head, Left/Right
// Shoulder, UpperArm, LowerArm, Hand, UpperLeg, LowerLeg, Foot, Toes), the way the avatar
// asset "character/player_avatar" maps them. Cosmetics hang their models on these bones.
//
// Every bone carries the pieces the death ragdoll switches on: a kinematic rigid body and a
// collider, built disabled so that the living character's probes never meet its own limbs.
// What is seen is a coloured shape on a "Shape" child of each bone: skin, shirt, trousers, shoes.
// The feet stand at the character's origin and the head ends about 1.87 m above it.

#include "engine/kernel/game_object.h"

namespace Vellotrix::Abilities {

// Builds the body under `character` on `layer`; returns the "Model" object.
engine::GameObject& BuildHumanoidBody(engine::GameObject& character, int layer);

}  // namespace Vellotrix::Abilities
