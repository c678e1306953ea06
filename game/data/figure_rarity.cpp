/*
 * Maps rarities to names and back through a single switch, so the reverse lookup and the validity
 * test both follow RarityName.
 */
#include "game/data/figure_rarity.h"

namespace Game01::Scripts::Scriptable {

std::string_view RarityName(FigureRarity rarity) {
    switch (rarity) {
        case FigureRarity::Common: return "Common";
        case FigureRarity::Rare: return "Rare";
        case FigureRarity::Epic: return "Epic";
        case FigureRarity::Legendary: return "Legendary";
        case FigureRarity::Mythic: return "Mythic";
        case FigureRarity::SnorfletGod: return "SnorfletGod";
    }
    // Reached by an integer cast from outside the six. IsKnownRarity depends on this being the
    // only empty name.
    return {};
}

std::optional<FigureRarity> RarityFromName(std::string_view name) {
    for (const FigureRarity rarity : kAllRarities)
        if (RarityName(rarity) == name) return rarity;
    return std::nullopt;
}

bool IsKnownRarity(FigureRarity rarity) { return !RarityName(rarity).empty(); }

}  // namespace Game01::Scripts::Scriptable
