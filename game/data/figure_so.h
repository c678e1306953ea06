#pragma once
// One collectible figure of the catalogue. Catalogue entries are shared and read-only: the
// catalogue, the profile and the scene hold the same entry through a FigureRef.

#include <cstdint>
#include <memory>
#include <string>

#include "game/data/figure_rarity.h"

namespace Game01::Scripts::Scriptable {

struct FigureSO {
    // The asset's own name: unique within the figure catalogue, shown on the name tag, and the
    // key under which the profile stores a reference to this figure.
    std::string name;
    // Shown by the collection screen and the toasts.
    std::string figureName;
    FigureRarity rarity = FigureRarity::Common;
    // Purchase price in gold; a sale pays price / 2.
    std::int64_t price = 0;
    // Gold per second while seated in the player's base.
    std::int64_t income = 0;
    // Names of the figure's model template, purchase sound and icon.
    std::string model;
    std::string audioClip;
    std::string sprite;
    // Extra height of the name tag, in UI units.
    float heightTag = 0.0f;

    // What a sale of this figure credits, and what the sell prompt shows: the one sell rule.
    std::int64_t SellPrice() const { return price / 2; }
};

using FigureRef = std::shared_ptr<const FigureSO>;

}  // namespace Game01::Scripts::Scriptable
