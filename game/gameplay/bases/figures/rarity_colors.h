#pragma once
// The colours a figure wears by rarity: its body and the rarity line of its name tag, and the
// animated gradient of the top rarity's line.

#include <array>
#include <vector>

#include "engine/math/color.h"
#include "game/data/figure_rarity.h"

namespace Game01::Scripts::Figure {

// Colour stops at positions 0..1, evaluated by linear blending; clamped outside the stops.
struct ColorGradient {
    struct Key {
        float position = 0.0f;
        engine::Color color;
    };
    std::vector<Key> keys;  // ascending positions

    // White for a gradient without stops.
    engine::Color Evaluate(float t) const;
};

using RarityColors = std::array<engine::Color, 6>;

// Grey, blue, purple, gold, red and cyan, indexed by rarity value.
RarityColors DefaultRarityColors();
// Gold to magenta to cyan: the shimmer of the top rarity.
ColorGradient DefaultGodGradient();
// The colour of `rarity`; white for a value outside the six.
engine::Color ColorOfRarity(const RarityColors& colors, Scriptable::FigureRarity rarity);

}  // namespace Game01::Scripts::Figure
