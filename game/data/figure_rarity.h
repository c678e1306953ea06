#pragma once
// Tier of a figure. Stored as a 32-bit integer; the value names are shown on figure tags.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Game01::Scripts::Scriptable {

enum class FigureRarity : std::int32_t {
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3,
    Mythic = 4,
    SnorfletGod = 5,
};

inline constexpr std::array<FigureRarity, 6> kAllRarities = {
    FigureRarity::Common,    FigureRarity::Rare,   FigureRarity::Epic,
    FigureRarity::Legendary, FigureRarity::Mythic, FigureRarity::SnorfletGod,
};

// "Common" ... "SnorfletGod"; empty for a value outside the six.
std::string_view RarityName(FigureRarity rarity);
// The rarity of that name, or none.
std::optional<FigureRarity> RarityFromName(std::string_view name);
// Whether the value is one of the six (a cast integer may not be).
bool IsKnownRarity(FigureRarity rarity);

}  // namespace Game01::Scripts::Scriptable
