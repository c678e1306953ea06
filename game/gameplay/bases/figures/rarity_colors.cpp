/*
 * Supplies the rarity colours as a table indexed by rarity value, and blends gradient stops for a
 * changing colour; both lookups fall back to white when they have nothing to give.
 */
#include "game/gameplay/bases/figures/rarity_colors.h"

#include <algorithm>
#include <cstddef>

namespace Game01::Scripts::Figure {

engine::Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return engine::Color::White();
    if (t <= keys.front().position) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& from = keys[i - 1];
        const Key& to = keys[i];
        // Stops at the first segment that ends at or after t. With the default gradient, t = 0.25
        // lies halfway between the first two stops and gives red 1.0, green 0.5, blue 0.5.
        if (t > to.position) continue;
        const float span = to.position - from.position;
        const float blend = span > 0.0f ? (t - from.position) / span : 1.0f;
        return engine::Color::Lerp(from.color, to.color, std::clamp(blend, 0.0f, 1.0f));
    }
    return keys.back().color;
}

RarityColors DefaultRarityColors() {
    return {
        engine::Color{0.75f, 0.75f, 0.75f, 1.0f},  // Common
        engine::Color{0.25f, 0.55f, 1.0f, 1.0f},   // Rare
        engine::Color{0.65f, 0.3f, 0.95f, 1.0f},   // Epic
        engine::Color{1.0f, 0.8f, 0.1f, 1.0f},     // Legendary
        engine::Color{0.95f, 0.2f, 0.2f, 1.0f},    // Mythic
        engine::Color{0.2f, 0.95f, 0.95f, 1.0f},   // SnorfletGod
    };
}

ColorGradient DefaultGodGradient() {
    return ColorGradient{{
        {0.0f, engine::Color{1.0f, 0.8f, 0.1f, 1.0f}},
        {0.5f, engine::Color{1.0f, 0.2f, 0.9f, 1.0f}},
        {1.0f, engine::Color{0.2f, 0.95f, 0.95f, 1.0f}},
    }};
}

engine::Color ColorOfRarity(const RarityColors& colors, Scriptable::FigureRarity rarity) {
    // The check must precede the cast, because the array's index operator does not test its
    // bounds.
    if (!Scriptable::IsKnownRarity(rarity)) return engine::Color::White();
    return colors[static_cast<std::size_t>(rarity)];
}

}  // namespace Game01::Scripts::Figure
