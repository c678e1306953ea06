#pragma once
// Procedural models for the cosmetics the catalogue names: every skin's body (a humanoid rig in
// the skin's own colours, its right hand marked for the stick), every pet and wing, and the slap
// stick. Only names that no one has registered yet are registered, so a real model registered
// earlier always wins. Colours follow from each item's name, so a skin looks the same every run.

#include "engine/kernel/engine.h"
#include "engine/math/color.h"
#include "game/data/skin_list_so.h"

namespace Game01::Scripts::Player {

void RegisterCosmeticModels(engine::Engine& engine, const Scriptable::SkinListSO& catalogue);

// The colour that stands for `itemName`: a bright hue drawn from the name's bytes.
engine::Color CosmeticColour(std::string_view itemName);

// The colours each model is drawn in, for whatever pictures the item elsewhere (the shop's icons).
struct SkinColours {
    engine::Color shirt;
    engine::Color trousers;
};
SkinColours SkinColoursOf(std::string_view skinName);
engine::Color PetColourOf(std::string_view petName);
engine::Color WingColourOf(std::string_view wingName);

}  // namespace Game01::Scripts::Player
